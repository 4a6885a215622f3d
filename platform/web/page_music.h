// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
#pragma once
// The browser's WebAudio behind the music player (sound/web_music.h): the
// page's JavaScript (web/music_library.js, linked in as a JavaScript library)
// fetches the music from the site, decodes it with the browser's own decoder,
// off the page's thread, and loops it on an AudioBufferSourceNode, so that the
// page's thread does no work for the music while it plays. The answers come
// back through kelpen_music_arrived and kelpen_music_decoded, to the one
// player AnswerTo names.
#include <cstdint>
#include <string>
#include <vector>

#include "sound/web_music.h"

namespace kelpen {

class PageAudio final : public WebAudio {
 public:
  // The player the page's answers go to (none: they go nowhere).
  static void AnswerTo(WebMusic* music);

  void Fetch(const std::string& path, int ticket) override;
  void Decode(const std::vector<std::uint8_t>& frames, int rate, int ticket) override;
  bool OpenDevice(int rate) override;
  void Play(PcmSpan loop, bool repeat, bool paused) override;
  void SetPaused(bool paused) override;
  void SetGain(double gain) override;
  void Close() override;
  void Abandon(const std::string& path) override;
};

}  // namespace kelpen

extern "C" {
// The page's music (web/music_library.js); see WebAudio for what each does.
void kelpen_music_fetch(const char* path, int ticket);
void kelpen_music_decode(const std::uint8_t* frames, int size, int rate, int ticket);
int kelpen_music_open(int rate);
void kelpen_music_play(int first, int count, int repeat, int paused);
void kelpen_music_pause(int paused);
void kelpen_music_gain(double gain);
void kelpen_music_close();
void kelpen_music_abandon(const char* path);

// The page's answers, called by its JavaScript.
void kelpen_music_arrived(int ticket, int ok);
void kelpen_music_decoded(int ticket, int frames, int rate);
}
