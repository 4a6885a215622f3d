// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// The computer angler: choosing a target, chasing it with the occasional
// wrong-way step, the bounds of its moves, reeling in, and waiting.
#include "game/computer_angler.h"
#include "game/fishing.h"
#include "tests/game/match_fixture.h"

namespace kelpen {

using namespace match_fixture;

namespace {

class ComputerAngler : public ::testing::Test, public MatchFixture {
 protected:
  ComputerAngler() { EmptyBoard(); }
  TAngler& cpu = g.Anglers[1];
};

// ---------------------------------------------------------------- idle

TEST_F(ComputerAngler, IdleDrawsUntilAFreeFishNotOnThePlayersHook) {
  // Slots 3 (player's), 8 (free) and 15 (free) are in play; every other draw is rejected.
  Hang(3, 0, 100, 120);
  Put(8, 60, 150);
  Put(15, 160, 170);
  for (std::uint32_t seed : {1u, 2u, 1234u, 99999u}) {
    SCOPED_TRACE(seed);
    g.ComputerTarget = kNoFish;
    g.RandSeed = seed;
    std::uint32_t s = seed;
    int r;
    do r = Random(s, 21);
    while (r != 8 && r != 15);
    cpu.HookX = 150;
    cpu.HookY = 130;
    cpu.Pose = 2;
    ComputerAnglerStep(g);
    EXPECT_EQ(g.ComputerTarget, r);
    EXPECT_EQ(g.RandSeed, s) << "draws stop at the first acceptable slot";
    EXPECT_EQ(cpu.HookX, 150) << "no move in the tick a target is chosen";
    EXPECT_EQ(cpu.HookY, 130);
    EXPECT_EQ(cpu.Pose, 2);
  }
}

TEST_F(ComputerAngler, IdleWithTheLastFishOnThePlayersHookWaits) {
  Hang(6, 0, 100, 120);
  ASSERT_EQ(g.FishLeft, 0);
  const std::uint32_t before = g.RandSeed;
  ComputerAnglerStep(g);
  EXPECT_EQ(g.ComputerTarget, kNoFish);
  EXPECT_EQ(g.RandSeed, before) << "no draw at all";
}

TEST_F(ComputerAngler, IdleWithTheLastFishFreeTakesIt) {
  Put(20, 100, 150);
  ComputerAnglerStep(g);
  EXPECT_EQ(g.ComputerTarget, 20);
}

TEST_F(ComputerAngler, IdleWithTheLastTwoFishOneOnThePlayersHookTakesTheOther) {
  Hang(0, 0, 100, 120);
  Put(1, 100, 150);
  for (std::uint32_t seed = 1; seed <= 20; ++seed) {
    g.ComputerTarget = kNoFish;
    g.RandSeed = seed;
    ComputerAnglerStep(g);
    EXPECT_EQ(g.ComputerTarget, 1);
  }
}

// A board that breaks the rules (fish counted as in play that are not there)
// must not make the draw loop run for ever.
TEST_F(ComputerAngler, DamagedBoardWithNothingToChooseDoesNotHang) {
  g.FishLeft = 5;  // but every slot is gone
  ComputerAnglerStep(g);
  EXPECT_EQ(g.ComputerTarget, kNoFish);
  Hang(2, 0, 100, 120);
  g.FishLeft = 3;
  ComputerAnglerStep(g);
  EXPECT_EQ(g.ComputerTarget, kNoFish);
}

// ---------------------------------------------------------------- reeling in

TEST_F(ComputerAngler, ReelsItsTargetUpToRowEighty) {
  Hang(4, 1, 150, 86);
  g.ComputerTarget = 4;
  const std::uint32_t before = g.RandSeed;
  const struct {
    int y, pose;
  } want[] = {{84, 2}, {82, 2}, {80, 2}, {80, 0}};  // at row 80 nothing changes, not even the pose
  for (const auto& w : want) {
    cpu.Pose = 0;
    ComputerAnglerStep(g);
    EXPECT_EQ(cpu.HookY, w.y);
    EXPECT_EQ(cpu.HookX, 150);
    EXPECT_EQ(cpu.Pose, w.pose);
  }
  EXPECT_EQ(g.RandSeed, before);
}

// ---------------------------------------------------------------- chasing

TEST_F(ComputerAngler, DepthSettlesWithinOneRowOfTheTarget) {
  struct {
    int hookY, fishY, wantY;
    // One case per line reads as a table.
    // clang-format off
  } cases[] = {
      {140, 150, 142}, {140, 120, 138}, {140, 140, 140},
      {140, 139, 140},  // up to 138, then down again: 139 > 138
      {140, 141, 142},
      {142, 141, 142},
  };
  // clang-format on
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.hookY << " -> " << c.fishY);
    EmptyBoard();
    Put(0, 185, c.fishY);
    g.ComputerTarget = 0;
    cpu.HookY = static_cast<u8>(c.hookY);
    ComputerAnglerStep(g);
    EXPECT_EQ(cpu.HookY, c.wantY);
  }
}

