// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
#pragma once
// Draws a picture onto a small patterned canvas and compares every pixel with
// what the drawing rules of graphics/graphics.h say it must be:
//  - a plain bitmap copies its pixels;
//  - a transparent bitmap leaves the pixels of its key colour undrawn;
//  - a monochrome bitmap draws black in the font colour and the rest white,
//    except what its key leaves undrawn;
//  - CopyRect copies exactly, ignoring transparency;
//  - a JPEG picture copies its decoded pixels.
// Placements cover the canvas's corners, pictures larger than the canvas and
// pictures reaching past every edge.
#include "graphics/graphics.h"

namespace kelpen {

// Each returns false (after reporting the broken rule) at the first difference.
bool DrawsByTheRules(const TBitmap& picture);
bool CopiesExactly(const TBitmap& picture);
bool DrawsItsDecodedPixels(TJPEGImage& picture);

}  // namespace kelpen
