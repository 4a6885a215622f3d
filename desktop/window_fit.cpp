// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// Fitting the player's window into the display.
#include "desktop/window_fit.h"

#include <algorithm>

#include "desktop/window_settings.h"

namespace kelpen {

WindowFit FitWindow(int askedW, int askedH, const ScreenArea& usable) {
  // The settings' readers take only 1 and up; this stands for any caller.
  const int w = askedW > 0 ? askedW : kFrameWidth;
  const int h = askedH > 0 ? askedH : kFrameHeight;
  if (usable.width <= 0 || usable.height <= 0 || (w <= usable.width && h <= usable.height)) return {w, h, {}};
  const int fitW = std::min(w, usable.width);
  const int fitH = std::min(h, usable.height);
  const ScreenArea place{usable.x + (usable.width - fitW) / 2, usable.y + (usable.height - fitH) / 2, fitW, fitH};
  return {fitW, fitH, place};
}

std::string WindowFitWarning(int askedW, int askedH, const ScreenArea& usable, const WindowFit& fit) {
  const auto size = [](int w, int h) { return std::to_string(w) + "x" + std::to_string(h); };
  return "the window " + size(askedW, askedH) + " does not fit the display (" + size(usable.width, usable.height) +
         "); it is " + size(fit.width, fit.height);
}

}  // namespace kelpen
