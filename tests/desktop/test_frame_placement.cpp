// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// Where the desktop puts the frame in its window for each way of scaling it.
#include <gtest/gtest.h>

#include <string>

#include "desktop/frame_placement.h"

namespace kelpen {
namespace {

TEST(FramePlacement, EachScaleOnScreensOfManyShapes) {
  const struct {
    FrameScale scale{};
    int outW = 0, outH = 0;
    FramePlace want;
  } cases[] = {
      {FrameScale::Stretch, 1920, 1080, {0, 0, 1920, 1080}},
      {FrameScale::Aspect, 1920, 1080, {240, 0, 1440, 1080}},  // 16:9: bars of 240 left and right
      {FrameScale::Aspect, 1280, 1024, {0, 32, 1280, 960}},    // 5:4: bars above and below
      {FrameScale::Aspect, 1024, 768, {0, 0, 1024, 768}},
      {FrameScale::Aspect, 800, 600, {0, 0, 800, 600}},
      {FrameScale::Integer, 1920, 1080, {448, 156, 1024, 768}},
      {FrameScale::Integer, 2560, 1600, {256, 32, 2048, 1536}},   // twice
      {FrameScale::Integer, 3840, 2160, {896, 312, 2048, 1536}},  // 2160 < 3 * 768: twice
      {FrameScale::Integer, 800, 600, {0, 0, 800, 600}},          // not even once: as aspect
      {FrameScale::Integer, 1000, 500, {167, 0, 666, 500}},
  };
  for (const auto& c : cases) {
    const FramePlace p = PlaceFrame(c.scale, 1024, 768, c.outW, c.outH);
    const std::string where = std::to_string(c.outW) + "x" + std::to_string(c.outH);
    EXPECT_EQ(p.x, c.want.x) << where;
    EXPECT_EQ(p.y, c.want.y) << where;
    EXPECT_EQ(p.width, c.want.width) << where;
    EXPECT_EQ(p.height, c.want.height) << where;
  }
  const FramePlace empty = PlaceFrame(FrameScale::Aspect, 1024, 768, 0, 0);
  EXPECT_EQ(empty.width, 0);
  EXPECT_EQ(empty.height, 0);
}

}  // namespace
}  // namespace kelpen
