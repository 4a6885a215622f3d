// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// The boxes of tiles drawn again, narrowed to the pixels that really changed.
#include "render/changed_pixels.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace kelpen {
namespace {

struct Case {
  const char* what;
  std::vector<TRect> kept;                   // the boxes drawn again
  std::vector<std::pair<int, int>> changed;  // the pixels drawn differently
  std::vector<TRect> expected;               // box after box, each's tiles row by row
};

TEST(ChangedPixels, EachTileGivesTheBoxRoundItsChangedPixels) {
  const Case cases[] = {
      {"drawn again the same", {{0, 0, 64, 64}}, {}, {}},
      {"one pixel", {{0, 0, 64, 64}}, {{40, 7}}, {{40, 7, 41, 8}}},
      {"a tile's corners", {{32, 32, 64, 64}}, {{32, 32}, {63, 63}}, {{32, 32, 64, 64}}},
      {"far apart in two tiles of one box: two boxes",
       {{0, 0, 96, 32}},
       {{5, 5}, {6, 9}, {70, 30}},
       {{5, 5, 7, 10}, {70, 30, 71, 31}}},
      {"near in tiles across and down: joined", {{0, 0, 64, 64}}, {{31, 31}, {32, 32}}, {{31, 31, 33, 33}}},
      {"near, but in two boxes kept: not joined",
       {{0, 0, 32, 32}, {32, 0, 64, 32}},
       {{31, 0}, {32, 0}},
       {{31, 0, 32, 1}, {32, 0, 33, 1}}},
      {"two boxes, the second first in the list",
       {{64, 0, 96, 32}, {0, 64, 32, 96}},
       {{1, 65}, {90, 2}},
       {{90, 2, 91, 3}, {1, 65, 2, 66}}},
      {"a box cut by the picture's edge", {{96, 736, 160, 800}}, {{100, 767}}, {{100, 767, 101, 768}}},
      {"a change outside the boxes is not theirs", {{0, 0, 32, 32}}, {{500, 500}}, {}},
      {"a box outside the picture", {{2000, 0, 2032, 32}}, {{10, 10}}, {}},
  };
  for (const Case& c : cases) {
    PixelImage image(1024, 768);
    for (std::size_t i = 0; i < image.pixels.size(); ++i) image.pixels[i] = static_cast<Pixel>(i * 2654435761u);
    ChangedPixels kept;
    kept.Keep(image, c.kept);
    for (const auto& [x, y] : c.changed) image.Row(y)[x] ^= 0x010203;
    std::vector<TRect> out{{1, 2, 3, 4}};  // what was in the list is replaced
    kept.Narrow(image, out);
    EXPECT_EQ(out, c.expected) << c.what;
  }
}

}  // namespace
}  // namespace kelpen
