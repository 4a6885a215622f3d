// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
#include "platform/sdl/key_mapping.h"

#include "desktop/desktop.h"

namespace kelpen {

// Tries the ranges of keys that can be computed first, then a table of single keys, and works
// mostly from the layout's keycode rather than the key's place. It keeps no state, so a press and
// its release give the same code as long as the layout stays the same.
std::uint16_t VirtualKey(const SDL_Keysym& k) {
  const SDL_Keycode c = k.sym;
  if (c >= SDLK_a && c <= SDLK_z) return static_cast<std::uint16_t>('A' + (c - SDLK_a));
  // A Cyrillic letter lies above 126 and is taken by its place. Printable ASCII is left alone: on
  // a French layout the key at the M position gives a comma and does not become 'M'.
  if (k.scancode >= SDL_SCANCODE_A && k.scancode <= SDL_SCANCODE_Z && (c < 32 || c > 126))
    return static_cast<std::uint16_t>('A' + (k.scancode - SDL_SCANCODE_A));  // letters of non-Latin layouts
  if (c >= SDLK_0 && c <= SDLK_9) return static_cast<std::uint16_t>('0' + (c - SDLK_0));
  // SDL numbers F1 to F12 in a row, so F5 gives 112 + 4 = 116.
  if (c >= SDLK_F1 && c <= SDLK_F12) return static_cast<std::uint16_t>(112 + (c - SDLK_F1));
  switch (c) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return vk::Return;
    case SDLK_ESCAPE: return vk::Escape;
    // Left and right share one code, so callers cannot tell them apart.
    case SDLK_LSHIFT:
    case SDLK_RSHIFT: return vk::Shift;
    case SDLK_LCTRL:
    case SDLK_RCTRL: return vk::Control;
    case SDLK_LALT:
    case SDLK_RALT: return vk::Menu;
    case SDLK_SPACE: return vk::Space;
    case SDLK_LEFT: return vk::Left;
    case SDLK_UP: return vk::Up;
    case SDLK_RIGHT: return vk::Right;
    case SDLK_DOWN: return vk::Down;
    case SDLK_BACKSPACE: return 8;
    case SDLK_TAB: return 9;
    case SDLK_PAUSE: return 19;
    case SDLK_CAPSLOCK: return 20;
    case SDLK_PAGEUP: return 33;
    case SDLK_PAGEDOWN: return 34;
    case SDLK_END: return 35;
    case SDLK_HOME: return 36;
    case SDLK_INSERT: return 45;
    case SDLK_DELETE: return 46;
    case SDLK_KP_0: return vk::Numpad0;
    case SDLK_KP_PLUS: return vk::Add;
    case SDLK_KP_MINUS: return vk::Subtract;
    case SDLK_PLUS:
    case SDLK_EQUALS: return vk::OemPlus;
    case SDLK_MINUS: return vk::OemMinus;
    case SDLK_AUDIOMUTE:
    case SDLK_MUTE: return vk::VolumeMute;
    case SDLK_VOLUMEDOWN: return vk::VolumeDown;
    case SDLK_VOLUMEUP: return vk::VolumeUp;
    default: return 255;
  }
}

}  // namespace kelpen
