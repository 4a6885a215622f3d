// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
#pragma once
// Where a window of the player's size goes on the chosen display. A size from
// the settings file or the command line may be anything up to
// kLargestWindowSide; a window far larger than the display would stand at
// negative coordinates, partly off every display, and cost its pixels' memory
// for nothing. So a size that does not fit is cut down to the display's usable
// area, side by side, and the window is centred in that area.
#include <optional>
#include <string>

namespace kelpen {

// A rectangle of the desktop, in the display's own coordinates.
struct ScreenArea {
  int x = 0, y = 0, width = 0, height = 0;
};

struct WindowFit {
  int width = 0, height = 0;
  // Where the window stands when it was cut down; empty when it fits as asked
  // and goes where it always went, centred on the display.
  std::optional<ScreenArea> place;
  bool Fitted() const { return place.has_value(); }
};

// The window for a size of askedW x askedH on a display whose usable area
// (without the panels and docks) is `usable`. Each side too long is cut to
// the usable area's; a side that fits keeps what the player asked for, as the
// frame's scaling, not the window, keeps the picture's shape. A size that is
// not one (0 or less) is taken as the frame's, 1024 x 768. A usable area that
// is not one (the system told none) fits every size.
WindowFit FitWindow(int askedW, int askedH, const ScreenArea& usable);

// The warning line (without the program's name) for a window that was cut down.
std::string WindowFitWarning(int askedW, int askedH, const ScreenArea& usable, const WindowFit& fit);

}  // namespace kelpen
