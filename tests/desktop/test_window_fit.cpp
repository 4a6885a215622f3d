// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// The player's window size cut down to the display, and where it then goes.
#include <gtest/gtest.h>

#include <optional>

#include "desktop/window_fit.h"

namespace kelpen {
namespace {

TEST(WindowFit, SizesAgainstDisplays) {
  const ScreenArea fullHd{0, 0, 1920, 1040};  // 1920 x 1080 with a panel of 40 below
  const struct {
    const char* name = "";
    int askedW = 0, askedH = 0;
    ScreenArea usable;
    int wantW = 0, wantH = 0;
    std::optional<ScreenArea> wantPlace;  // empty: as asked, where it always went
  } cases[] = {
      {"fits", 800, 600, fullHd, 800, 600, {}},
      {"exactly the usable area", 1920, 1040, fullHd, 1920, 1040, {}},
      {"both sides too long", 16384, 16384, fullHd, 1920, 1040, ScreenArea{0, 0, 1920, 1040}},
      {"too wide", 3000, 700, fullHd, 1920, 700, ScreenArea{0, 170, 1920, 700}},
      {"too high, panel above", 800, 2000, {0, 40, 1920, 1040}, 800, 1040, ScreenArea{560, 40, 800, 1040}},
      {"one pixel too high", 1024, 1041, fullHd, 1024, 1040, ScreenArea{448, 0, 1024, 1040}},
      {"zero size is the frame's", 0, 0, fullHd, 1024, 768, {}},
      {"negative side is the frame's", -5, 600, fullHd, 1024, 600, {}},
      {"display smaller than the frame", 1024, 768, {0, 0, 800, 600}, 800, 600, ScreenArea{0, 0, 800, 600}},
      {"frame's size on a small display", 0, 0, {0, 0, 640, 480}, 640, 480, ScreenArea{0, 0, 640, 480}},
      // SDL would centre these far to the left of and above their display,
      // where no display is: they go back into their own.
      {"display left of the first", 16384, 16384, {-1280, 0, 1280, 1000}, 1280, 1000, ScreenArea{-1280, 0, 1280, 1000}},
      {"display right of the first", 4000, 500, {1920, 0, 2560, 1400}, 2560, 500, ScreenArea{1920, 450, 2560, 500}},
      {"display that told no area", 16384, 16384, {0, 0, 0, 0}, 16384, 16384, {}},
  };
  for (const auto& c : cases) {
    const WindowFit fit = FitWindow(c.askedW, c.askedH, c.usable);
    EXPECT_EQ(fit.width, c.wantW) << c.name;
    EXPECT_EQ(fit.height, c.wantH) << c.name;
    ASSERT_EQ(fit.Fitted(), c.wantPlace.has_value()) << c.name;
    if (!fit.place) continue;
    EXPECT_EQ(fit.place->x, c.wantPlace->x) << c.name;
    EXPECT_EQ(fit.place->y, c.wantPlace->y) << c.name;
    EXPECT_EQ(fit.place->width, fit.width) << c.name;
    EXPECT_EQ(fit.place->height, fit.height) << c.name;
    // Wholly inside the usable area.
    EXPECT_GE(fit.place->x, c.usable.x) << c.name;
    EXPECT_GE(fit.place->y, c.usable.y) << c.name;
    EXPECT_LE(fit.place->x + fit.width, c.usable.x + c.usable.width) << c.name;
    EXPECT_LE(fit.place->y + fit.height, c.usable.y + c.usable.height) << c.name;
  }
}

TEST(WindowFit, WarningNamesAskedDisplayAndResult) {
  const ScreenArea usable{0, 0, 1920, 1040};
  const WindowFit fit = FitWindow(16384, 900, usable);
  EXPECT_EQ(WindowFitWarning(16384, 900, usable, fit),
            "the window 16384x900 does not fit the display (1920x1040); it is 1920x900");
}

}  // namespace
}  // namespace kelpen
