// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// The frame scaled onto windows of other sizes: scaling only what changed must
// leave the window exactly as scaling the whole frame would.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "desktop/frame_scaler.h"

namespace kelpen {
namespace {

std::string Name(ScaleFilter filter) { return filter == ScaleFilter::Smooth ? "smooth" : "sharp"; }

std::string Name(FrameScale scale) {
  return scale == FrameScale::Stretch ? "stretch" : scale == FrameScale::Aspect ? "aspect" : "integer";
}

// A small generator of its own, so that every run changes the same boxes.
class Pattern {
 public:
  std::uint32_t Next() {
    state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<std::uint32_t>(state_ >> 33);
  }
  int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint32_t>(n)); }

 private:
  std::uint64_t state_ = 0x6B656C70656EULL;
};

// Some boxes of a tick: runs of the painter's 32 x 32 tiles, boxes of any size
// anywhere, single pixels, and boxes at the frame's edges and corners.
std::vector<TRect> BoxesOfTick(Pattern& pattern, int w, int h) {
  std::vector<TRect> boxes;
  for (int i = 0; i < 3; ++i) {
    const int tx = pattern.Below(w / 32), ty = pattern.Below(h / 32), run = 1 + pattern.Below(4);
    boxes.push_back({tx * 32, ty * 32, std::min(w, (tx + run) * 32), (ty + 1) * 32});
  }
  for (int i = 0; i < 3; ++i) {
    const int x = pattern.Below(w), y = pattern.Below(h);
    boxes.push_back({x, y, std::min(w, x + 1 + pattern.Below(90)), std::min(h, y + 1 + pattern.Below(70))});
  }
  const int x = pattern.Below(w), y = pattern.Below(h);
  boxes.push_back({x, y, x + 1, y + 1});
  switch (pattern.Below(4)) {
    case 0: boxes.push_back({0, 0, 1 + pattern.Below(40), 1 + pattern.Below(40)}); break;
    case 1: boxes.push_back({w - 1 - pattern.Below(40), h - 1 - pattern.Below(40), w, h}); break;
    case 2: boxes.push_back({0, y, w, y + 1}); break;   // a whole row
    default: boxes.push_back({x, 0, x + 1, h}); break;  // a whole column
  }
  return boxes;
}

// New pixels in the box: noise, so that a stale output pixel cannot pass by chance.
void Repaint(PixelImage& frame, const TRect& box, Pattern& pattern) {
  for (int y = box.Top; y < box.Bottom; ++y)
    for (int x = box.Left; x < box.Right; ++x) frame.Row(y)[x] = pattern.Next() & 0xFFFFFFu;
}

// "" when the two pictures are equal; else how many pixels differ and where the first is.
std::string Difference(const PixelImage& got, const PixelImage& want) {
  std::size_t count = 0, first = 0;
  for (std::size_t i = 0; i < want.pixels.size(); ++i) {
    if (got.pixels[i] == want.pixels[i]) continue;
    if (count++ == 0) first = i;
  }
  if (count == 0) return "";
  const auto w = static_cast<std::size_t>(want.width);
  return std::to_string(count) + " pixels differ, the first at (" + std::to_string(first % w) + ", " +
         std::to_string(first / w) + ")";
}

TEST(FrameScaler, ScalingWhatChangedEqualsScalingTheWholeFrameTickAfterTick) {
  const struct {
    int outW = 0, outH = 0;
    FrameScale scale = FrameScale::Stretch;
    ScaleFilter filter = ScaleFilter::Smooth;
  } cases[] = {
      {1920, 1080, FrameScale::Stretch, ScaleFilter::Smooth},  // the usual full screen
      {3840, 2160, FrameScale::Aspect, ScaleFilter::Smooth},
      {1366, 768, FrameScale::Aspect, ScaleFilter::Smooth},    // height 1:1, width scaled
      {2049, 1537, FrameScale::Integer, ScaleFilter::Smooth},  // twice, bars of odd widths
      {1920, 1080, FrameScale::Integer, ScaleFilter::Smooth},  // once, centred in bars
      {1025, 769, FrameScale::Stretch, ScaleFilter::Smooth},   // one more pixel each way
      {1023, 767, FrameScale::Stretch, ScaleFilter::Smooth},   // one fewer
      {800, 600, FrameScale::Aspect, ScaleFilter::Smooth},     // smaller
      {517, 389, FrameScale::Stretch, ScaleFilter::Smooth},    // about half, odd
      {1000, 333, FrameScale::Aspect, ScaleFilter::Smooth},    // bars left and right, much smaller
      {1920, 1080, FrameScale::Stretch, ScaleFilter::Sharp},
      {1280, 1024, FrameScale::Aspect, ScaleFilter::Sharp},
      {700, 701, FrameScale::Stretch, ScaleFilter::Sharp},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.outW) + "x" + std::to_string(c.outH) + " " + Name(c.scale) + " " + Name(c.filter));
    Pattern pattern;
    PixelImage frame(kFrameWidth, kFrameHeight, 0);
    Repaint(frame, {0, 0, frame.width, frame.height}, pattern);
    const FramePlace place = PlaceFrame(c.scale, frame.width, frame.height, c.outW, c.outH);
    FrameScaler scaler;
    scaler.Configure(frame.width, frame.height, place, c.outW, c.outH, c.filter);
    PixelImage window(c.outW, c.outH, 0xABCDEFu);  // what the window held before
    scaler.ScaleWhole(frame, TargetOf(window));
    PixelImage whole(c.outW, c.outH);
    for (int tick = 1; tick <= 10; ++tick) {
      const std::vector<TRect> boxes = BoxesOfTick(pattern, frame.width, frame.height);
      for (const TRect& box : boxes) Repaint(frame, box, pattern);
      for (const TRect& box : boxes) scaler.Scale(frame, scaler.OutputArea(box), TargetOf(window));
      FrameScaler fresh;
      fresh.Configure(frame.width, frame.height, place, c.outW, c.outH, c.filter);
      fresh.ScaleWhole(frame, TargetOf(whole));
      const std::string difference = Difference(window, whole);
      ASSERT_EQ(difference, "") << "tick " << tick;
    }
  }
}

