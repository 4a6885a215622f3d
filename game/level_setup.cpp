// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// Level set-up: a fresh board for the current level. Both hooks back at their
// rod tips, both scores zero, a newly drawn big fish and 2 * Level + 3 newly
// placed fish. The random draws happen in a fixed order, so a seed and a level
// always give the same board.
#include "game/level_setup.h"

#include <algorithm>

#include "game/random.h"

namespace kelpen {

void SpielStarten(GameState& G, const FrameSizes& sizes) {
  // Both anglers: pose 0, hook at the rod tip of pose 0, nothing caught, no points.
  for (int a = 0; a < kAnglers; ++a) {
    TAngler& angler = G.Anglers[a];
    angler.Pose = 0;
    angler.HookX = static_cast<u8>(PoseTable[a][0].RodTipX / kCellPixels);
    angler.HookY = kHookStartRow;
    angler.Score = 0;
    angler.Catch = kNoFish;
  }

  // The big fish: its kind grows more varied with the level. Sizes come from frame 0.
  G.GiantFrame = 0;
  G.GiantKind = static_cast<u8>(Random(G.RandSeed, G.Level / 2) % kGiantKinds);
  const int giantWidth = GiantWidthCells(sizes, G.GiantKind, 0);
  G.GiantX = static_cast<u8>(Random(G.RandSeed, kLakeRight - kLakeLeft - giantWidth) + kLakeLeft);
  G.GiantDX = Random(G.RandSeed, 2) == 0 ? s8{2} : s8{-2};

  G.ComputerTarget = kNoFish;
  G.FishFrameUp = true;
  G.FishFrame = 0;
  G.RippleFrame = 0;

  // 2 * Level + 3 fish; never more than the table holds, whatever Level says.
  const int lastSlot = std::min(2 * G.Level + 2, kFishSlots - 1);
  G.FishLeft = static_cast<u8>(lastSlot);

  const int giantPixelHeight = GiantFrameSize(sizes, G.GiantKind, 0).height;
  for (int i = 0; i <= lastSlot; ++i) {
    TFish& fish = G.Fish[i];
    fish.Kind = static_cast<u8>(Random(G.RandSeed, G.Level + 3) % kFishKinds);
    fish.DX = Random(G.RandSeed, 2) == 0 ? s8{2} : s8{-2};
    fish.X = static_cast<u8>(Random(G.RandSeed, kLakeRight - kLakeLeft) + kLakeLeft);
    // Below the big fish's band, bottom row above the lake's bottom: the two
    // pixel heights are added before the one division into cells.
    const int fishPixelHeight = FishFrameSize(sizes, fish.Kind, 0).height;
    fish.Y = static_cast<u8>(
        Random(G.RandSeed, kLakeBottomRow - kSurfaceRow - (giantPixelHeight + fishPixelHeight) / kCellPixels) +
        giantPixelHeight / kCellPixels + kSurfaceRow);
    fish.State = fsFree;
    fish.MinX = kLakeLeft;
    fish.MaxX = static_cast<u8>(kLakeRight - FishWidthCells(sizes, fish.Kind, 0));
  }
  for (int i = lastSlot + 1; i < kFishSlots; ++i) G.Fish[i].State = fsGone;

  G.GameScreen = gsPlaying;
  G.Window.AnimationClock = true;
}

}  // namespace kelpen
