// Level set-up: a fresh board for the current level. Both hooks back at their
// rod tips, both scores zero, a newly drawn big fish and 2 * Level + 3 newly
// placed fish. The random draws happen in a fixed order, so a seed and a level
// always give the same board.
#include <algorithm>

#include "app/form1.h"

namespace {
// Pixel height of a frame; a missing frame counts as 0.
int PixelHeight(const TBitmap* frame) { return frame ? frame->Height() : 0; }
}  // namespace

void TForm1::SpielStarten() {
  // Both anglers: pose 0, hook at the rod tip of pose 0, nothing caught, no points.
  for (int a = 0; a < 2; ++a) {
    TAngler& angler = G.Anglers[a];
    angler.Pose = 0;
    angler.HookX = static_cast<u8>(PoseTable[a][0].RodTipX >> 2);
    angler.HookY = 140;
    angler.Score = 0;
    angler.Catch = kNoFish;
  }

  // The big fish: its kind grows more varied with the level. Sizes come from frame 0.
  G.GiantFrame = 0;
  G.GiantKind = static_cast<u8>(Random(G.Level / 2) % 3);
  const int giantWidth = GiantWidthCells(G.GiantKind, 0);
  G.GiantX = static_cast<u8>(Random(159 - giantWidth) + 48);
  G.GiantDX = Random(2) == 0 ? s8{2} : s8{-2};

  G.ComputerTarget = kNoFish;
  G.FishFrameUp = true;
  G.FishFrame = 0;
  G.RippleFrame = 0;

  // 2 * Level + 3 fish; never more than the table holds, whatever Level says.
  const int lastSlot = std::min(2 * G.Level + 2, kFishSlots - 1);
  G.FishLeft = static_cast<u8>(lastSlot);

  const int giantPixelHeight = PixelHeight(Pics.GiantFrames[G.GiantKind][0].get());
  for (int i = 0; i <= lastSlot; ++i) {
    TFish& fish = G.Fish[i];
    fish.Kind = static_cast<u8>(Random(G.Level + 3) % 5);
    fish.DX = Random(2) == 0 ? s8{2} : s8{-2};
    fish.X = static_cast<u8>(Random(159) + 48);
    // Below the big fish's band, bottom row at most 188: the two pixel heights
    // are added before the one division by 4.
    const int fishPixelHeight = PixelHeight(Pics.FishFrames[fish.Kind][0].get());
    fish.Y = static_cast<u8>(Random(109 - (giantPixelHeight + fishPixelHeight) / 4) + giantPixelHeight / 4 + 80);
    fish.State = fsFree;
    fish.MinX = 48;
    fish.MaxX = static_cast<u8>(207 - FishWidthCells(fish.Kind, 0));
  }
  for (int i = lastSlot + 1; i < kFishSlots; ++i) G.Fish[i].State = fsGone;

  G.GameScreen = gsPlaying;
  AniTimer.Enabled = true;
}
