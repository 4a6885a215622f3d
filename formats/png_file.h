// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
#pragma once
// Saving a picture as a PNG file (the player's screen pictures).
#include <ctime>
#include <string>

#include "formats/pixel_image.h"

namespace kelpen {

// Writes `image` as an 8-bit RGB PNG, whole or not at all: the file appears
// under its name only once complete, and never replaces one already there.
// False (and no file left behind) on failure.
bool WritePng(const std::string& path, const PixelImage& image);

// "tirvan-kelpen-2026-12-17-10-45-03.png" for that local time.
std::string ScreenPictureName(const std::tm& local);

}  // namespace kelpen
