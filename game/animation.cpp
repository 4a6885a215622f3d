// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// The animation clock, every 120 ms while a match is set up: the big fish's
// frame and the small fishes' frame swing back and forth, the ripples cycle.
// While a confirmation dialog is open everything stands still.
#include "game/animation.h"

namespace kelpen {

namespace {
// One back-and-forth step between 0 and top; at 0 the direction always turns upward.
void Swing(u8& frame, bool& up, u8 top) {
  if (frame == top) up = false;
  if (!up && frame == 0) up = true;
  frame = up ? static_cast<u8>(frame + 1) : static_cast<u8>(frame - 1);
}
}  // namespace

void AnimationStep(GameState& G) {
  if (G.Dialog != dlgNone) return;
  Swing(G.GiantFrame, G.GiantFrameUp, kGiantFrames - 1);
  Swing(G.FishFrame, G.FishFrameUp, kFishFrames - 1);
  G.RippleFrame = G.RippleFrame < kRippleFrames - 1 ? static_cast<u8>(G.RippleFrame + 1) : u8{0};
}

}  // namespace kelpen
