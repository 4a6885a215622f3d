// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// The BMP reader and the drawing of what it reads, the way the game uses its
// bitmaps: plain, keyed on white (the sprites), keyed on another colour, reduced
// to black and white (the hook), and sliced by CopyRect (the sheets).
#include <algorithm>

#include "formats/bmp_reader.h"
#include "formats/picture_limits.h"
#include "fuzz/broken_rule.h"
#include "fuzz/draw_oracle.h"
#include "fuzz/fuzz_targets.h"
#include "graphics/graphics.h"

namespace kelpen {

namespace {

constexpr Pixel kUntouched = 0x00123456;

}  // namespace

int FuzzBmp(const std::uint8_t* data, std::size_t size) {
  PixelImage decoded(1, 1, kUntouched);
  if (!DecodeBmp(data, size, decoded)) {
    Require(decoded.width == 1 && decoded.height == 1 && decoded.pixels == std::vector<Pixel>{kUntouched},
            "a refused bitmap leaves the picture untouched");
    return 0;
  }
  const std::size_t claimed =
      static_cast<std::size_t>(std::max(decoded.width, 0)) * static_cast<std::size_t>(std::max(decoded.height, 0));
  if (!Require(decoded.width > 0 && decoded.height > 0 && decoded.pixels.size() == claimed,
               "an accepted bitmap holds the pixels its size claims"))
    return 0;
  Require(PictureSizeAllowed(decoded.width, decoded.height), "an accepted bitmap lies within the picture limits");
  Require(std::all_of(decoded.pixels.begin(), decoded.pixels.end(), [](Pixel p) { return p <= 0xFFFFFF; }),
          "decoded pixels carry nothing above the colour");

  TBitmap picture;
  picture.Assign(std::move(decoded));
  if (!DrawsByTheRules(picture) || !CopiesExactly(picture)) return 0;
  picture.Transparent = true;
  picture.TransparentColor = clWhite;
  if (!DrawsByTheRules(picture)) return 0;
  picture.TransparentColor = ColorFromPixel(picture.Image().pixels[0]);
  if (!DrawsByTheRules(picture) || !CopiesExactly(picture)) return 0;

  picture.SetMonochrome(true);
  picture.TransparentColor = clWhite;
  if (!DrawsByTheRules(picture)) return 0;
  picture.Transparent = false;
  DrawsByTheRules(picture);
  return 0;
}

}  // namespace kelpen
