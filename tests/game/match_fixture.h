// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
#pragma once
// A running match without start-up: the game state is set directly, and the
// fish and big-fish frames have chosen sizes, so that every box test knows its
// numbers.
//
// Default frame sizes:
//   small fish, every kind, frames 0..2: 24 x 12 px = 6 x 3 cells
//   big fish, every kind, frames 0..5:   64 x 40 px = 16 x 10 cells (band bottom row 90)
//   mirrored frames (fish 3..5, big fish 6..11): 120 x 120 px, a size no rule may see.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "game/frame_sizes.h"
#include "game/game_state.h"
#include "game/random.h"

namespace kelpen {

namespace match_fixture {

constexpr int kFishWidthPx = 24, kFishHeightPx = 12;
constexpr int kFishW = kFishWidthPx / 4, kFishH = kFishHeightPx / 4;
constexpr int kGiantWidthPx = 64, kGiantHeightPx = 40;
constexpr int kGiantW = kGiantWidthPx / 4, kGiantH = kGiantHeightPx / 4;
constexpr int kBandBottom = 80 + kGiantH;
constexpr int kMirroredPx = 120;

// The seed before `state`: the generator run one step backwards. A draw first
// advances the seed, so a test that wants a draw from a given state starts here.
inline std::uint32_t SeedBefore(std::uint32_t state) {
  // The multiplier is odd, so it has an inverse modulo 2^32 (Newton's iteration
  // doubles the correct low bits each round: 3, 6, 12, 24, 48).
  constexpr std::uint32_t kMultiplier = 134775813u;
  std::uint32_t inverse = kMultiplier;
  for (int i = 0; i < 4; ++i) inverse *= 2u - kMultiplier * inverse;
  return (state - 1u) * inverse;
}

// A seed whose next draw of Random(n) yields `value` (0 <= value < n): the
// smallest state whose top 32 bits of state * n are `value`.
inline std::uint32_t SeedDrawing(int n, int value) {
  const std::uint64_t state =
      ((std::uint64_t{static_cast<std::uint32_t>(value)} << 32) + static_cast<std::uint32_t>(n) - 1) /
      static_cast<std::uint32_t>(n);
  return SeedBefore(static_cast<std::uint32_t>(state));
}

// A seed whose next draw of Random(n) yields anything but `value` (n >= 2).
inline std::uint32_t SeedNotDrawing(int n, int value) { return SeedDrawing(n, value == 0 ? 1 : 0); }

// Fish frames 0..2 of every kind 24 x 12 px, big-fish frames 0..5 64 x 40 px,
// the mirrored frames 120 x 120 px.
inline FrameSizes TestFrameSizes() {
  FrameSizes s;
  for (int k = 0; k < kFishKinds; ++k)
    for (int f = 0; f < 2 * kFishFrames; ++f)
      s.fish[k][f] = f < kFishFrames ? FrameSize{kFishWidthPx, kFishHeightPx} : FrameSize{kMirroredPx, kMirroredPx};
  for (int k = 0; k < kGiantKinds; ++k)
    for (int f = 0; f < 2 * kGiantFrames; ++f)
      s.giant[k][f] = f < kGiantFrames ? FrameSize{kGiantWidthPx, kGiantHeightPx} : FrameSize{kMirroredPx, kMirroredPx};
  return s;
}

inline int CountInPlay(const GameState& g) {
  int n = 0;
  for (const TFish& f : g.Fish) n += f.State != fsGone;
  return n;
}

// The invariants that hold between ticks; returns a description of the first
// broken one. Before the first level is set up the fish table is still all
// zero, and catches and fish states are not compared.
inline std::string BrokenInvariant(const GameState& g, bool boardSetUp) {
  for (int a = 0; a < 2 && boardSetUp; ++a) {
    const s8 c = g.Anglers[a].Catch;
    if (c != kNoFish && (c < 0 || c >= kFishSlots)) return "catch out of range";
    for (int i = 0; i < kFishSlots; ++i) {
      const bool hooked = g.Fish[i].State == fsHooked + a;
      if (hooked != (c == i)) return "catch and fish state disagree, angler " + std::to_string(a);
    }
  }
  for (const TFish& f : g.Fish)
    if (f.State > fsHooked + 1) return "bad fish state";
  switch (g.GameScreen) {
    case gsPlaying:
      if (g.Match != msRunning) return "play screen without a running match";
      break;
    case gsResult:
      if (g.Match != msLost && g.Match != msWon) return "result screen without a result";
      break;
    default:
      if (g.Match != msIdle) return "match state off the match screens";
      if (g.Level != 1) return "level not 1 off the match screens";
      break;
  }
  if (g.Match == msRunning) {
    if (CountInPlay(g) != g.FishLeft + 1) return "fish in play is not FishLeft + 1";
    if (g.Level < 1 || g.Level > kLastLevel) return "level out of range";
    const s8 t = g.ComputerTarget;
    if (t != kNoFish) {
      if (t < 0 || t >= kFishSlots) return "target out of range";
      const u8 s = g.Fish[t].State;
      if (s != fsFree && !(s == fsHooked + 1 && g.Anglers[1].Catch == t))
        return "target neither free nor on the computer's hook";
    }
  }
  return {};
}

class MatchFixture {
 public:
  GameState g;
  FrameSizes sizes = TestFrameSizes();

