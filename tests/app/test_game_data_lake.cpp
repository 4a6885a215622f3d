// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// The lake of the play screen (HG1.jpg) against everything the rules put into
// it. Where fish, hooks and lines can be drawn is not written down here: it is
// found by playing many matches with the game's own rules and the frame sizes
// of the game's pictures, the player diving and holding its catch deep or
// pressing keys at random, and the computer angler playing as it does.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/animation.h"
#include "game/frame_tick.h"
#include "game/level_setup.h"
#include "game/random.h"
#include "tests/app/screen_fixture.h"

namespace kelpen {

using namespace screens;

namespace {

// Rows [top, bottom) that something can cover in each column of the screen, or
// columns [left, right) in each row; empty while top >= bottom.
struct Span {
  int from = 1 << 20, to = -(1 << 20);
  void Add(int a, int b) {
    from = std::min(from, a);
    to = std::max(to, b);
  }
  bool Empty() const { return from >= to; }
};

struct Reach {
  std::array<Span, kScreenWidth> fishRows;   // per column: rows a fish covers there
  std::array<Span, kScreenHeight> hookCols;  // per row: columns a hook or a line covers there
  int fishLeft = 1 << 20, fishRight = -(1 << 20);
};

// A box drawn at (x, y) of w x h pixels, as far as it lies on the screen.
void AddFish(Reach& r, int x, int y, int w, int h) {
  const int top = std::max(y, 0), bottom = std::min(y + h, kScreenHeight);
  if (top >= bottom) return;
  r.fishLeft = std::min(r.fishLeft, x);
  r.fishRight = std::max(r.fishRight, x + w);
  for (int c = std::max(x, 0); c < std::min(x + w, kScreenWidth); ++c) r.fishRows[c].Add(top, bottom);
}

// The line from the rod tip to the hook and the hook picture (its dark pixels)
// at (hx - 1, hy - 2), as the play screen draws them.
void AddHook(Reach& r, const TPoseEntry& pose, int hx, int hy, const PixelImage& hook) {
  const int x0 = pose.RodTipX, y0 = pose.RodTipY;
  const int steps = 2 * std::max(std::abs(hx - x0), std::abs(hy - y0)) + 1;
  for (int i = 0; i <= steps; ++i) {
    const int x = static_cast<int>(std::lround(x0 + double(hx - x0) * i / steps));
    const int y = static_cast<int>(std::lround(y0 + double(hy - y0) * i / steps));
    if (y >= 0 && y < kScreenHeight) r.hookCols[y].Add(x, x + 1);
  }
  for (int y = 0; y < hook.height; ++y)
    for (int x = 0; x < hook.width; ++x)
      if ((hook.Row(y)[x] & 0xFFFFFFu) == 0 && hy - 2 + y >= 0 && hy - 2 + y < kScreenHeight)
        r.hookCols[hy - 2 + y].Add(hx - 1 + x, hx + x);
}

// Plays matches from many seeds and gathers where the play screen draws fish,
// hooks and lines. Even seeds: the player dives and keeps whatever it hooks
// deep for as long as the match lasts, which lets hooked fish slip away and be
// hooked again far out; odd seeds: the player presses keys at random.
Reach PlayTheLake(const FrameSizes& sizes, const PixelImage& hook) {
  constexpr int kMatches = 200, kTicks = 40000;
  Reach r;
  std::vector<std::uint8_t> seenHook(std::size_t{kAnglers} * kPoses * 256 * 256);
  for (int m = 0; m < kMatches; ++m) {
    GameState G;
    G.RandSeed = 7919u * static_cast<std::uint32_t>(m + 1);
    G.Level = static_cast<u8>(1 + m % kLastLevel);
    G.Match = msRunning;
    SpielStarten(G, sizes);
    std::uint32_t keys = 104729u * static_cast<std::uint32_t>(m + 1);
    for (int t = 0; t < kTicks && G.GameScreen == gsPlaying; ++t) {
      TAngler& player = G.Anglers[0];
      const int k = Random(keys, 8);
      if (m % 2 == 0) {
        player.Down = true;
        player.Left = player.Catch < 0 && k == 0;
        player.Right = player.Catch < 0 && k == 1;
      } else {
        player.Left = k == 0;
        player.Right = k == 1;
        player.Up = k == 2;
        player.Down = k == 3 || k == 4;
      }
      FrameTick(G, sizes);
      if (t % 2 == 1) AnimationStep(G);
      if (G.GameScreen != gsPlaying) break;

      for (const TFish& fish : G.Fish) {
        if (fish.State == fsGone) continue;
        const FrameSize& s = FishFrameSize(sizes, fish.Kind, fish.DX < 0 ? G.FishFrame + kFishFrames : G.FishFrame);
        AddFish(r, kCellPixels * fish.X, kCellPixels * fish.Y, s.width, s.height);
      }
      for (int a = 0; a < kAnglers; ++a) {
        const TAngler& angler = G.Anglers[a];
        if (angler.Pose >= kPoses) continue;
        std::uint8_t& seen = seenHook[((a * kPoses + angler.Pose) * 256 + angler.HookX) * 256 + angler.HookY];
        if (seen) continue;
        seen = 1;
        AddHook(r, PoseTable[a][angler.Pose], kCellPixels * angler.HookX, kCellPixels * angler.HookY, hook);
      }
    }
  }
  return r;
}

// WCAG relative luminance of an sRGB pixel.
double Luminance(Pixel p) {
  auto channel = [](unsigned v) {
    const double c = v / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel((p >> 16) & 0xFF) + 0.7152 * channel((p >> 8) & 0xFF) + 0.0722 * channel(p & 0xFF);
}

// The contrast ratio of black on this pixel.
double ContrastWithBlack(Pixel p) { return (Luminance(p) + 0.05) / 0.05; }

// The lake's water and what grows or stands in it are a clear blue-green. The
// banks' earth and wood, stones and sand are not blue-green, and earth seen
// through the water, outlines and deep shadow are too dark to be water.
bool Watery(Pixel p) {
  const Pixel r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
  return b > r + 16 && g > r + 16 && Luminance(p) >= 0.1;
}

// The game started on its own data folder, and where the played matches took
// fish, hooks and lines: played once for the whole suite.
class GameDataLake : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    const std::filesystem::path data = KELPEN_DATA_DIR;
    if (!std::filesystem::exists(data / "Grafik" / "HG1.jpg") || !std::filesystem::exists(data / "sprachen.dat"))
      return;
    screens_ = std::make_unique<Screens>(data);
    if (screens_->started)
      reach_ = std::make_unique<Reach>(PlayTheLake(screens_->f.Sizes, screens_->f.Pics.HookImage->Image()));
  }
  static void TearDownTestSuite() {
    reach_.reset();
    screens_.reset();
  }
  void SetUp() override {
    if (!screens_) GTEST_SKIP() << "the game's data folder is not complete";
    ASSERT_TRUE(screens_->started);
  }
  static const PixelImage& Lake() { return screens_->f.Pics.Backgrounds[1]->Pixels(); }

