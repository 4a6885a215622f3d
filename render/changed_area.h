// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
#pragma once
// The part of a frame that changed, kept as tiles of 32 x 32 pixels. What
// changes from one frame of a match to the next is a few per cent of the
// pixels scattered over a tenth of the tiles, while one box round all of it
// would hold nearly half the frame, so tiles are the measure.
#include <cstdint>
#include <vector>

#include "graphics/draw_list.h"
#include "graphics/rect.h"

namespace kelpen {

class ChangedArea {
 public:
  static constexpr int kTile = 32;

  // An area over a picture of width x height pixels, with nothing changed.
  ChangedArea(int width, int height);

  void Clear();
  void AddAll();
  void Add(const TRect& box);
  // The tiles the pen passes on a line (a long slanted line crosses only a few
  // of the tiles of its box).
  void AddLine(int x0, int y0, int x1, int y1, int penWidth);
  // Where the operation may have drawn.
  void Add(const DrawOp& op);

  bool Empty() const { return count_ == 0; }
  bool All() const { return count_ == tiles_.size(); }
  // The changed tiles as boxes inside the picture: each row's runs of changed
  // tiles, joined with the rows below while these have the same run.
  void Boxes(std::vector<TRect>& out) const;

 private:
  void Mark(int tx, int ty);
  int width_, height_, columns_, rows_;
  std::vector<std::uint8_t> tiles_;
  std::size_t count_ = 0;
  // Boxes' working lists, kept so that a frame allocates nothing.
  mutable std::vector<std::size_t> open_, stillOpen_;
};

}  // namespace kelpen
