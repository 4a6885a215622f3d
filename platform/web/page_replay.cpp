// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// The session's replay, from the game's recorder to the page.
#include "platform/web/page_replay.h"

#include <emscripten/emscripten.h>

#include <functional>
#include <string>

#include "platform/sdl/application.h"
#include "platform/web/web_page.h"

namespace kelpen {

namespace {
std::function<std::string()>& ReplayText() {
  static std::function<std::string()> text;
  return text;
}
}  // namespace

bool SessionReplayOffered() { return true; }

void OfferSessionReplay(const std::function<std::string()>& text) { ReplayText() = text; }

}  // namespace kelpen

extern "C" EMSCRIPTEN_KEEPALIVE int kelpen_page_replay() {
  const std::function<std::string()>& text = kelpen::ReplayText();
  if (!text) return 0;
  const std::string replay = text();
  if (replay.empty()) return 0;
  kelpen_page_save_replay(replay.c_str());
  return 1;
}
