// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
#pragma once
// How the player wants the window: chosen on the command line, carried out by
// the desktop. The defaults are the game's own: borderless over the whole first
// display, the frame stretched over all of it, the match running on when the
// window loses the focus.

#include <string>

namespace kelpen {

// The game's frame: what a window shows at scale 1, and the size taken for a
// display that does not tell its own.
inline constexpr int kFrameWidth = 1024;
inline constexpr int kFrameHeight = 768;
// The longest side a window may be asked for, on the command line or in the
// settings file; more is surely a typing error.
inline constexpr int kLargestWindowSide = 16384;

enum class WindowMode { Fullscreen, Window };
// How the 1024 x 768 frame fills the window: stretched over all of it; as large
// as fits at 4:3 with black bars; or the largest whole multiple that fits, centred.
enum class FrameScale { Stretch, Aspect, Integer };

struct WindowSettings {
  WindowMode mode = WindowMode::Fullscreen;
  int windowWidth = kFrameWidth;  // the window's size in WindowMode::Window
  int windowHeight = kFrameHeight;
  int display = 0;  // which monitor, counted from 0
  FrameScale scale = FrameScale::Stretch;
  bool pauseWhenInactive = false;
  // SDL's renderer by its name ("software", "opengl", ...); empty: the game
  // chooses, taking SDL's software renderer over OpenGL drawn by the processor.
  std::string renderer;
  bool operator==(const WindowSettings&) const = default;
};

}  // namespace kelpen
