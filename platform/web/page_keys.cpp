// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// Built into the program itself rather than into the platform's library: no
// part of the game calls this function, only the page does, and the linker
// would leave a library's unused part out.
#include "platform/web/page_keys.h"

#include <SDL.h>
#include <emscripten/emscripten.h>

#include <cstddef>
#include <iterator>

namespace {

struct KeyOfPage {
  SDL_Scancode scancode;
  SDL_Keycode sym;
};

// In the order of KelpenPageKey: what a keyboard's key of the same name sends.
constexpr KeyOfPage kKeys[] = {
    {SDL_SCANCODE_LEFT, SDLK_LEFT}, {SDL_SCANCODE_UP, SDLK_UP},         {SDL_SCANCODE_RIGHT, SDLK_RIGHT},
    {SDL_SCANCODE_DOWN, SDLK_DOWN}, {SDL_SCANCODE_RETURN, SDLK_RETURN}, {SDL_SCANCODE_ESCAPE, SDLK_ESCAPE},
    {SDL_SCANCODE_MUTE, SDLK_MUTE}, {SDL_SCANCODE_F1, SDLK_F1},
};
static_assert(std::size(kKeys) == static_cast<std::size_t>(kelpen_page_key_options) + 1,
              "a key for each KelpenPageKey");

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE int kelpen_page_key(int key, int pressed) {
  if (key < 0 || key >= static_cast<int>(std::size(kKeys)) || SDL_WasInit(SDL_INIT_EVENTS) == 0) return 0;
  SDL_Event ev{};
  ev.type = pressed != 0 ? SDL_KEYDOWN : SDL_KEYUP;
  ev.key.timestamp = SDL_GetTicks();
  SDL_Window* focus = SDL_GetKeyboardFocus();
  ev.key.windowID = focus != nullptr ? SDL_GetWindowID(focus) : 0;
  ev.key.state = pressed != 0 ? SDL_PRESSED : SDL_RELEASED;
  ev.key.repeat = 0;
  ev.key.keysym.scancode = kKeys[key].scancode;
  ev.key.keysym.sym = kKeys[key].sym;
  // No modifier: a touch of Enter is never Alt+Enter, whatever the keyboard holds.
  ev.key.keysym.mod = KMOD_NONE;
  return SDL_PushEvent(&ev) == 1 ? 1 : 0;
}
