// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
#pragma once
// Loading, slicing and mirroring every picture of the game, and freeing them.
// A picture that cannot be read raises the platform's EPlatformError, which
// ends start-up with the error box.
#include "assets/picture_tables.h"
#include "game/frame_sizes.h"
#include "graphics/graphics.h"

namespace kelpen {

// The back buffer and every picture from the folder Grafik.
void LoadPictures(PictureTables& pics);
// Mirrors a picture left to right, in place (VertikalSpiegeln).
void VertikalSpiegeln(TBitmap& bitmap);
// The sizes of the fish and big-fish frames that the rules use.
FrameSizes MeasureFrames(const PictureTables& pics);
void FreePictures(PictureTables& pics);

}  // namespace kelpen
