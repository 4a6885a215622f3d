// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
#pragma once
// A box of pixels, half-open like the drawing surface's rectangles: it holds
// Left <= x < Right and Top <= y < Bottom.
#include <algorithm>

namespace kelpen {

struct TRect {
  int Left = 0, Top = 0, Right = 0, Bottom = 0;

  bool Empty() const { return Right <= Left || Bottom <= Top; }
  int Width() const { return Right - Left; }
  int Height() const { return Bottom - Top; }
  bool Intersects(const TRect& o) const {
    return Left < o.Right && o.Left < Right && Top < o.Bottom && o.Top < Bottom && !Empty() && !o.Empty();
  }
  friend bool operator==(const TRect&, const TRect&) = default;
};

// The part of `a` inside `b`; empty when they do not meet.
inline TRect Intersection(const TRect& a, const TRect& b) {
  return {std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right), std::min(a.Bottom, b.Bottom)};
}

// The smallest box holding both; an empty box adds nothing.
inline TRect Union(const TRect& a, const TRect& b) {
  if (a.Empty()) return b;
  if (b.Empty()) return a;
  return {std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right), std::max(a.Bottom, b.Bottom)};
}

}  // namespace kelpen
