// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// Placing the frame in the window.
#include "desktop/frame_placement.h"

#include <algorithm>

namespace kelpen {

FramePlace PlaceFrame(FrameScale scale, int w, int h, int outW, int outH) {
  if (scale == FrameScale::Stretch || w <= 0 || h <= 0 || outW <= 0 || outH <= 0) return {0, 0, outW, outH};
  if (scale == FrameScale::Integer) {
    const int k = std::min(outW / w, outH / h);
    if (k >= 1) return {(outW - k * w) / 2, (outH - k * h) / 2, k * w, k * h};
  }
  const long long byWidth = static_cast<long long>(outW) * h;  // compares outW / w with outH / h
  const long long byHeight = static_cast<long long>(outH) * w;
  const int dw = byWidth <= byHeight ? outW : static_cast<int>(byHeight / h);
  const int dh = byWidth <= byHeight ? static_cast<int>(byWidth / w) : outH;
  return {(outW - dw) / 2, (outH - dh) / 2, dw, dh};
}

}  // namespace kelpen
