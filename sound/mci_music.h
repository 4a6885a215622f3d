// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
#pragma once
// The music player behind the game's multimedia command strings, on SDL2_mixer.
//
//   OPEN <file> ALIAS <alias>     checks the file, opens the audio device and
//                                 starts decoding in the background
//   PLAY <alias> FROM 0 REPEAT    plays it from the start in an endless loop (as
//                                 soon as the decoding is done, if it is not yet)
//   CLOSE <alias>                 stops, cuts a running decode short, frees the
//                                 sound and closes the device
//   SETAUDIO <alias> VOLUME TO n  the music's volume, 0 (silent) to 1000 (full,
//                                 as at the start): at once for what plays, and
//                                 kept for what is opened later
//
// Keywords and aliases are matched without regard to case; a file name may be
// put in double quotes and its backslashes are read as '/'. PLAY without REPEAT
// plays once. One sound can be open at a time. The volume is the player's, not
// a sound's: a SETAUDIO counts whatever its alias, open or not, before the
// OPEN, and across CLOSE and the next OPEN. Whatever fails (no file, a file
// that is not MP3 audio, no audio device, a command out of order or not
// understood) fails silently and leaves nothing open, so later commands for that
// alias do nothing; a decode that fails in the background closes the sound at
// the next command.
//
// Only MPEG layer III frames reach the decoder: tags, junk and other formats
// stay behind, and the music is cut after kLongestLoopSeconds, so the memory a
// file can cost is known before it is decoded. OPEN takes a quick look at the
// file (its first quarter megabyte of audio), opens the device and returns; the
// frames are read and decoded on a thread of its own.
//
// The loop is gapless: the file is decoded once into memory and the decoded
// samples repeat without a break; the encoder's silence is cut off (see
// mp3_gapless.h) in place, without a second copy of the sound. Music at the
// device's rate (the game's own) is decoded a slice at a time into one buffer
// (mp3_slices.h), so that even for a moment the sound is not held twice.
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formats/mp3_file.h"
#include "formats/mp3_gapless.h"
#include "sound/decode_hold.h"
#include "sound/mixer_handles.h"
#include "sound/mp3_decode_source.h"
#include "sound/music_player.h"

struct SDL_Thread;

namespace kelpen {

class MciMusic final : public MusicPlayer {
 public:
  // The program's player: its decoder reads straight on.
  MciMusic();
  // A player whose decoder reads past `hold`, which must outlive it.
  explicit MciMusic(DecodeHold& hold);
  ~MciMusic() override;  // closes what is still open, cutting a running decode short
  MciMusic(const MciMusic&) = delete;
  MciMusic& operator=(const MciMusic&) = delete;

  // State, for tests and diagnostics.
  // A sound is open: being decoded or ready.
  bool IsOpen() const override;
  bool IsPlaying() const;
  bool IsPaused() const;

  void SetPaused(bool paused) override;
  // Waits until the decode that OPEN started has ended; true if the sound is
  // ready (false if it failed, was cut short or nothing is open).
  bool WaitUntilDecoded() const;
  // Sample frames of the loop (the decoded music after trimming), 0 until the
  // decode is done and when closed.
  std::size_t LoopFrames() const;
  // The loop's samples as the device plays them (interleaved, device format).
  const std::uint8_t* LoopBytes() const;
  int DeviceRate() const { return rate_; }
  int DeviceChannels() const { return channels_; }
  // Sample frames handed to the device since the loop started.
  std::uint64_t FramesPlayed() const;

 private:
  enum class Stage { Closed, Decoding, Ready, Failed };

  // A decode that failed in the background closes the sound.
  void BeforeCommand() override;
  void Open(const std::string& path, const std::string& alias) override;
  std::string_view OpenAlias() const override { return alias_; }
  void Play(bool repeat) override;
  void Close() override;
  void VolumeChanged() override;
  struct Device;
  struct DecodeJob;
  // The decoding thread: an SDL thread, so that SDL frees what it keeps for
  // the thread (its error text) when the thread ends.
  static int DecodeThread(void* data);
  void Decode(const std::string& path);
  // Where the music runs at the device's rate: slice by slice into `pcm`, the
  // chunk then over it. Else the mixer decodes the whole and resamples it.
  MixChunkPtr DecodeInSlices(Mp3Audio audio, std::vector<std::uint8_t>& pcm);
  MixChunkPtr DecodeWhole(Mp3Audio audio);
  void StartLoop(bool repeat);  // with mutex_ held and the sound ready
  Stage CurrentStage() const;
  int FrameBytes() const;
  static void CountPlayed(int channel, void* stream, int len, void* self);

  // Open from OPEN to CLOSE, and declared before the sound, which must go first.
  std::unique_ptr<Device> device_;

  // Stage, sound and a PLAY that waits for the decode; the decoding thread
  // hands its result over under this lock.
  mutable std::mutex mutex_;
  mutable std::condition_variable decoded_;
  Stage stage_ = Stage::Closed;
  MixChunkPtr chunk_;
  std::vector<std::uint8_t> pcm_;      // the loop's samples when decoded in slices (the chunk does not own them)
  std::optional<bool> playWhenReady_;  // repeat or not
  bool paused_ = false;                // PAUSE until RESUME

  // Joined by CLOSE at its own point in the order (SDL_WaitThread), so no owner.
  SDL_Thread* decoder_ = nullptr;
  DecodeGate gate_;
  std::string alias_;
  int rate_ = 0;
  int channels_ = 0;
  std::uint16_t format_ = 0;
  std::atomic<std::uint64_t> bytesPlayed_{0};
  std::atomic<bool> holdBack_{false};  // silence, uncounted, while a paused start takes hold
};

}  // namespace kelpen
