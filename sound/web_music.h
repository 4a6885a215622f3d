// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
#pragma once
// The music player of the game in the browser, behind the same command strings
// as the desktop's (music_player.h): OPEN <file> ALIAS <alias>, PLAY <alias> [FROM 0]
// [REPEAT], PAUSE, RESUME and CLOSE <alias>, matched without regard to case, and
// SETAUDIO <alias> VOLUME TO <0..1000>, the player's volume as on the desktop:
// whatever the alias, kept until the device opens and across CLOSE and OPEN.
//
// A browser has no threads to decode on and plays sound only after the player
// has touched a key. So OPEN only reads the MP3 frames out of the file (the
// same bounded reading as on the desktop: layer III frames alone, at most
// MusicPlayer::kLongestLoopSeconds of them) and keeps them. The sound device opens
// when the desktop calls Unlock at the first key press (and PLAY was asked
// for), at the music's own rate; then each DecodeStep, once a browser frame,
// decodes the next slice of frames (mp3_slices.h), so that no frame of the game
// waits long. When the last slice is in, the encoder's silence is cut off and
// the loop plays without a gap, as on the desktop. Whatever fails, fails
// silently and leaves nothing open.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sound/mixer_handles.h"
#include "sound/mp3_slices.h"
#include "sound/music_player.h"

namespace kelpen {

class WebMusic final : public MusicPlayer {
 public:
  WebMusic();
  ~WebMusic() override;
  WebMusic(const WebMusic&) = delete;
  WebMusic& operator=(const WebMusic&) = delete;

  // The browser now allows sound: a music asked for so far starts decoding.
  void Unlock();
  // Decodes the next slice of the music being prepared; at the last, its loop
  // starts. False when there is nothing (more) to decode.
  bool DecodeStep();
  void SetPaused(bool paused) override;

  // State, for the desktop and for tests.
  bool IsOpen() const override { return slices_.has_value() || chunk_ != nullptr; }
  bool IsDecoding() const;
  bool IsPlaying() const;
  // The loop's sample frames and bytes (device format), once decoded.
  std::size_t LoopFrames() const;
  const std::uint8_t* LoopBytes() const { return chunk_ ? pcm_.data() : nullptr; }

 private:
  void Open(const std::string& path, const std::string& alias) override;
  std::string_view OpenAlias() const override { return alias_; }
  // PLAY: asked for from now on; the loop starts once the browser allows sound
  // and the last slice is decoded.
  void Play(bool repeat) override;
  void Close() override;
  void VolumeChanged() override;
  void Start();
  void Finish();
  struct Device;

  bool unlocked_ = false;
  std::string alias_;
  std::optional<Mp3Slices> slices_;  // the frames, until decoded
  std::optional<bool> playing_;      // PLAY asked for, repeating or not
  bool paused_ = false;
  std::size_t nextFrame_ = 0;       // the first frame not decoded yet
  std::vector<std::uint8_t> pcm_;   // the decoded music, then the loop
  std::unique_ptr<Device> device_;  // from Start to Close
  MixChunkPtr chunk_;               // the loop, over pcm_
};

}  // namespace kelpen
