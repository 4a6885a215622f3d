// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
#pragma once
// The music player of the game in the browser, behind the same command strings
// as the desktop's (music_player.h): OPEN <file> ALIAS <alias>, PLAY <alias> [FROM 0]
// [REPEAT], PAUSE, RESUME and CLOSE <alias>, matched without regard to case, and
// SETAUDIO <alias> VOLUME TO <0..1000>, the player's volume as on the desktop:
// whatever the alias, kept until the device opens and across CLOSE and OPEN.
//
// The page's own thread only keeps the order of things; the browser does the
// work on threads of its own (WebAudio). The music need not come with the game:
// a file that is not in the file system yet is fetched from the site. OPEN
// reads the MP3 frames out of the file as the desktop does (the same bounded
// reading: layer III frames alone, at most MusicPlayer::kLongestLoopSeconds of
// them) and hands them to the browser's decoder, without the frame of the
// gapless information, so that every browser decodes the encoder's silence too
// and the player cuts it off by the LAME tag, as the desktop does. The sound
// device opens when the desktop calls Unlock at the player's first key (and
// PLAY was asked for), at the music's own rate; the loop starts from its
// beginning once it is decoded and plays without a gap. Whatever fails leaves
// the game silent and nothing open, and the page says so once.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formats/mp3_gapless.h"
#include "sound/music_player.h"

namespace kelpen {

// What plays the music in the browser: the page's WebAudio
// (platform/web/page_music.h), or a test's stand-in. Its answers come back
// later, through WebMusic::Arrived and WebMusic::Decoded, with the ticket of
// the request; an answer to an older ticket is stale and changes nothing.
class WebAudio {
 public:
  virtual ~WebAudio() = default;
  // The file at `path` (absolute) is not in the file system: fetched from the
  // site, where it lies under the same path, and put there.
  virtual void Fetch(const std::string& path, int ticket) = 0;
  // Decodes the MP3 frames at `rate` sample frames a second, off the page's thread.
  virtual void Decode(const std::vector<std::uint8_t>& frames, int rate, int ticket) = 0;
  // Opens the sound device, at `rate` where the browser can; false when it cannot.
  virtual bool OpenDevice(int rate) = 0;
  // Plays the decoded sound's sample frames [loop.first, loop.first + loop.count)
  // from their start, over and over or once; while `paused`, only gets ready.
  virtual void Play(PcmSpan loop, bool repeat, bool paused) = 0;
  // Pauses and resumes where it stood.
  virtual void SetPaused(bool paused) = 0;
  // The device's loudness, 0 to 1 (the samples' own).
  virtual void SetGain(double gain) = 0;
  // Stops, and lets go of the decoded sound and the device.
  virtual void Close() = 0;
  // The music at `path` cannot be played: said once on the console.
  virtual void Abandon(const std::string& path) = 0;
};

class WebMusic final : public MusicPlayer {
 public:
  explicit WebMusic(WebAudio& audio);
  ~WebMusic() override;
  WebMusic(const WebMusic&) = delete;
  WebMusic& operator=(const WebMusic&) = delete;

  // The browser now allows sound: a music asked for so far is started once ready.
  void Unlock();
  void SetPaused(bool paused) override;

  // The answers of WebAudio.
  // The file fetched is in the file system now (or, `ok` false, could not be had).
  void Arrived(int ticket, bool ok);
  // The frames decoded to `frames` sample frames at `rate` (0: they could not be).
  void Decoded(int ticket, std::size_t frames, int rate);

  // State, for the desktop and for tests.
  bool IsOpen() const override { return stage_ != Stage::Closed; }
  bool IsPlaying() const { return started_ && !paused_; }

 private:
  enum class Stage { Closed, Fetching, Decoding, Ready };

  void Open(const std::string& path, const std::string& alias) override;
  std::string_view OpenAlias() const override { return alias_; }
  // PLAY: asked for from now on; the loop starts once the browser allows
  // sound and the music is decoded.
  void Play(bool repeat) override;
  void Close() override;
  void VolumeChanged() override;
  void Read();
  void Start();
  void Fail();

  WebAudio& audio_;
  Stage stage_ = Stage::Closed;
  int ticket_ = 0;  // of the request whose answer is awaited
  bool unlocked_ = false;
  std::string path_;
  std::string alias_;
  std::optional<Mp3GaplessInfo> gapless_;
  int rate_ = 0;                 // the music's sample rate
  PcmSpan loop_;                 // of the decoded sound
  std::optional<bool> playing_;  // PLAY asked for, repeating or not
  bool paused_ = false;
  bool device_ = false;   // open
  bool started_ = false;  // the loop handed to the device
};

}  // namespace kelpen
