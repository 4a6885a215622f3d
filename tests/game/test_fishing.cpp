// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// The fishing simulation: the player's hook, the big fish, swimming and
// bouncing, hooking, escape, landing, the big fish eating, and the end of a level.
#include <algorithm>

#include "game/fishing.h"
#include "game/level_setup.h"
#include "tests/game/match_fixture.h"

namespace kelpen {

using namespace match_fixture;

namespace {

class Fishing : public ::testing::Test, public MatchFixture {
 protected:
  Fishing() { EmptyBoard(); }
};

// ---------------------------------------------------------------- the player's hook

struct HookCase {
  const char* name;
  int x, y;
  bool up, down, left, right;
  int wantX, wantY;
};

TEST_F(Fishing, PlayerHookMovesWithinItsBounds) {
  const HookCase cases[] = {
      {"up", 100, 140, true, false, false, false, 100, 138},
      {"up stops at 80", 100, 80, true, false, false, false, 100, 80},
      {"up to 80", 100, 82, true, false, false, false, 100, 80},
      {"down from 188 reaches 190", 100, 188, false, true, false, false, 100, 190},
      {"down stops at 190", 100, 190, false, true, false, false, 100, 190},
      {"up and down inside", 100, 140, true, true, false, false, 100, 140},
      {"up and down at 80 go down", 100, 80, true, true, false, false, 100, 82},
      {"up and down at 190", 100, 190, true, true, false, false, 100, 190},
      {"left", 100, 140, false, false, true, false, 98, 140},
      {"left stops at 48", 48, 140, false, false, true, false, 48, 140},
      {"left from 49", 49, 140, false, false, true, false, 47, 140},
      {"right to 208", 206, 140, false, false, false, true, 208, 140},
      {"right stops at 207", 207, 140, false, false, false, true, 207, 140},
      {"left and right at 49", 49, 140, false, false, true, true, 49, 140},
      {"left and right at 208", 208, 140, false, false, true, true, 208, 140},
      {"left and right at 48 go right", 48, 140, false, false, true, true, 50, 140},
      {"left and right at 30 go right", 30, 140, false, false, true, true, 32, 140},
      {"left and right at 209 go left", 209, 140, false, false, true, true, 207, 140},
      {"dragged left of 48, left does nothing", 30, 140, false, false, true, false, 30, 140},
      {"dragged right of 207, right does nothing", 220, 140, false, false, false, true, 220, 140},
  };
  for (const HookCase& c : cases) {
    SCOPED_TRACE(c.name);
    TAngler& p = g.Anglers[0];
    p.HookX = static_cast<u8>(c.x);
    p.HookY = static_cast<u8>(c.y);
    p.Up = c.up;
    p.Down = c.down;
    p.Left = c.left;
    p.Right = c.right;
    PlayStep(g, sizes);
    EXPECT_EQ(p.HookX, c.wantX);
    EXPECT_EQ(p.HookY, c.wantY);
  }
}

TEST_F(Fishing, ComputerHookIsNotMovedByThePlayersKeys) {
  g.Anglers[1].Up = g.Anglers[1].Left = true;  // never raised in play; even so nothing reads them
  g.Anglers[0].Down = g.Anglers[0].Right = true;
  PlayStep(g, sizes);
  EXPECT_EQ(g.Anglers[1].HookX, 185);
  EXPECT_EQ(g.Anglers[1].HookY, 140);
}

TEST_F(Fishing, PlayerPoseFollowsCatchAndUp) {
  struct {
    bool holding, up;
    int pose;
  } cases[] = {{false, false, 0}, {false, true, 0}, {true, false, 1}, {true, true, 2}};
  for (const auto& c : cases) {
    EmptyBoard();
    if (c.holding) Hang(0, 0, 120, 150);
    g.Anglers[0].Pose = 7;
    g.Anglers[0].Up = c.up;
    PlayStep(g, sizes);
    EXPECT_EQ(g.Anglers[0].Pose, c.pose) << c.holding << c.up;
  }
}

// ---------------------------------------------------------------- the big fish

TEST_F(Fishing, BigFishMovesThenTurnsAtItsBounds) {
  struct {
    int x, dx, frame, frameWidthPx, wantX, wantDX;
    // One case per line reads as a table.
    // clang-format off
  } cases[] = {
      {48, -2, 0, kGiantWidthPx, 46, 2},    // at the left bound: one step beyond, then turns
      {52, -2, 0, kGiantWidthPx, 50, -2},
      {50, -2, 0, kGiantWidthPx, 48, 2},
      {46, 2, 0, kGiantWidthPx, 48, 2},     // turned: swims right again
      {189, 2, 0, kGiantWidthPx, 191, 2},   // 191 = 207 - 16: not beyond
      {190, 2, 0, kGiantWidthPx, 192, -2},  // 192 > 191: turns
      {192, -2, 0, kGiantWidthPx, 190, -2},
      {170, 2, 4, 160, 172, -2},            // frame 4 is 40 cells wide: 172 > 167
      {170, 2, 4, 200, 172, -2},
      {150, 2, 4, 200, 152, 2},             // 50 cells: 152 is not beyond 157
  };
  // clang-format on
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "x " << c.x << " dx " << c.dx << " frame " << c.frame);
    SetGiantFrame(0, c.frame, c.frameWidthPx, kGiantHeightPx);
    g.GiantFrame = static_cast<u8>(c.frame);
    g.GiantX = static_cast<u8>(c.x);
    g.GiantDX = static_cast<s8>(c.dx);
    PlayStep(g, sizes);
    EXPECT_EQ(g.GiantX, c.wantX);
    EXPECT_EQ(g.GiantDX, c.wantDX);
  }
}

