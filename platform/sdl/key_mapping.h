// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
#pragma once
// SDL's keys as the game's virtual-key codes (desktop.h), the same on the
// desktop and in the browser.
#include <SDL_keyboard.h>

#include <cstdint>

namespace kelpen {

// The code of a pressed or released key. Letters count by their place on the
// keyboard where the layout's own are not Latin, so that the hidden key
// sequences can be typed on any layout; keys the game does not know get 255,
// a code no part of the game uses.
std::uint16_t VirtualKey(const SDL_Keysym& key);

}  // namespace kelpen