  static inline std::unique_ptr<Screens> screens_;
  static inline std::unique_ptr<Reach> reach_;
};

// Black on the water, wherever a hook or its line can be from the surface row
// down, reads at a contrast of at least 4.5 : 1.
TEST_F(GameDataLake, BlackHookAndLineReadOnTheWaterWhereverTheyGo) {
  const PixelImage& lake = Lake();
  ASSERT_EQ(lake.width, kScreenWidth);
  ASSERT_EQ(lake.height, kScreenHeight);
  const int surface = kCellPixels * kSurfaceRow;
  int lowest = -1, checked = 0, weak = 0;
  double least = 1e9;
  int leastX = -1, leastY = -1;
  for (int y = surface; y < kScreenHeight; ++y) {
    const Span& cols = reach_->hookCols[y];
    if (cols.Empty()) continue;
    lowest = y;
    for (int x = std::max(cols.from, 0); x < std::min(cols.to, kScreenWidth); ++x) {
      const double ratio = ContrastWithBlack(lake.Row(y)[x] & 0xFFFFFFu);
      ++checked;
      weak += ratio < 4.5;
      if (ratio < least) least = ratio, leastX = x, leastY = y;
    }
  }
  // The hook reaches deep into the lake, below the bottom row of the level's fish.
  ASSERT_GE(lowest, kCellPixels * kLakeBottomRow) << "the played matches never took a hook to the bottom";
  std::printf(
      "[ lake     ] hooks and lines under the surface: rows %d..%d, %d pixels; least contrast %.2f at (%d, %d)\n",
      surface, lowest, checked, least, leastX, leastY);
  EXPECT_EQ(weak, 0) << "pixels where black reads at less than 4.5 : 1; the least is " << least << " at (" << leastX
                     << ", " << leastY << ")";
}

// Wherever the rules let a fish be drawn, free or hooked, of any kind, the lake
// shows water behind it, never a bank.
TEST_F(GameDataLake, WaterLiesBehindEveryPlaceAFishIsDrawn) {
  const PixelImage& lake = Lake();
  int top = kScreenHeight, bottom = 0, dry = 0, firstX = -1, firstY = -1;
  for (int x = 0; x < kScreenWidth; ++x) {
    const Span& rows = reach_->fishRows[x];
    if (rows.Empty()) continue;
    top = std::min(top, rows.from);
    bottom = std::max(bottom, rows.to);
    for (int y = rows.from; y < rows.to; ++y)
      if (!Watery(lake.Row(y)[x] & 0xFFFFFFu) && dry++ == 0) firstX = x, firstY = y;
  }
  // The fish swim past both banks of the level's lake.
  ASSERT_LT(reach_->fishLeft, kCellPixels * kLakeLeft);
  ASSERT_GT(reach_->fishRight, kCellPixels * kLakeRight);
  std::printf("[ lake     ] fish drawn from x %d to %d (on the screen %d..%d), rows %d..%d\n", reach_->fishLeft,
              reach_->fishRight, std::max(reach_->fishLeft, 0), std::min(reach_->fishRight, kScreenWidth), top, bottom);
  EXPECT_EQ(dry, 0) << "pixels behind a fish that are not water; the first at (" << firstX << ", " << firstY << ")";
}

}  // namespace

}  // namespace kelpen
