// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
#pragma once
// The window's colour from the moment the system shows it. SDL makes its
// windows with no background of their own: on X11 a window shows what lay
// beneath it (on a bare display, black), and on Windows SDL fills it black,
// until the program first draws, which on a loaded machine can be a visible
// moment later. So the hidden window gets the colour the program paints first
// as its background, and loses it again once the game's first frame is on
// screen, so that from then on the window behaves as SDL made it. The build
// takes window_background_posix.cpp (X11; elsewhere nothing) or
// window_background_windows.cpp.
#include <SDL.h>

#include <cstdint>

namespace kelpen {

// Before `window` is shown: the system fills it with `rgb` (0xRRGGBB) whenever
// it is shown or uncovered and the program has not drawn yet.
void GiveFirstBackground(SDL_Window* window, std::uint32_t rgb);
// After the first frame: no background again.
void DropFirstBackground(SDL_Window* window);

}  // namespace kelpen
