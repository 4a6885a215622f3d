// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
#pragma once
// The short notice of the music's volume over the picture ("Music 60 %"): a
// small dark box in the lower left corner, drawn on top of the screen for a
// moment after a volume key.
#include <string>

#include "graphics/graphics.h"
#include "graphics/rect.h"

namespace kelpen {

// Draws the notice into the canvas and answers the box it covers. The canvas's
// font, brush and pen are as they were afterwards: the screens draw on with
// what they left there.
TRect DrawVolumeNotice(TCanvas& c, const std::string& text);

}  // namespace kelpen
