// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
#include "render/changed_pixels.h"

#include <algorithm>
#include <cstring>

namespace kelpen {

namespace {
long long Area(const TRect& r) { return static_cast<long long>(r.Width()) * r.Height(); }
// Where the tile that `at` lies in ends.
int TileEnd(int at) { return (at / ChangedPixels::kTile + 1) * ChangedPixels::kTile; }
}  // namespace

void ChangedPixels::Keep(const PixelImage& image, const std::vector<TRect>& boxes) {
  boxes_.clear();
  before_.clear();
  for (const TRect& box : boxes) {
    const TRect in = Intersection(box, {0, 0, image.width, image.height});
    if (in.Empty()) continue;
    boxes_.push_back(in);
    for (int y = in.Top; y < in.Bottom; ++y)
      before_.insert(before_.end(), image.Row(y) + in.Left, image.Row(y) + in.Right);
  }
}

void ChangedPixels::Narrow(const PixelImage& image, std::vector<TRect>& out) const {
  out.clear();
  const Pixel* kept = before_.data();
  for (const TRect& box : boxes_) {
    const int width = box.Width();
    const std::size_t firstOfBox = out.size();
    // Tile by tile across the box, a band of tile rows at a time.
    for (int bandTop = box.Top; bandTop < box.Bottom; bandTop = TileEnd(bandTop)) {
      const int bandBottom = std::min(box.Bottom, TileEnd(bandTop));
      for (int left = box.Left; left < box.Right; left = TileEnd(left)) {
        const int right = std::min(box.Right, TileEnd(left)), n = right - left;
        TRect found{right, bandBottom, left, bandTop};  // empty until a pixel differs
        for (int y = bandTop; y < bandBottom; ++y) {
          const Pixel* now = image.Row(y) + left;
          const Pixel* was = kept + static_cast<std::ptrdiff_t>(y - box.Top) * width + (left - box.Left);
          if (std::memcmp(now, was, static_cast<std::size_t>(n) * sizeof(Pixel)) == 0) continue;
          int first = 0, last = n - 1;
          while (now[first] == was[first]) ++first;
          while (now[last] == was[last]) --last;
          found.Left = std::min(found.Left, left + first);
          found.Right = std::max(found.Right, left + last + 1);
          found.Top = std::min(found.Top, y);
          found.Bottom = y + 1;
        }
        if (found.Empty()) continue;
        // Joined with the box before from the same box kept, when that costs
        // less than another box would.
        if (out.size() > firstOfBox) {
          TRect& last = out.back();
          const TRect both = Union(last, found);
          if (Area(both) - Area(last) - Area(found) <= kJoinSlack) {
            last = both;
            continue;
          }
        }
        out.push_back(found);
      }
    }
    kept += static_cast<std::ptrdiff_t>(width) * box.Height();
  }
}

}  // namespace kelpen