  MatchFixture() {
    g.Level = 1;
    g.Match = msRunning;
    g.GameScreen = gsPlaying;
    g.Dialog = dlgNone;
    g.RandSeed = 1;
  }

  void SetFishFrame(int kind, int frame, int w, int h) { sizes.fish[kind][frame] = {w, h}; }
  void SetGiantFrame(int kind, int frame, int w, int h) { sizes.giant[kind][frame] = {w, h}; }

  // A running level with no fish in play: hooks at the rod tips, no catches, no
  // target, the big fish at the left bound swimming right, frames 0.
  void EmptyBoard() {
    g.Match = msRunning;
    g.GameScreen = gsPlaying;
    for (TFish& f : g.Fish) f = TFish{0, 0, fsGone, 48, 201, 0, 2};
    g.FishLeft = 0;
    g.Anglers[0].HookX = 76;
    g.Anglers[1].HookX = 185;
    for (TAngler& a : g.Anglers) {
      a.HookY = 140;
      a.Pose = 0;
      a.Score = 0;
      a.Catch = kNoFish;
      a.Up = a.Down = a.Left = a.Right = false;
    }
    g.ComputerTarget = kNoFish;
    g.GiantKind = 0;
    g.GiantX = 48;
    g.GiantDX = 2;
    g.GiantFrame = 0;
    g.FishFrame = 0;
  }

  // Makes every frame of the big fish reach down to row 200, so that no hooked
  // fish is ever below its band: no escape draws, for tests that count draws.
  // The big fish stays 16 cells wide; keep fish right of it.
  void DeepBand() {
    for (int k = 0; k < 3; ++k)
      for (int f = 0; f < kGiantFrames; ++f) SetGiantFrame(k, f, kGiantWidthPx, 480);
  }

  // Puts a free fish into a slot (MinX 48, MaxX 207 - width of frame 0) and
  // counts it in FishLeft. x is where it stands before the tick's swim step.
  TFish& Put(int slot, int x, int y, u8 kind = 0, s8 dx = 2) {
    TFish& f = g.Fish[slot];
    const bool wasGone = f.State == fsGone;
    f.X = static_cast<u8>(x);
    f.Y = static_cast<u8>(y);
    f.Kind = kind;
    f.DX = dx;
    f.State = fsFree;
    f.MinX = 48;
    f.MaxX = static_cast<u8>(207 - FishWidthCells(sizes, kind, 0));
    if (wasGone) g.FishLeft = static_cast<u8>(CountInPlay() - 1);
    return f;
  }

  // Puts a fish on angler a's hook; the hook stands at (x, y).
  TFish& Hang(int slot, int a, int x, int y, u8 kind = 0, s8 dx = 4) {
    TFish& f = Put(slot, x, y, kind, dx);
    f.State = static_cast<u8>(fsHooked + a);
    f.MinX = 30;
    f.MaxX = 230;
    g.Anglers[a].Catch = static_cast<s8>(slot);
    g.Anglers[a].HookX = static_cast<u8>(x);
    g.Anglers[a].HookY = static_cast<u8>(y);
    return f;
  }

  int CountInPlay() const { return match_fixture::CountInPlay(g); }
  std::string BrokenInvariant(bool boardSetUp = true) const { return match_fixture::BrokenInvariant(g, boardSetUp); }
};

}  // namespace match_fixture

}  // namespace kelpen