TEST(FrameScaler, OneColourFillsItsPlaceExactlyWithBlackAround) {
  const struct {
    int outW = 0, outH = 0;
    FrameScale scale = FrameScale::Stretch;
  } cases[] = {
      {1920, 1080, FrameScale::Stretch}, {1920, 1080, FrameScale::Aspect}, {1280, 1024, FrameScale::Aspect},
      {2560, 1600, FrameScale::Integer}, {800, 600, FrameScale::Integer},  {1023, 1023, FrameScale::Aspect},
  };
  constexpr Pixel kColour = 0xC1803Fu;
  for (const ScaleFilter filter : {ScaleFilter::Smooth, ScaleFilter::Sharp}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::to_string(c.outW) + "x" + std::to_string(c.outH) + " " + Name(c.scale) + " " + Name(filter));
      const PixelImage frame(kFrameWidth, kFrameHeight, kColour);
      const FramePlace place = PlaceFrame(c.scale, frame.width, frame.height, c.outW, c.outH);
      FrameScaler scaler;
      scaler.Configure(frame.width, frame.height, place, c.outW, c.outH, filter);
      PixelImage window(c.outW, c.outH, 0x123456u);
      scaler.ScaleWhole(frame, TargetOf(window));
      std::size_t wrong = 0;
      for (int y = 0; y < c.outH; ++y) {
        for (int x = 0; x < c.outW; ++x) {
          const bool inside = x >= place.x && x < place.x + place.width && y >= place.y && y < place.y + place.height;
          wrong += window.Row(y)[x] != (inside ? kColour : 0u);
        }
      }
      EXPECT_EQ(wrong, 0u);
    }
  }
}

// An edge from black to white, scaled to twice its size: the two output pixels
// beside the edge lie a quarter of a frame pixel from the middles of their
// frame pixels, so smoothing gives them a quarter and three quarters of white.
TEST(FrameScaler, SmoothingMixesTheNeighboursByDistanceSharpTakesTheNearest) {
  const struct {
    ScaleFilter filter = ScaleFilter::Smooth;
    std::vector<Pixel> want;
  } cases[] = {
      {ScaleFilter::Smooth,
       {0, 0, 0, 0, 0, 0, 0, 0x404040, 0xBFBFBF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF}},
      {ScaleFilter::Sharp,
       {0, 0, 0, 0, 0, 0, 0, 0, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF}},
  };
  PixelImage frame(8, 2, 0);
  for (int y = 0; y < 2; ++y)
    for (int x = 4; x < 8; ++x) frame.Row(y)[x] = 0xFFFFFF;
  for (const auto& c : cases) {
    SCOPED_TRACE(Name(c.filter));
    FrameScaler scaler;
    scaler.Configure(8, 2, {0, 0, 16, 4}, 16, 4, c.filter);
    PixelImage window(16, 4);
    scaler.ScaleWhole(frame, TargetOf(window));
    for (int y = 0; y < 4; ++y) EXPECT_EQ(std::vector<Pixel>(window.Row(y), window.Row(y) + 16), c.want) << "row " << y;
  }
}

// At twice the size, frame pixel i is drawn on output pixels 2i and 2i + 1;
// smoothing also mixes it into one output pixel on each side.
TEST(FrameScaler, TheOutputAreaOfABoxReachesAsFarAsTheFilterReads) {
  const struct {
    ScaleFilter filter = ScaleFilter::Smooth;
    TRect box, want;
  } cases[] = {
      {ScaleFilter::Sharp, {3, 2, 4, 3}, {20 + 6, 10 + 4, 20 + 8, 10 + 6}},
      {ScaleFilter::Smooth, {3, 2, 4, 3}, {20 + 5, 10 + 3, 20 + 9, 10 + 7}},
      {ScaleFilter::Smooth, {0, 0, 1, 1}, {20, 10, 20 + 3, 10 + 3}},  // nothing before the edge
      {ScaleFilter::Smooth, {15, 9, 16, 10}, {20 + 29, 10 + 17, 20 + 32, 10 + 20}},
      {ScaleFilter::Smooth, {-5, -5, 16, 10}, {20, 10, 20 + 32, 10 + 20}},  // clipped to the frame
      {ScaleFilter::Smooth, {16, 0, 20, 10}, {}},                           // beside the frame
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Name(c.filter) + " box at " + std::to_string(c.box.Left) + "," + std::to_string(c.box.Top));
    FrameScaler scaler;
    scaler.Configure(16, 10, {20, 10, 32, 20}, 80, 40, c.filter);
    const TRect got = scaler.OutputArea(c.box);
    EXPECT_EQ(got, c.want) << got.Left << "," << got.Top << " to " << got.Right << "," << got.Bottom;
  }
}

}  // namespace
}  // namespace kelpen