TEST_F(ComputerAngler, SidewaysStepWithTheWrongWayDraw) {
  // Hook at 120; the fish left, right or level with it; the draw of Random(Level + 1)
  // turns the step round when it yields 0.
  struct {
    int fishX;
    int level;
    bool wrongWay;
    int wantX;
    // One case per line reads as a table.
    // clang-format off
  } cases[] = {
      {100, 1, false, 116}, {100, 1, true, 124}, {140, 1, false, 124}, {140, 1, true, 116},
      {100, 9, false, 116}, {100, 9, true, 124}, {140, 9, false, 124}, {140, 9, true, 116},
      {121, 5, false, 124},  // one cell right: steps 4 and overshoots
      {120, 1, false, 120},  {120, 1, true, 120},  // level with it: no sideways move
  };
  // clang-format on
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "fish " << c.fishX << " level " << c.level << " wrong " << c.wrongWay);
    EmptyBoard();
    g.Level = static_cast<u8>(c.level);
    Put(0, c.fishX, 150);
    g.ComputerTarget = 0;
    cpu.HookX = 120;
    cpu.Pose = 2;
    g.RandSeed = c.wrongWay ? SeedDrawing(c.level + 1, 0) : SeedNotDrawing(c.level + 1, 0);
    std::uint32_t s = g.RandSeed;
    Random(s, c.level + 1);
    ComputerAnglerStep(g);
    EXPECT_EQ(cpu.HookX, c.wantX);
    EXPECT_EQ(cpu.Pose, 0);
    EXPECT_EQ(g.RandSeed, s) << "one draw per chasing tick";
  }
}

TEST_F(ComputerAngler, SidewaysMoveStaysStrictlyInsideFortyEightAndTwoHundredSeven) {
  struct {
    int hookX, fishX, wantX;
    // One case per line reads as a table.
    // clang-format off
  } cases[] = {
      {52, 30, 52},    // would reach 48
      {53, 30, 49},
      {50, 30, 50},
      {202, 230, 206},
      {203, 230, 203},  // would reach 207
      {210, 230, 210},  // a hook dragged out stays out
      {30, 100, 30},    // nor does one left of 48: 34 is not above 48
  };
  // clang-format on
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.hookX << " towards " << c.fishX);
    EmptyBoard();
    Put(0, c.fishX, 150);
    g.ComputerTarget = 0;
    cpu.HookX = static_cast<u8>(c.hookX);
    g.RandSeed = SeedNotDrawing(2, 0);
    ComputerAnglerStep(g);
    EXPECT_EQ(cpu.HookX, c.wantX);
  }
}

TEST_F(ComputerAngler, MovesAwayAboutHalfTheTimeAtLevelOneAndRarelyAtNine) {
  for (int level : {1, 9}) {
    int away = 0;
    const int ticks = 4000;
    for (int t = 0; t < ticks; ++t) {
      EmptyBoard();
      g.Level = static_cast<u8>(level);
      Put(0, 60, 150);
      g.ComputerTarget = 0;
      cpu.HookX = 120;
      ComputerAnglerStep(g);  // the seed runs on from tick to tick
      away += cpu.HookX > 120;
    }
    const double share = static_cast<double>(away) / ticks;
    const double expected = 1.0 / (level + 1);
    EXPECT_NEAR(share, expected, 0.03) << "level " << level;
  }
}

TEST_F(ComputerAngler, PlayerHookingTheTargetSendsTheComputerLookingAgain) {
  DeepBand();
  Put(0, 97, 120);  // the target, about to meet the player's hook
  Put(1, 160, 170);
  g.ComputerTarget = 0;
  g.Anglers[0].HookX = 100;
  g.Anglers[0].HookY = 120;
  cpu.HookX = 150;
  cpu.HookY = 130;
  PlayStep(g, sizes);
  ASSERT_EQ(g.Anglers[0].Catch, 0);
  ASSERT_EQ(g.ComputerTarget, kNoFish);

  ComputerAnglerStep(g);  // the next tick: a new target, no move
  EXPECT_EQ(g.ComputerTarget, 1);
  EXPECT_EQ(cpu.HookX, 150);
  EXPECT_EQ(cpu.HookY, 130);
  ComputerAnglerStep(g);  // and from the tick after, the chase
  EXPECT_EQ(cpu.HookY, 132);
}

TEST_F(ComputerAngler, ChasesAFishThatSlippedOffItsHook) {
  Put(5, 100, 150);
  g.Fish[5].State = fsFree;  // slipped away: the target still points at it
  g.ComputerTarget = 5;
  cpu.Catch = kNoFish;
  cpu.HookX = 140;
  cpu.HookY = 100;
  g.RandSeed = SeedNotDrawing(2, 0);
  ComputerAnglerStep(g);
  EXPECT_EQ(cpu.HookY, 102);
  EXPECT_EQ(cpu.HookX, 136);
  EXPECT_EQ(cpu.Pose, 0);
}

}  // namespace

}  // namespace kelpen
