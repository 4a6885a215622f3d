// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
#pragma once
// What a canvas drew, as a list of operations with everything they depend on
// resolved (colours, pen width, typeface), like a recorded metafile. A frame
// recorded this way can be played back inside a clipping box: played back
// inside any box, the operations give exactly the pixels a drawing without the
// box gives there, so a frame can be redrawn only where it changed.
#include <cstdint>
#include <string>
#include <vector>

#include "formats/colour.h"
#include "graphics/rect.h"

namespace kelpen {

class TBitmap;
class TJPEGImage;
class TextFace;

struct DrawOp {
  enum class Kind : std::uint8_t {
    Picture,  // bitmap at (x, y): colour-keyed, plain, or two-colour in `ink`
    Jpeg,     // decoded JPEG at (x, y)
    Copy,     // bitmap's box (sx, sy, x2 wide, y2 high) at (x, y), all pixels
    Text,     // `text` from pen (x, y) in `face` and `ink`; its cell in `fill` when `opaque`
    Fill,     // the box (x, y) .. (x2, y2) in `ink`
    Line,     // from (x, y) towards (x2, y2), end point left out, pen `penWidth` in `ink`
    Dot,      // one pixel at (x, y) in `ink`
  };
  Kind kind = Kind::Dot;
  int x = 0, y = 0, x2 = 0, y2 = 0, sx = 0, sy = 0;
  int penWidth = 1;
  Pixel ink = 0;
  Pixel fill = 0;
  bool opaque = false;
  const TBitmap* bitmap = nullptr;
  TJPEGImage* jpeg = nullptr;
  TextFace* face = nullptr;
  std::string text;
  // Every pixel the operation may write, inside the picture drawn into.
  TRect bounds;

  // Equal operations write the same pixels over the same ones beneath.
  friend bool operator==(const DrawOp&, const DrawOp&) = default;
};

// Calls visit(x, y) for each point of the canvas's lines from (x0, y0) towards
// (x1, y1), Bresenham's, the end point left out: the points a line draws and
// the points whose tiles it touches are the same ones.
template <typename Visit>
void WalkLine(int x0, int y0, int x1, int y1, Visit visit) {
  const int dx = x1 > x0 ? x1 - x0 : x0 - x1, sx = x0 < x1 ? 1 : -1;
  const int dy = -(y1 > y0 ? y1 - y0 : y0 - y1), sy = y0 < y1 ? 1 : -1;
  int err = dx + dy;
  while (x0 != x1 || y0 != y1) {
    visit(x0, y0);
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x0 += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y0 += sy;
    }
  }
}

// The operations of one frame, in drawing order. Cleared lists keep their
// storage (and their texts' storage), so recording a frame allocates nothing
// once the lists have grown to a frame's size.
class DrawList {
 public:
  std::size_t size() const { return used_; }
  bool empty() const { return used_ == 0; }
  const DrawOp& operator[](std::size_t i) const { return ops_[i]; }
  const DrawOp* begin() const { return ops_.data(); }
  const DrawOp* end() const { return ops_.data() + used_; }
  void clear() { used_ = 0; }
  // A slot for the next operation; its fields still hold an old operation's values.
  DrawOp& Append() {
    if (used_ == ops_.size()) ops_.emplace_back();
    return ops_[used_++];
  }
  // Takes back the last slot handed out.
  void DropLast() {
    if (used_ > 0) --used_;
  }

 private:
  std::vector<DrawOp> ops_;
  std::size_t used_ = 0;
};

}  // namespace kelpen
