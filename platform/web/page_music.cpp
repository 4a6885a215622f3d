// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
#include "platform/web/page_music.h"

#include <emscripten/emscripten.h>

#include <cstddef>

namespace kelpen {

namespace {

// Hands the player's calls on to the page's JavaScript and brings its answers back, with their
// ticket, to the one player held here. While this is null, answers are dropped. The pointer is not
// owned: a player that goes away must first be replaced through AnswerTo.
WebMusic* answered = nullptr;

}  // namespace

void PageAudio::AnswerTo(WebMusic* music) { answered = music; }

void PageAudio::Fetch(const std::string& path, int ticket) { kelpen_music_fetch(path.c_str(), ticket); }

// The page gets a bare pointer into `frames`, which holds only as long as the caller's vector
// lives unchanged.
void PageAudio::Decode(const std::vector<std::uint8_t>& frames, int rate, int ticket) {
  kelpen_music_decode(frames.data(), static_cast<int>(frames.size()), rate, ticket);
}

bool PageAudio::OpenDevice(int rate) { return kelpen_music_open(rate) != 0; }

void PageAudio::Play(PcmSpan loop, bool repeat, bool paused) {
  kelpen_music_play(static_cast<int>(loop.first), static_cast<int>(loop.count), repeat ? 1 : 0, paused ? 1 : 0);
}

void PageAudio::SetPaused(bool paused) { kelpen_music_pause(paused ? 1 : 0); }

void PageAudio::SetGain(double gain) { kelpen_music_gain(gain); }

void PageAudio::Close() { kelpen_music_close(); }

void PageAudio::Abandon(const std::string& path) { kelpen_music_abandon(path.c_str()); }

}  // namespace kelpen

extern "C" EMSCRIPTEN_KEEPALIVE void kelpen_music_arrived(int ticket, int ok) {
  if (kelpen::answered != nullptr) kelpen::answered->Arrived(ticket, ok != 0);
}

// A negative count is dropped, since the cast would turn -1 into a huge size.
extern "C" EMSCRIPTEN_KEEPALIVE void kelpen_music_decoded(int ticket, int frames, int rate) {
  if (kelpen::answered != nullptr && frames >= 0)
    kelpen::answered->Decoded(ticket, static_cast<std::size_t>(frames), rate);
}
