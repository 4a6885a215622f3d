// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
#pragma once
// Where drawing a part of the frame again really changed it. The tiles whose
// operations differ are drawn again whole, but a fish that swam on a few
// pixels changes only part of each of its tiles: in a match a quarter of the
// pixels of those tiles' boxes, or less. Their pixels kept from before the
// drawing and compared with those after give each tile's own box of changed
// pixels, which is all a desktop has to scale and send on to the screen.
#include <vector>

#include "formats/pixel_image.h"
#include "graphics/rect.h"
#include "render/changed_area.h"

namespace kelpen {

class ChangedPixels {
 public:
  // The tiles of the changed area, each narrowed on its own.
  static constexpr int kTile = ChangedArea::kTile;
  static constexpr long long kJoinSlack = 1024;

  // Keeps the pixels of `boxes` (inside `image`) as they are now.
  void Keep(const PixelImage& image, const std::vector<TRect>& boxes);
  // For each tile of kTile x kTile pixels of the boxes kept (counted from the
  // image's corner), the smallest box round its pixels that differ in `image`
  // from those kept; none for a tile that is as it was. A tile's box is joined
  // with the one before it from the same box kept when the box round both
  // holds at most kJoinSlack pixels more than the two: each box costs a
  // desktop a call and a message to the display, a few pixels cost less.
  void Narrow(const PixelImage& image, std::vector<TRect>& out) const;

 private:
  std::vector<TRect> boxes_;
  std::vector<Pixel> before_;  // the boxes' pixels, box after box, row after row
};

}  // namespace kelpen
