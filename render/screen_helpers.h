// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
#pragma once
// Small shared pieces of the screen drawings.
#include "formats/colour.h"
#include "game/geometry.h"
#include "graphics/graphics.h"

namespace kelpen {

// The brown of the boards' lettering and of the highlighted dialog answer.
inline constexpr TColor BoardBrown = 0x172D51;

// Where a thing of width w goes when it is centred on the buffer, shifted by d.
// The halving truncates; the result may be negative for something very wide.
constexpr int CentredX(int w, int d = 0) { return kScreenCentreX - w / 2 + d; }

// Width and height of a picture that may be missing (a missing one draws nothing).
inline int WidthOf(const TBitmap* b) { return b ? b->Width() : 0; }
inline int HeightOf(const TBitmap* b) { return b ? b->Height() : 0; }

}  // namespace kelpen
