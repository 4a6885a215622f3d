// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
#pragma once
// BMP files as the desktop reads them: 1, 4, 8, 16, 24 and 32 bits per pixel,
// bottom-up and top-down rows, the RLE4 and RLE8 forms and bit-field masks.
#include <cstddef>
#include <cstdint>

#include "formats/pixel_image.h"

namespace kelpen {

// Decodes a whole BMP file held in memory into `out`. Returns false, leaving `out`
// untouched, when the data is not a BMP picture this reader can take whole
// (damaged header, a size over the limits of picture_limits.h, truncated pixel
// data, unknown compression). The size is checked before any pixel is set aside.
bool DecodeBmp(const std::uint8_t* data, std::size_t size, PixelImage& out);

}  // namespace kelpen