TEST_F(Fishing, BigFishPlacedAtTheLeftBoundSwimsBackIn) {
  g.GiantX = 48;
  g.GiantDX = -2;
  const int want[] = {46, 48, 50, 52};
  for (int x : want) {
    PlayStep(g, sizes);
    EXPECT_EQ(g.GiantX, x);
  }
}

// ---------------------------------------------------------------- swimming

TEST_F(Fishing, FishBounceAtTheEndsOfTheirRange) {
  // MaxX = 207 - 6 = 201.
  struct {
    int x, dx, wantX, wantDX;
    // One case per line reads as a table.
    // clang-format off
  } cases[] = {
      {50, -2, 48, 2},    // 48 < 48 + 2: turns
      {52, -2, 50, -2},
      {51, -2, 49, 2},
      {197, 2, 199, 2},   // 199 > 201 - 2 is false
      {198, 2, 200, -2},
      {206, 2, 208, -2},  // placed right of its own range: turns back in
      {30, 2, 32, 2},     // left of its range swimming right: swims on
      {30, -2, 28, 2},
  };
  // clang-format on
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "x " << c.x << " dx " << c.dx);
    EmptyBoard();
    TFish& f = Put(0, c.x, 170, 0, static_cast<s8>(c.dx));
    PlayStep(g, sizes);
    EXPECT_EQ(f.X, c.wantX);
    EXPECT_EQ(f.DX, c.wantDX);
  }
}

TEST_F(Fishing, FreeFishLeftOfItsRangeTurnsOnlyAtTheRightEnd) {
  TFish& f = Put(0, 20, 170, 0, 2);
  int turnedAt = -1;
  for (int t = 0; t < 120 && turnedAt < 0; ++t) {
    PlayStep(g, sizes);
    if (f.DX < 0) turnedAt = f.X;
  }
  EXPECT_EQ(turnedAt, 200);
}

TEST_F(Fishing, HookedFishDragsItsHookAndTakesItsDepth) {
  TFish& mine = Hang(0, 0, 120, 150, 0, 6);
  g.Anglers[0].HookY = 160;  // the hook was moved since; the fish follows it
  TFish& theirs = Hang(1, 1, 150, 110, 0, -6);
  PlayStep(g, sizes);
  EXPECT_EQ(mine.X, 126);
  EXPECT_EQ(mine.Y, 160);
  EXPECT_EQ(g.Anglers[0].HookX, 126);
  EXPECT_EQ(theirs.X, 144);
  EXPECT_EQ(theirs.Y, 110);
  EXPECT_EQ(g.Anglers[1].HookX, 144);
}

// ---------------------------------------------------------------- hooking

