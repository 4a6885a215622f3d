// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
#pragma once
// A plain block of 0x00RRGGBB pixels, top row first. What the picture decoders
// hand over and what a bitmap keeps.
#include <cstdint>
#include <vector>

#include "formats/colour.h"

namespace kelpen {

struct PixelImage {
  int width = 0;
  int height = 0;
  std::vector<Pixel> pixels;  // width * height, row by row from the top

  PixelImage() = default;
  PixelImage(int w, int h, Pixel fill = kWhitePixel)
      : width(w), height(h), pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), fill) {}

  Pixel* Row(int y) { return pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width); }
  const Pixel* Row(int y) const {
    return pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
  }
  bool Empty() const { return width <= 0 || height <= 0; }
};

}  // namespace kelpen
