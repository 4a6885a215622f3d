// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// SDL's keys as the game's virtual-key codes, on the desktop and in the browser.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>

#include "desktop/desktop.h"
#include "platform/sdl/key_mapping.h"

namespace kelpen {

// Feeds a table of SDL key symbols and scancodes through VirtualKey and compares the codes. The
// symbol decides for Latin letters, while the physical place decides for letters of other
// alphabets; keys without a code give 255.
TEST(KeyMapping, KeysBecomeTheGamesCodesAndLettersCountByPlaceOnNonLatinLayouts) {
  struct Case {
    const char* what;
    // What the layout makes of the key. With SDLK_a on the place of Q the expected code is 'A', so
    // a Latin symbol outranks the scancode.
    SDL_Keycode sym;
    // The physical place, named after the US layout. It settles the Cyrillic 0x0444 on the place
    // of A, which becomes 'A', but not the comma on the place of M, which stays 255.
    SDL_Scancode scancode;
    std::uint16_t code;
  };
  // Several keys may share one code: plus and equals both give OemPlus, and both Enter keys give
  // Return. The number pad's 0, minus and plus keep codes of their own, apart from the main keys.
  const Case cases[] = {
      {"a letter", SDLK_k, SDL_SCANCODE_K, 'K'},
      {"a letter elsewhere on the layout (AZERTY)", SDLK_a, SDL_SCANCODE_Q, 'A'},
      {"a Cyrillic letter", 0x0444, SDL_SCANCODE_A, 'A'},
      {"a Greek letter", 0x03C9, SDL_SCANCODE_V, 'V'},
      {"punctuation on a letter's place stays unknown", SDLK_COMMA, SDL_SCANCODE_M, 255},
      {"a digit", SDLK_7, SDL_SCANCODE_7, '7'},
      {"Enter", SDLK_RETURN, SDL_SCANCODE_RETURN, vk::Return},
      {"Enter of the number pad", SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, vk::Return},
      {"Escape", SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, vk::Escape},
      {"the right Alt", SDLK_RALT, SDL_SCANCODE_RALT, vk::Menu},
      {"the left Control", SDLK_LCTRL, SDL_SCANCODE_LCTRL, vk::Control},
      {"the right Shift", SDLK_RSHIFT, SDL_SCANCODE_RSHIFT, vk::Shift},
      {"Space", SDLK_SPACE, SDL_SCANCODE_SPACE, vk::Space},
      {"Left", SDLK_LEFT, SDL_SCANCODE_LEFT, vk::Left},
      {"Up", SDLK_UP, SDL_SCANCODE_UP, vk::Up},
      {"Right", SDLK_RIGHT, SDL_SCANCODE_RIGHT, vk::Right},
      {"Down", SDLK_DOWN, SDL_SCANCODE_DOWN, vk::Down},
      {"F1", SDLK_F1, SDL_SCANCODE_F1, 112},
      {"F12", SDLK_F12, SDL_SCANCODE_F12, 123},
      {"Tab", SDLK_TAB, SDL_SCANCODE_TAB, 9},
      {"Delete", SDLK_DELETE, SDL_SCANCODE_DELETE, 46},
      {"the music's keys: 0, -, + and = of the main keys", SDLK_0, SDL_SCANCODE_0, vk::Digit0},
      {"minus", SDLK_MINUS, SDL_SCANCODE_MINUS, vk::OemMinus},
      {"plus (its own key on German keyboards)", SDLK_PLUS, SDL_SCANCODE_RIGHTBRACKET, vk::OemPlus},
      {"equals (plus without Shift on US keyboards)", SDLK_EQUALS, SDL_SCANCODE_EQUALS, vk::OemPlus},
      {"0 of the number pad", SDLK_KP_0, SDL_SCANCODE_KP_0, vk::Numpad0},
      {"minus of the number pad", SDLK_KP_MINUS, SDL_SCANCODE_KP_MINUS, vk::Subtract},
      {"plus of the number pad", SDLK_KP_PLUS, SDL_SCANCODE_KP_PLUS, vk::Add},
      {"the keyboard's mute key", SDLK_AUDIOMUTE, SDL_SCANCODE_AUDIOMUTE, vk::VolumeMute},
      {"the keyboard's volume down key", SDLK_VOLUMEDOWN, SDL_SCANCODE_VOLUMEDOWN, vk::VolumeDown},
      {"F13, which the game does not know", SDLK_F13, SDL_SCANCODE_F13, 255},
      {"a key SDL does not know", SDLK_UNKNOWN, SDL_SCANCODE_UNKNOWN, 255},
  };
  for (const Case& c : cases) {
    // Zeroed, so no modifier is set and the result rests on the symbol and scancode alone.
    SDL_Keysym key{};
    key.sym = c.sym;
    key.scancode = c.scancode;
    EXPECT_EQ(VirtualKey(key), c.code) << c.what;
  }
}

}  // namespace kelpen