// The player's hook at (100, 120); a kind-0 fish 6 x 3 cells, swimming right by 2.
// The box is tested where the fish stands after it swam.
TEST_F(Fishing, HookTakesAFishWithinOneCellOfItsBox) {
  struct {
    const char* name;
    int x, y;  // after swimming
    bool hooked;
    // One case per line reads as a table.
    // clang-format off
  } cases[] = {
      {"left edge one right of the hook", 101, 120, true},
      {"left edge two right of the hook", 102, 120, false},
      {"right edge one left of the hook", 93, 120, true},
      {"right edge two left of the hook", 92, 120, false},
      {"top row one below the hook", 98, 121, true},
      {"top row two below the hook", 98, 122, false},
      {"bottom row one above the hook", 98, 116, true},
      {"bottom row two above the hook", 98, 115, false},
  };
  // clang-format on
  DeepBand();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EmptyBoard();
    g.Anglers[0].HookX = 100;
    g.Anglers[0].HookY = 120;
    TFish& f = Put(3, c.x - 2, c.y, 0, 2);
    PlayStep(g, sizes);
    EXPECT_EQ(f.State, c.hooked ? fsHooked : fsFree);
    EXPECT_EQ(g.Anglers[0].Catch, c.hooked ? 3 : kNoFish);
    EXPECT_EQ(f.X, c.x) << "a fish hooked this tick is moved onto the hook only next tick";
  }
}

TEST_F(Fishing, HookingMeasuresTheCurrentUnmirroredFrame) {
  // Frame 2 of kind 1 is 10 x 5 cells; frame 0 stays 6 x 3, the mirrored frames 100 x 100.
  SetFishFrame(1, 2, 40, 20);
  DeepBand();
  struct {
    int x, y;
    s8 dx;
    bool hooked;
    // One case per line reads as a table.
    // clang-format off
  } cases[] = {
      {89, 120, 2, true},    // right edge 99 with the 10-cell frame (6 cells would end at 95)
      {88, 120, 2, false},
      {97, 114, 2, true},    // bottom row 119 with the 5-row frame
      {97, 113, 2, false},
      {89, 120, -2, true},   // swimming left (the mirrored picture is drawn): same box
      {88, 120, -2, false},
  };
  // clang-format on
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " dx " << int{c.dx});
    EmptyBoard();
    g.FishFrame = 2;
    g.Anglers[0].HookX = 100;
    g.Anglers[0].HookY = 120;
    TFish& f = Put(0, c.x - c.dx, c.y, 1, c.dx);
    PlayStep(g, sizes);
    EXPECT_EQ(f.State == fsHooked, c.hooked);
  }
}

TEST_F(Fishing, HookingRedrawsTheFishsRangeAndSpeed) {
  DeepBand();
  for (u8 kind = 0; kind < 5; ++kind) {
    for (std::uint32_t seed : {3u, 4242u, 777777u}) {
      SCOPED_TRACE(testing::Message() << "kind " << int{kind} << " seed " << seed);
      EmptyBoard();
      g.RandSeed = seed;
      g.Anglers[0].HookX = 100;
      g.Anglers[0].HookY = 120;
      TFish& f = Put(0, 98, 120, kind, -2);
      PlayStep(g, sizes);
      std::uint32_t s = seed;
      const int minX = 96 - 10 + Random(s, kind + 10);
      const int maxX = 96 + 10 + Random(s, kind + 10);
      const int dx = -2 * (Random(s, kind) + 2);
      EXPECT_EQ(f.MinX, minX);
      EXPECT_EQ(f.MaxX, maxX);
      EXPECT_EQ(f.DX, dx);
      EXPECT_EQ(g.RandSeed, s) << "three draws, no more";
    }
  }
}

