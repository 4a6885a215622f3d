// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
#pragma once
// Where the game's frame goes in the window, for each way of scaling it.
#include "desktop/window_settings.h"

namespace kelpen {

struct FramePlace {
  int x = 0, y = 0, width = 0, height = 0;
};

// The place of a frame of w x h in an output of outW x outH: all of it
// (stretch); as large as fits with the frame's proportions, centred (aspect);
// the largest whole multiple that fits, centred (integer; aspect when not even
// one fits).
FramePlace PlaceFrame(FrameScale scale, int w, int h, int outW, int outH);

}  // namespace kelpen
