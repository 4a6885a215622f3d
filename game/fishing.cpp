// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// The fishing simulation: one tick of a running level. The player's hook moves,
// the big fish and every fish swim, hooked fish drag their hooks, free hooks
// take the fish they touch, and each angler's fish slips away, is landed or is
// eaten. Coordinates are bytes that wrap; every comparison is made on ints.
#include "game/fishing.h"

#include "game/level_setup.h"
#include "game/random.h"

namespace kelpen {

namespace {
constexpr int kHookStep = 2;
constexpr int kHookMargin = 1;

s8 RandomStep(GameState& g) { return Random(g.RandSeed, 2) == 0 ? s8{2} : s8{-2}; }
}  // namespace

void PlayStep(GameState& G, const FrameSizes& sizes) {
  // 1. The player's hook; each test sees the value the one before left.
  TAngler& player = G.Anglers[0];
  if (player.Up && player.HookY > kSurfaceRow) player.HookY = static_cast<u8>(player.HookY - kHookStep);
  if (player.Down && player.HookY < kLakeBottomRow) player.HookY = static_cast<u8>(player.HookY + kHookStep);
  if (player.Left && player.HookX > kLakeLeft) player.HookX = static_cast<u8>(player.HookX - kHookStep);
  if (player.Right && player.HookX < kLakeRight) player.HookX = static_cast<u8>(player.HookX + kHookStep);

  // 2. The player's pose.
  if (player.Catch < 0)
    player.Pose = 0;
  else
    player.Pose = player.Up ? 2 : 1;

  // 3. The big fish moves first and turns afterwards.
  G.GiantX = static_cast<u8>(G.GiantX + G.GiantDX);
  {
    const int giantWidth = GiantWidthCells(sizes, G.GiantKind, G.GiantFrame);
    if ((G.GiantX <= kLakeLeft && G.GiantDX < 0) || (G.GiantX > kLakeRight - giantWidth && G.GiantDX > 0))
      G.GiantDX = static_cast<s8>(-G.GiantDX);
  }

  // 4. Every fish in play swims; a hooked one drags its hook sideways and hangs at its depth.
  for (TFish& fish : G.Fish) {
    if (fish.State == fsGone) continue;
    fish.X = static_cast<u8>(fish.X + fish.DX);
    if ((fish.X < fish.MinX - fish.DX && fish.DX < 0) || (fish.X > fish.MaxX - fish.DX && fish.DX > 0))
      fish.DX = static_cast<s8>(-fish.DX);
    if (fish.State >= fsHooked) {
      TAngler& holder = G.Anglers[(fish.State - fsHooked) & 1];
      holder.HookX = fish.X;
      fish.Y = holder.HookY;
    }
  }

  // 5. Hooking: a free hook takes the first free fish it touches, the player first.
  for (int a = 0; a < kAnglers; ++a) {
    TAngler& angler = G.Anglers[a];
    if (angler.Catch >= 0) continue;
    for (int i = 0; i < kFishSlots; ++i) {
      TFish& fish = G.Fish[i];
      if (fish.State != fsFree) continue;
      if (fish.X > angler.HookX + kHookMargin) continue;
      if (fish.X + FishWidthCells(sizes, fish.Kind, G.FishFrame) < angler.HookX - kHookMargin) continue;
      if (fish.Y > angler.HookY + kHookMargin) continue;
      if (fish.Y + FishHeightCells(sizes, fish.Kind, G.FishFrame) < angler.HookY - kHookMargin) continue;

      fish.State = static_cast<u8>(fsHooked + a);
      angler.Catch = static_cast<s8>(i);
      fish.MinX = static_cast<u8>(fish.X - 10 + Random(G.RandSeed, fish.Kind + 10));
      fish.MaxX = static_cast<u8>(fish.X + 10 + Random(G.RandSeed, fish.Kind + 10));
      fish.DX = static_cast<s8>(fish.DX * (Random(G.RandSeed, fish.Kind) + 2));
      if (G.Match == msRunning) {
        if (a == 0 && i == G.ComputerTarget) G.ComputerTarget = kNoFish;
        if (a == 1) G.ComputerTarget = static_cast<s8>(i);
      }
      break;
    }
  }

  // 6. Each angler's fish: slips away below the band, is landed at the top, or is eaten.
  for (int a = 0; a < kAnglers; ++a) {
    TAngler& angler = G.Anglers[a];
    if (angler.Catch < 0) continue;
    TFish& fish = G.Fish[angler.Catch];
    const int bandBottom = kSurfaceRow + GiantHeightCells(sizes, G.GiantKind, G.GiantFrame);

    if (fish.Y >= bandBottom && Random(G.RandSeed, 247 - 8 * fish.Kind) == 0) {
      fish.State = fsFree;
      fish.MinX = kLakeLeft;
      fish.MaxX = static_cast<u8>(kLakeRight - FishWidthCells(sizes, fish.Kind, G.FishFrame));
      fish.DX = RandomStep(G);
      angler.Catch = kNoFish;
      continue;
    }

    if (fish.Y <= kLandingRow) {
      angler.Score = static_cast<u16>(angler.Score + 8 * fish.Kind + 8);
      FischWeg(G, sizes, static_cast<u8>(a));
      return;  // a landing ends the tick's step, even for the other angler
    }

    const int giantWidth = GiantWidthCells(sizes, G.GiantKind, G.GiantFrame);
    if (G.GiantX + giantWidth >= fish.X && fish.X + FishWidthCells(sizes, fish.Kind, G.FishFrame) >= G.GiantX &&
        bandBottom >= fish.Y)
      FischWeg(G, sizes, static_cast<u8>(a));
  }
}

void FischWeg(GameState& G, const FrameSizes& sizes, u8 angler) {
  TAngler& holder = G.Anglers[angler & 1];
  if (holder.Catch < 0) return;  // nothing on this hook: nothing leaves play
  if (G.Match == msRunning && holder.Catch == G.ComputerTarget) G.ComputerTarget = kNoFish;
  G.Fish[holder.Catch].State = fsGone;
  holder.Catch = kNoFish;

  if (G.FishLeft > 0) {
    --G.FishLeft;
    return;
  }

  // The level's last fish is gone.
  if (G.Match != msRunning) {
    G.GameScreen = gsResult;
  } else if (G.Anglers[0].Score <= G.Anglers[1].Score) {
    G.GameScreen = gsResult;  // a tie loses
    G.Match = msLost;
  } else if (G.Level < kLastLevel) {
    ++G.Level;
    SpielStarten(G, sizes);
  } else {
    G.Match = msWon;
    G.GameScreen = gsResult;
  }
}

}  // namespace kelpen
