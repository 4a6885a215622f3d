// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// Level set-up: a fresh board, its draws in their fixed order, and where the
// formulas may place the fish and the big fish.
#include <set>
#include <vector>

#include "game/level_setup.h"
#include "tests/game/match_fixture.h"

namespace kelpen {

using namespace match_fixture;

namespace {

// Lays out boards through SpielStarten and checks them against the placement rules in two ways.
// Expect repeats the draws on its own copy of the seed, so one test can compare the board field by
// field, while the others check resets, ranges and extreme sizes directly. Both sides must use the
// same seed, level and frame-0 sizes, and these have to be set before SpielStarten runs. FishLeft
// is the highest slot index in use, so loops over the fish run up to and including it.
class LevelSetup : public ::testing::Test, public MatchFixture {};

// Frame-0 sizes chosen so that adding the two pixel heights before dividing by 4
// differs from dividing them one by one: (42 + 14) / 4 = 14, 42 / 4 + 14 / 4 = 13.
void UnevenSizes(MatchFixture& m) {
  const int fishW[5] = {20, 29, 36, 45, 52};
  const int fishH[5] = {14, 10, 23, 18, 31};
  for (int k = 0; k < 5; ++k) m.SetFishFrame(k, 0, fishW[k], fishH[k]);
  const int giantW[3] = {90, 121, 150};
  const int giantH[3] = {42, 35, 51};
  for (int k = 0; k < 3; ++k) m.SetGiantFrame(k, 0, giantW[k], giantH[k]);
}

struct ExpectedFish {
  int kind = 0, dx = 0, x = 0, y = 0, maxX = 0;
};
struct ExpectedBoard {
  int giantKind = 0, giantX = 0, giantDX = 0;
  std::vector<ExpectedFish> fish;
};

// The board the rules give for a seed and level, drawn in the order: big fish's
// kind, its x, its direction, then per fish kind, direction, x, depth.
ExpectedBoard Expect(const MatchFixture& m, std::uint32_t seed, int level) {
  // The seed parameter is a copy that the lambda advances by reference, so each call takes the
  // next draw and the caller's value stays untouched. Reordering, adding or skipping a draw shifts
  // every later value.
  auto draw = [&](int n) { return Random(seed, n); };
  ExpectedBoard b;
  // Level 1 asks for draw(0), which gives 0 but still moves the seed on. Level 9 draws 0 to 3, and
  // the remainder folds 3 back to kind 0.
  b.giantKind = draw(level / 2) % 3;
  const int bwCells = m.sizes.giant[b.giantKind][0].width / 4;
  const int bhPixels = m.sizes.giant[b.giantKind][0].height;
  // A 90 pixel picture is 22 cells wide, so draw(137) gives 0 to 136 and x runs from 48 to 184.
  b.giantX = draw(159 - bwCells) + 48;
  b.giantDX = draw(2) == 0 ? 2 : -2;
  for (int i = 0; i < 2 * level + 3; ++i) {
    ExpectedFish f;
    f.kind = draw(level + 3) % 5;
    f.dx = draw(2) == 0 ? 2 : -2;
    // The range ignores the fish's width: 0 to 158 plus 48 gives 48 to 206 for every kind.
    f.x = draw(159) + 48;
    const FrameSize& frame = m.sizes.fish[f.kind][0];
    // Heights 42 and 14 give draw(109 - 14), so 0 to 94, and y runs from 90 to 184. Dividing each
    // height first would make it draw(96) and change the result for many seeds.
    f.y = draw(109 - (bhPixels + frame.height) / 4) + bhPixels / 4 + 80;
    f.maxX = 207 - frame.width / 4;
    b.fish.push_back(f);
  }
  return b;
}

TEST_F(LevelSetup, BoardFollowsTheDrawsInOrder) {
  UnevenSizes(*this);
  // Halved, these levels give 0, 2, 3 and 4, so each one draws the big fish's kind from a
  // different range.
  for (int level : {1, 4, 6, 9}) {
    for (std::uint32_t seed : {7u, 99991u, 0xDEADBEEFu}) {
      SCOPED_TRACE(testing::Message() << "level " << level << " seed " << seed);
      g.Level = static_cast<u8>(level);
      g.RandSeed = seed;
      const ExpectedBoard want = Expect(*this, seed, level);
      SpielStarten(g, sizes);
      EXPECT_EQ(g.GiantKind, want.giantKind);
      EXPECT_EQ(g.GiantX, want.giantX);
      EXPECT_EQ(g.GiantDX, want.giantDX);
      // Level 1 has five fish and FishLeft 4. A mismatch ends the test here, before the loop
      // compares slots against a list of another length.
      ASSERT_EQ(g.FishLeft, want.fish.size() - 1);
      for (std::size_t i = 0; i < want.fish.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "slot " << i);
        const TFish& f = g.Fish[i];
        EXPECT_EQ(f.Kind, want.fish[i].kind);
        EXPECT_EQ(f.DX, want.fish[i].dx);
        EXPECT_EQ(f.X, want.fish[i].x);
        EXPECT_EQ(f.Y, want.fish[i].y);
        EXPECT_EQ(f.State, fsFree);
        EXPECT_EQ(f.MinX, 48);
        EXPECT_EQ(f.MaxX, want.fish[i].maxX);
      }
    }
  }
}

TEST_F(LevelSetup, ResetsHooksScoresCountersAndStartsTheClock) {
  g.Level = 3;
  for (TAngler& a : g.Anglers) {
    a.HookX = 9;
    a.HookY = 9;
    a.Pose = 2;
    a.Score = 777;
    a.Catch = 4;
  }
  g.ComputerTarget = 4;
  g.GiantFrame = 4;
  // Both direction flags start false because SpielStarten treats them differently: this one has to
  // survive, while FishFrameUp has to come back true.
  g.GiantFrameUp = false;
  g.FishFrame = 2;
  g.FishFrameUp = false;
  g.RippleFrame = 2;
  g.CheatRow = 2;
  g.CheatPos = 5;
  g.GameScreen = gsRules;
  g.Window.AnimationClock = false;

  SpielStarten(g, sizes);

  const int hookX[2] = {76, 185};
  for (int a = 0; a < 2; ++a) {
    EXPECT_EQ(g.Anglers[a].HookX, hookX[a]);
    EXPECT_EQ(g.Anglers[a].HookY, 140);
    EXPECT_EQ(g.Anglers[a].Pose, 0);
    EXPECT_EQ(g.Anglers[a].Score, 0);
    EXPECT_EQ(g.Anglers[a].Catch, kNoFish);
  }
  EXPECT_EQ(g.ComputerTarget, kNoFish);
  EXPECT_EQ(g.GiantFrame, 0);
  EXPECT_FALSE(g.GiantFrameUp) << "the big fish's direction is kept";
  EXPECT_EQ(g.FishFrame, 0);
  EXPECT_TRUE(g.FishFrameUp);
  EXPECT_EQ(g.RippleFrame, 0);
  EXPECT_EQ(g.Level, 3);
  EXPECT_EQ(g.Match, msRunning);
  EXPECT_EQ(g.CheatRow, 2);
  EXPECT_EQ(g.CheatPos, 5);
  EXPECT_EQ(g.GameScreen, gsPlaying);
  EXPECT_TRUE(g.Window.AnimationClock);

  // Running set-up twice shows that the clock flag is set rather than toggled; a toggle would
  // switch it off here.
  SpielStarten(g, sizes);  // again with the clock already running
  EXPECT_TRUE(g.Window.AnimationClock);
}

TEST_F(LevelSetup, SlotsInUseGrowWithTheLevel) {
  for (int level = 1; level <= kLastLevel; ++level) {
    SCOPED_TRACE(level);
    // Filling the whole table with a state that is neither free nor gone proves that set-up writes
    // the unused slots too. At level 1, slots 0 to 4 become free and the rest gone.
    for (TFish& f : g.Fish) f.State = fsHooked;  // leftovers of an earlier level
    g.Level = static_cast<u8>(level);
    SpielStarten(g, sizes);
    EXPECT_EQ(g.FishLeft, 2 * level + 2);
    for (int i = 0; i < kFishSlots; ++i) EXPECT_EQ(g.Fish[i].State, i <= 2 * level + 2 ? fsFree : fsGone) << i;
  }
}

TEST_F(LevelSetup, PlacementStaysInsideTheLakeOverManySeeds) {
  UnevenSizes(*this);
  std::set<int> giantKinds[kLastLevel + 1];
  std::set<int> fishKinds[kLastLevel + 1];
  for (int level = 1; level <= kLastLevel; ++level) {
    g.Level = static_cast<u8>(level);
    for (std::uint32_t seed = 1; seed <= 400; ++seed) {
      // The product wraps at 32 bits, and because the multiplier is odd, the 400 seeds stay
      // distinct while being spread over the whole range.
      g.RandSeed = seed * 2654435761u;
      SpielStarten(g, sizes);
      giantKinds[level].insert(g.GiantKind);
      const int bw = sizes.giant[g.GiantKind][0].width / 4;
      const int bh = sizes.giant[g.GiantKind][0].height / 4;
      ASSERT_GE(g.GiantX, 48);
      ASSERT_LE(g.GiantX, 206 - bw);
      ASSERT_TRUE(g.GiantDX == 2 || g.GiantDX == -2);
      for (int i = 0; i <= g.FishLeft; ++i) {
        const TFish& f = g.Fish[i];
        fishKinds[level].insert(f.Kind);
        ASSERT_GE(f.X, 48);
        ASSERT_LE(f.X, 206);
        ASSERT_TRUE(f.DX == 2 || f.DX == -2);
        ASSERT_GE(f.Y, 80 + bh) << "fish starts inside the big fish's band";
        // The bound holds because rounding down the joint height never gives less than the two
        // separate quotients added. With heights 42 and 14 the deepest y is 184, and 184 + 3 =
        // 187.
        ASSERT_LE(f.Y + FishHeightCells(sizes, f.Kind, 0), 188);
      }
    }
  }
  // The kinds follow from draw(level / 2) % 3: levels 1 to 3 draw from at most one value, 4 and 5
  // from two, and 6 upwards from three or more. The seeds are fixed, so the sets collected are the
  // same on each run.
  const std::set<int> k0{0}, k01{0, 1}, k012{0, 1, 2};
  for (int level = 1; level <= 3; ++level) EXPECT_EQ(giantKinds[level], k0) << level;
  for (int level = 4; level <= 5; ++level) EXPECT_EQ(giantKinds[level], k01) << level;
  for (int level = 6; level <= 9; ++level) EXPECT_EQ(giantKinds[level], k012) << level;
  EXPECT_EQ(fishKinds[1], (std::set<int>{0, 1, 2, 3})) << "level 1 has no fish of kind 4";
  for (int level = 2; level <= 9; ++level) EXPECT_EQ(fishKinds[level].size(), 5u) << level;
}

TEST_F(LevelSetup, SizesComeFromFrameZeroWhateverTheCurrentFrames) {
  g.GiantFrame = 3;
  g.FishFrame = 2;
  // Using these frames would show up below: a 300 pixel fish gives MaxX 207 - 75 = 132, and (300 +
  // 300) / 4 = 150 exceeds the 109 rows to draw from.
  for (int f = 1; f < 6; ++f) SetGiantFrame(0, f, 600, 300);  // would leave no room at all
  for (int k = 0; k < 5; ++k)
    for (int f = 1; f < 3; ++f) SetFishFrame(k, f, 300, 300);
  for (std::uint32_t seed = 1; seed <= 50; ++seed) {
    g.RandSeed = seed;
    SpielStarten(g, sizes);
    ASSERT_LE(g.GiantX, 206 - kGiantW);
    for (int i = 0; i <= g.FishLeft; ++i) {
      ASSERT_EQ(g.Fish[i].MaxX, 207 - kFishW);
      ASSERT_GE(g.Fish[i].Y, kBandBottom);
      ASSERT_LE(g.Fish[i].Y + kFishH, 188);
    }
  }
}

// Pictures too big for the lake, or a level beyond the last: the board is still
// laid out, inside the table, without a fault.
TEST_F(LevelSetup, OversizedPicturesAndLevelsStaySound) {
  // A width of 700 pixels is 175 cells, so the range 159 - 175 is negative. Such a draw gives 0,
  // which leaves the big fish at the left edge, 48.
  SetGiantFrame(0, 0, 700, 500);
  for (int k = 0; k < 5; ++k) SetFishFrame(k, 0, 900, 400);
  SpielStarten(g, sizes);
  EXPECT_EQ(g.GiantX, 48);
  for (int i = 0; i <= g.FishLeft; ++i) EXPECT_EQ(g.Fish[i].State, fsFree);

  // By the formula level 12 would need 2 * 12 + 3 = 27 fish, but the expected last index stays at
  // 20, which makes 21 in play.
  g.Level = 12;
  SpielStarten(g, sizes);
  EXPECT_EQ(g.FishLeft, 20);
  EXPECT_EQ(CountInPlay(), 21);
}

}  // namespace

}  // namespace kelpen