TEST_F(Fishing, FishHookedAtFortySevenSwimsLeftOfTheBoundWithItsHook) {
  bool hookLeftOfBound = false;
  for (std::uint32_t seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE(seed);
    EmptyBoard();
    g.RandSeed = seed * 7919u;
    g.GiantX = 180;
    g.Anglers[0].HookX = 48;
    g.Anglers[0].HookY = 150;
    const u8 kind = static_cast<u8>(seed % 5);
    TFish& f = Put(0, 49, 150, kind, -2);  // swims to 47 and is hooked there
    PlayStep(g, sizes);
    ASSERT_EQ(f.State, fsHooked);
    ASSERT_EQ(f.X, 47);
    EXPECT_GE(f.MinX, 37);
    EXPECT_LE(f.MinX, 46 + kind);
    for (int t = 0; t < 30 && g.Anglers[0].Catch == 0; ++t) {
      PlayStep(g, sizes);
      EXPECT_GE(f.X + 10, f.MinX) << "stays near its new range";
      if (g.Anglers[0].Catch != 0) break;  // slipped away
      EXPECT_EQ(g.Anglers[0].HookX, f.X);
      if (g.Anglers[0].HookX < 48) hookLeftOfBound = true;
    }
  }
  EXPECT_TRUE(hookLeftOfBound);
}

TEST_F(Fishing, BothHooksOnOneFishThePlayerWins) {
  DeepBand();
  g.Anglers[0].HookX = g.Anglers[1].HookX = 100;
  g.Anglers[0].HookY = g.Anglers[1].HookY = 120;
  g.ComputerTarget = 2;
  TFish& f = Put(2, 97, 120);
  PlayStep(g, sizes);
  EXPECT_EQ(f.State, fsHooked);
  EXPECT_EQ(g.Anglers[0].Catch, 2);
  EXPECT_EQ(g.Anglers[1].Catch, kNoFish);
  EXPECT_EQ(g.ComputerTarget, kNoFish) << "the player took the computer's target";
}

TEST_F(Fishing, EachHookTakesOnlyTheFirstFishItTouches) {
  DeepBand();
  g.Anglers[0].HookX = 100;
  g.Anglers[0].HookY = 120;
  Put(4, 96, 120);
  Put(9, 97, 119);
  PlayStep(g, sizes);
  EXPECT_EQ(g.Anglers[0].Catch, 4);
  EXPECT_EQ(g.Fish[9].State, fsFree);
}

TEST_F(Fishing, ComputerHookingAnyFishMakesItTheTarget) {
  DeepBand();
  g.Anglers[1].HookX = 150;
  g.Anglers[1].HookY = 130;
  g.ComputerTarget = 0;
  Put(0, 60, 170);
  Put(5, 147, 130);
  PlayStep(g, sizes);
  EXPECT_EQ(g.Anglers[1].Catch, 5);
  EXPECT_EQ(g.Fish[5].State, fsHooked + 1);
  EXPECT_EQ(g.ComputerTarget, 5);
}

TEST_F(Fishing, PlayerHookingAnotherFishLeavesTheTarget) {
  DeepBand();
  g.Anglers[0].HookX = 100;
  g.Anglers[0].HookY = 120;
  g.ComputerTarget = 0;
  Put(0, 60, 170);
  Put(1, 97, 120);
  PlayStep(g, sizes);
  EXPECT_EQ(g.Anglers[0].Catch, 1);
  EXPECT_EQ(g.ComputerTarget, 0);
}

// ---------------------------------------------------------------- escape

TEST_F(Fishing, HookedFishSlipsAwayOnlyBelowTheBand) {
  // Band bottom row is 90. A fish above it makes no draw at all.
  for (int kind = 0; kind < 5; ++kind) {
    for (int y : {82, 86, 89}) {
      EmptyBoard();
      g.GiantX = 180;
      Hang(0, 0, 100, y, static_cast<u8>(kind), 2);
      g.RandSeed = SeedDrawing(247 - 8 * kind, 0);
      const std::uint32_t before = g.RandSeed;
      PlayStep(g, sizes);
      EXPECT_EQ(g.Anglers[0].Catch, 0) << "kind " << kind << " y " << y;
      EXPECT_EQ(g.RandSeed, before) << "no escape draw above the band";
    }
  }
}

