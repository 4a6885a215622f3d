// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
#include "render/changed_area.h"

#include <algorithm>
#include <cstdlib>

namespace kelpen {

// Keeps what changed in a picture as a grid of square tiles, one byte each, and turns the marked
// tiles into rectangles. Boxes and lines are cut to the picture before they mark tiles, and Boxes
// joins the tiles again. Sizes round up, so a picture of kTile + 1 pixels has two columns, the
// last one partial.
ChangedArea::ChangedArea(int width, int height)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      columns_((width_ + kTile - 1) / kTile),
      rows_((height_ + kTile - 1) / kTile),
      tiles_(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_), 0) {}

void ChangedArea::Clear() {
  std::fill(tiles_.begin(), tiles_.end(), 0);
  count_ = 0;
}

void ChangedArea::AddAll() {
  std::fill(tiles_.begin(), tiles_.end(), 1);
  count_ = tiles_.size();
}

// Counts a tile only on its first marking, so count_ stays the number of marked tiles. There is no
// range check: callers pass tiles inside the grid.
void ChangedArea::Mark(int tx, int ty) {
  std::uint8_t& t =
      tiles_[static_cast<std::size_t>(ty) * static_cast<std::size_t>(columns_) + static_cast<std::size_t>(tx)];
  count_ += t == 0;
  t = 1;
}

void ChangedArea::Add(const TRect& box) {
  const TRect in = Intersection(box, {0, 0, width_, height_});
  if (in.Empty()) return;
  // Right and Bottom are exclusive, hence the - 1: a box from 0 to kTile touches column 0 alone.
  for (int ty = in.Top / kTile; ty <= (in.Bottom - 1) / kTile; ++ty)
    for (int tx = in.Left / kTile; tx <= (in.Right - 1) / kTile; ++tx) Mark(tx, ty);
}

void ChangedArea::AddLine(int x0, int y0, int x1, int y1, int penWidth) {
  int lastTx = -1, lastTy = -1;
  WalkLine(x0, y0, x1, y1, [&](int x, int y) {
    if (penWidth > 1) {
      // The pen's square round the point, as the canvas draws it.
      const int lo = penWidth / 2;
      // A pen of 3 at x = 10 covers 9 to 11, a pen of 4 covers 8 to 11.
      Add(TRect{x - lo, y - lo, x - lo + penWidth, y - lo + penWidth});
    } else if (x >= 0 && y >= 0 && x < width_ && y < height_ && (x / kTile != lastTx || y / kTile != lastTy)) {
      lastTx = x / kTile;
      lastTy = y / kTile;
      Mark(lastTx, lastTy);
    }
  });
}

void ChangedArea::Add(const DrawOp& op) {
  // Walked point by point, a thin diagonal marks the tiles it crosses, not its whole bounding box.
  if (op.kind == DrawOp::Kind::Line)
    AddLine(op.x, op.y, op.x2, op.y2, op.penWidth);
  else
    Add(op.bounds);
}

void ChangedArea::Boxes(std::vector<TRect>& out) const {
  out.clear();
  if (Empty()) return;
  if (All()) {
    out.push_back({0, 0, width_, height_});
    return;
  }
  // Boxes that reach down to the row being looked at, as places in `out`.
  std::vector<std::size_t>& open = open_;
  std::vector<std::size_t>& stillOpen = stillOpen_;
  open.clear();
  for (int ty = 0; ty < rows_; ++ty) {
    const std::uint8_t* row = tiles_.data() + static_cast<std::size_t>(ty) * static_cast<std::size_t>(columns_);
    stillOpen.clear();
    for (int tx = 0; tx < columns_;) {
      if (!row[tx]) {
        ++tx;
        continue;
      }
      const int first = tx;
      while (tx < columns_ && row[tx]) ++tx;
      const TRect box{first * kTile, ty * kTile, std::min(tx * kTile, width_), std::min((ty + 1) * kTile, height_)};
      // The same run in the row above grows downwards instead.
      auto above = std::find_if(open.begin(), open.end(),
                                [&](std::size_t i) { return out[i].Left == box.Left && out[i].Right == box.Right; });
      // A run of columns 2 to 3 in two successive rows gives one box; if the second row has 2 to
      // 4, a new box starts.
      if (above != open.end()) {
        out[*above].Bottom = box.Bottom;
        stillOpen.push_back(*above);
      } else {
        stillOpen.push_back(out.size());
        out.push_back(box);
      }
    }
    // Boxes not continued in this row drop out, so the same run below a gap starts afresh.
    open.swap(stillOpen);
  }
}

}  // namespace kelpen
