// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
#pragma once
// The frame scaled onto a window of another size, at the cost of what changed.
//
// Every output pixel takes its value from one fixed place in the frame: the
// middle of the output pixel, carried back into the frame by the ratio of the
// frame's size to the size of its place in the window. Smooth scaling mixes the
// two frame pixels on either side of that place in each direction (bilinear,
// in fixed point); sharp scaling takes the one it falls in. Because the mapping
// is that of the whole frame, scaling only the output pixels that a changed box
// of the frame reaches gives the same bytes as scaling the whole frame again.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "desktop/frame_placement.h"
#include "formats/pixel_image.h"
#include "graphics/rect.h"

namespace kelpen {

// Sharp: the nearest frame pixel. Smooth: bilinear, what SDL calls "linear".
enum class ScaleFilter { Sharp, Smooth };

// 0x00RRGGBB pixels to write into: a window's surface, or a picture. `pitch` is
// the distance from one row to the next in bytes.
struct PixelTarget {
  Pixel* pixels = nullptr;
  int width = 0, height = 0;
  std::ptrdiff_t pitch = 0;

  Pixel* Row(int y) const {
    return reinterpret_cast<Pixel*>(reinterpret_cast<unsigned char*>(pixels) + static_cast<std::ptrdiff_t>(y) * pitch);
  }
};

inline PixelTarget TargetOf(PixelImage& image) {
  return {image.pixels.data(), image.width, image.height, static_cast<std::ptrdiff_t>(image.width) * 4};
}

class FrameScaler {
 public:
  // The frame pixels around the place an output pixel is taken from that the
  // filter reads beyond the one it falls in, in each direction.
  static int Reach(ScaleFilter filter) { return filter == ScaleFilter::Smooth ? 1 : 0; }

  // Prepares the scaling of a frame of frameW x frameH over `place` of an
  // output of outW x outH (the place as PlaceFrame gives it).
  void Configure(int frameW, int frameH, const FramePlace& place, int outW, int outH, ScaleFilter filter);

  // What Configure was last given is this.
  bool ConfiguredFor(int frameW, int frameH, const FramePlace& place, int outW, int outH, ScaleFilter filter) const;

  const FramePlace& Place() const { return place_; }

  // The output pixels whose values depend on the frame's pixels in `box`:
  // those whose place in the frame lies in the box widened by the filter's
  // reach. Empty when there are none (a box outside the frame).
  TRect OutputArea(const TRect& box) const;

  // Writes the output pixels of `area` (an area of the output; the part that
  // lies outside the frame's place is left alone) from `frame`, which must be
  // of the size configured.
  void Scale(const PixelImage& frame, const TRect& area, const PixelTarget& out);

  // The whole output: the frame over its place and black around it.
  void ScaleWhole(const PixelImage& frame, const PixelTarget& out);

  // Paints the output outside the frame's place black.
  void PaintBars(const PixelTarget& out) const;

 private:
  // One output column or row: the frame's pixel before its place, the one
  // after (the same one at the frame's edge) and the weight of the one after,
  // in 1/256.
  struct Tap {
    std::uint32_t first = 0, second = 0, weight = 0;
  };
  static void MakeTaps(std::vector<Tap>& taps, int frameLength, int placeLength, ScaleFilter filter);
  // The first and one past the last of the taps whose first pixel lies in [from, to).
  static void TapsReading(const std::vector<Tap>& taps, int from, int to, int& begin, int& end);
  // Frame row `y` scaled across the output columns [begin, end) of the place.
  void ScaleRow(const PixelImage& frame, int y, int begin, int end, Pixel* into) const;

  int frameW_ = 0, frameH_ = 0, outW_ = 0, outH_ = 0;
  FramePlace place_;
  ScaleFilter filter_ = ScaleFilter::Smooth;
  std::vector<Tap> columns_, rows_;
  std::vector<std::uint16_t> weights_;  // each column's weight, once for each of a pixel's four bytes
  int pairedColumns_ = 0;               // the columns from the left whose second pixel follows their first
  // Two frame rows scaled across, kept while the output rows below need them.
  std::vector<Pixel> upper_, lower_;
};

}  // namespace kelpen