TEST_F(Fishing, EscapeFreesTheFishWhereItIs) {
  // The current fish frame, 1, is 10 cells wide: the fish's new range ends at 197.
  for (int kind = 0; kind < 5; ++kind) SetFishFrame(kind, 1, 40, kFishHeightPx);
  for (int kind = 0; kind < 5; ++kind) {
    for (int y : {kBandBottom, 150}) {
      SCOPED_TRACE(testing::Message() << "kind " << kind << " y " << y);
      EmptyBoard();
      g.FishFrame = 1;
      Hang(1, 1, 120, y, static_cast<u8>(kind), 8);
      g.ComputerTarget = 1;
      // State 16 draws 0 from any n up to 247, and the state after it draws 1 from 2.
      g.RandSeed = SeedBefore(16);
      std::uint32_t draws = g.RandSeed;
      ASSERT_EQ(Random(draws, 247 - 8 * kind), 0);
      ASSERT_EQ(Random(draws, 2), 1);
      PlayStep(g, sizes);
      const TFish& f = g.Fish[1];
      EXPECT_EQ(f.State, fsFree);
      EXPECT_EQ(g.Anglers[1].Catch, kNoFish);
      EXPECT_EQ(f.X, 128);
      EXPECT_EQ(f.Y, y);
      EXPECT_EQ(f.MinX, 48);
      EXPECT_EQ(f.MaxX, 197);
      EXPECT_EQ(f.DX, -2);
      EXPECT_EQ(g.ComputerTarget, 1) << "the computer chases its lost fish again";
      EXPECT_EQ(g.FishLeft, 0);
    }
  }
}

TEST_F(Fishing, NoEscapeWhenTheDrawIsNotZero) {
  Hang(0, 0, 120, 150, 2, 4);
  g.RandSeed = SeedNotDrawing(247 - 16, 0);
  PlayStep(g, sizes);
  EXPECT_EQ(g.Anglers[0].Catch, 0);
  EXPECT_EQ(g.Fish[0].State, fsHooked);
}

// ---------------------------------------------------------------- landing

TEST_F(Fishing, LandingScoresByKind) {
  for (int kind = 0; kind < 5; ++kind) {
    for (int a = 0; a < 2; ++a) {
      for (int y : {80, 81}) {
        SCOPED_TRACE(testing::Message() << "kind " << kind << " angler " << a << " y " << y);
        EmptyBoard();
        g.GiantX = 180;  // far from the fish
        Put(7, 60, 170);
        Hang(2, a, 100, y, static_cast<u8>(kind), 2);
        g.Anglers[a].Score = 1000;
        PlayStep(g, sizes);
        EXPECT_EQ(g.Anglers[a].Score, 1000 + 8 * kind + 8);
        EXPECT_EQ(g.Anglers[1 - a].Score, 0);
        EXPECT_EQ(g.Fish[2].State, fsGone);
        EXPECT_EQ(g.Anglers[a].Catch, kNoFish);
        EXPECT_EQ(g.FishLeft, 0);
      }
    }
  }
}

TEST_F(Fishing, FishBelowRowEightyOneIsNotLanded) {
  g.GiantX = 180;
  Hang(0, 0, 100, 82, 0, 2);
  PlayStep(g, sizes);
  EXPECT_EQ(g.Anglers[0].Catch, 0);
  EXPECT_EQ(g.Anglers[0].Score, 0);
}

TEST_F(Fishing, ScoreWrapsPastTheTopOfSixteenBits) {
  g.GiantX = 180;
  Put(7, 60, 170);
  Hang(0, 0, 100, 80, 4, 2);
  g.Anglers[0].Score = 65530;
  PlayStep(g, sizes);
  EXPECT_EQ(g.Anglers[0].Score, 34);
}

TEST_F(Fishing, LandingEndsTheStepForTheOtherAngler) {
  g.GiantX = 100;
  Put(7, 60, 170);
  Hang(0, 0, 150, 80, 1, 2);  // landed
  Hang(1, 1, 104, 81, 0, 2);  // would be landed too, and lies inside the big fish
  g.ComputerTarget = 1;
  PlayStep(g, sizes);
  EXPECT_EQ(g.Anglers[0].Score, 16);
  EXPECT_EQ(g.Anglers[1].Catch, 1);
  EXPECT_EQ(g.Fish[1].State, fsHooked + 1);
  EXPECT_EQ(g.Anglers[1].Score, 0);
  EXPECT_EQ(g.FishLeft, 1);
}

// ---------------------------------------------------------------- eaten

// The big fish at GiantX 100 (16 x 10 cells, band to row 90), not moving this
// tick's test because GiantDX moves it first: it is placed at 98 swimming right.
TEST_F(Fishing, BigFishEatsOnlyInsideItsBox) {
  struct {
    const char* name;
    int x, y;  // of the fish after it swam
    bool eaten;
  } cases[] = {
      {"inside", 105, 85, true},
      {"fish's right edge on the big fish's left edge", 94, 85, true},
      {"fish's right edge one left of it", 93, 85, false},
      {"fish's left edge on the big fish's right edge", 116, 85, true},
      {"fish's left edge one right of it", 117, 85, false},
      {"on the band's lower edge", 105, 90, true},
      {"one row below the band", 105, 91, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EmptyBoard();
    g.GiantX = 98;
    g.GiantDX = 2;
    Put(7, 60, 170);
    Hang(0, 0, c.x - 2, c.y, 3, 2);
    g.RandSeed = SeedNotDrawing(247 - 24, 0);  // a fish on the band's edge does not slip away
    PlayStep(g, sizes);
    ASSERT_EQ(g.GiantX, 100);
    EXPECT_EQ(g.Fish[0].State, c.eaten ? fsGone : fsHooked);
    EXPECT_EQ(g.Anglers[0].Catch, c.eaten ? kNoFish : 0);
    EXPECT_EQ(g.Anglers[0].Score, 0) << "no points for an eaten fish";
  }
}

TEST_F(Fishing, EatenFishLetsTheOtherAnglerGoOn) {
  g.GiantX = 98;
  Put(7, 60, 170);
  Hang(0, 0, 102, 85, 0, 2);  // eaten
  Hang(1, 1, 150, 80, 2, 2);  // landed in the same tick
  g.ComputerTarget = 1;
  PlayStep(g, sizes);
  EXPECT_EQ(g.Fish[0].State, fsGone);
  EXPECT_EQ(g.Fish[1].State, fsGone);
  EXPECT_EQ(g.Anglers[1].Score, 24);
  EXPECT_EQ(g.ComputerTarget, kNoFish);
  EXPECT_EQ(g.FishLeft, 0);
}

TEST_F(Fishing, EatingMeasuresTheBigFishsCurrentFrame) {
  SetGiantFrame(0, 3, 120, 60);  // frame 3: 30 x 15 cells, band to row 95
  g.GiantFrame = 3;
  g.GiantX = 98;
  Put(7, 60, 170);
  Hang(0, 0, 124, 94, 0, 2);  // x 126 lies within 100 .. 130, row 94 within the band
  g.RandSeed = SeedNotDrawing(247, 0);
  PlayStep(g, sizes);
  EXPECT_EQ(g.Fish[0].State, fsGone);
}

// ---------------------------------------------------------------- end of a level

struct LevelEndCase {
  const char* name;
  int level;
  int playerBefore, computerBefore;  // scores before the last fish is landed by the player (kind 0: +8)
  int wantLevel;
  u8 wantMatch, wantScreen;
};

TEST_F(Fishing, LastFishEndsTheLevel) {
  const LevelEndCase cases[] = {
      {"player ahead", 1, 10, 17, 2, msRunning, gsPlaying},
      {"tied loses", 1, 10, 18, 1, msLost, gsResult},
      {"behind loses", 4, 0, 50, 4, msLost, gsResult},
      {"player ahead in level 8", 8, 40, 20, 9, msRunning, gsPlaying},
      {"level 9 won", 9, 100, 20, 9, msWon, gsResult},
      {"level 9 tied loses", 9, 12, 20, 9, msLost, gsResult},
      {"scores compare unsigned", 3, 65000, 200, 4, msRunning, gsPlaying},
  };
  for (const LevelEndCase& c : cases) {
    SCOPED_TRACE(c.name);
    EmptyBoard();
    g.Window.AnimationClock = true;
    g.Level = static_cast<u8>(c.level);
    g.GiantX = 180;
    Hang(0, 0, 100, 80, 0, 2);
    g.Anglers[0].Score = static_cast<u16>(c.playerBefore);
    g.Anglers[1].Score = static_cast<u16>(c.computerBefore);
    PlayStep(g, sizes);
    EXPECT_EQ(g.Level, c.wantLevel);
    EXPECT_EQ(g.Match, c.wantMatch);
    EXPECT_EQ(g.GameScreen, c.wantScreen);
    EXPECT_TRUE(g.Window.AnimationClock) << "the clock keeps running on the result screen";
    if (c.wantMatch == msRunning) {
      EXPECT_EQ(g.FishLeft, 2 * c.wantLevel + 2) << "the next level is laid out at once";
      EXPECT_EQ(g.Anglers[0].Score, 0);
      EXPECT_EQ(g.Anglers[1].Score, 0);
    } else {
      EXPECT_EQ(g.FishLeft, 0);
      EXPECT_EQ(g.Anglers[0].Score, c.playerBefore + 8);
    }
  }
}

TEST_F(Fishing, NewLevelFromAnEatenFishIsTheBoardOfThatTick) {
  // The level's last fish is eaten on the player's hook, the player ahead: the
  // next level is laid out inside the step, and nothing of the step after it
  // (the computer's catch step) changes or draws anything.
  g.Level = 2;
  g.GiantX = 98;
  Hang(0, 0, 102, 85, 0, 2);
  g.Anglers[0].Score = 50;
  g.Anglers[1].Score = 10;
  g.RandSeed = 0xC0FFEEu;

  MatchFixture reference;
  reference.g = g;
  reference.g.Level = 3;
  SpielStarten(reference.g, reference.sizes);

  PlayStep(g, sizes);
  EXPECT_EQ(g.Level, 3);
  EXPECT_EQ(g.RandSeed, reference.g.RandSeed);
  EXPECT_EQ(g.FishLeft, reference.g.FishLeft);
  EXPECT_EQ(g.GiantX, reference.g.GiantX);
  EXPECT_EQ(g.GiantDX, reference.g.GiantDX);
  EXPECT_EQ(g.ComputerTarget, kNoFish);
  for (int a = 0; a < 2; ++a) {
    EXPECT_EQ(g.Anglers[a].Catch, kNoFish);
    EXPECT_EQ(g.Anglers[a].Score, 0);
    EXPECT_EQ(g.Anglers[a].HookX, reference.g.Anglers[a].HookX);
    EXPECT_EQ(g.Anglers[a].HookY, 140);
  }
  for (int i = 0; i < kFishSlots; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(g.Fish[i].State, reference.g.Fish[i].State);
    EXPECT_EQ(g.Fish[i].X, reference.g.Fish[i].X);
    EXPECT_EQ(g.Fish[i].Y, reference.g.Fish[i].Y);
    EXPECT_EQ(g.Fish[i].DX, reference.g.Fish[i].DX);
  }
}

TEST_F(Fishing, LevelGoesOnWhileFishAreLeft) {
  g.GiantX = 180;
  Put(3, 60, 170);
  Put(4, 60, 180);
  Hang(0, 0, 100, 80, 0, 2);
  ASSERT_EQ(g.FishLeft, 2);
  PlayStep(g, sizes);
  EXPECT_EQ(g.FishLeft, 1);
  EXPECT_EQ(g.Match, msRunning);
  EXPECT_EQ(CountInPlay(), 2);
}

TEST_F(Fishing, FischWegOutsideARunningMatchOnlyShowsTheResult) {
  g.Match = msLost;
  g.GameScreen = gsPlaying;
  Hang(0, 1, 100, 120);
  g.ComputerTarget = 0;
  g.Anglers[0].Score = 99;
  FischWeg(g, sizes, 1);
  EXPECT_EQ(g.GameScreen, gsResult);
  EXPECT_EQ(g.Match, msLost);
  EXPECT_EQ(g.Fish[0].State, fsGone);
  EXPECT_EQ(g.ComputerTarget, 0) << "the target is left alone once the match is over";
}

TEST_F(Fishing, FischWegWithAnEmptyHookChangesNothing) {
  Put(0, 60, 170);
  FischWeg(g, sizes, 0);
  EXPECT_EQ(g.FishLeft, 0);
  EXPECT_EQ(g.Fish[0].State, fsFree);
  EXPECT_EQ(g.Match, msRunning);
}

}  // namespace

}  // namespace kelpen
