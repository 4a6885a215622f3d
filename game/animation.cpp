// The animation clock, every 120 ms while a match is set up: the big fish's
// frame and the small fishes' frame swing back and forth, the ripples cycle.
// While a confirmation dialog is open everything stands still.
#include "app/form1.h"

namespace {
// One back-and-forth step between 0 and top; at 0 the direction always turns upward.
void Swing(u8& frame, bool& up, u8 top) {
  if (frame == top) up = false;
  if (!up && frame == 0) up = true;
  frame = up ? static_cast<u8>(frame + 1) : static_cast<u8>(frame - 1);
}
}  // namespace

void TForm1::AniTimerTimer() {
  if (G.Dialog != dlgNone) return;
  Swing(G.GiantFrame, G.GiantFrameUp, 5);
  Swing(G.FishFrame, G.FishFrameUp, 2);
  G.RippleFrame = G.RippleFrame < 2 ? static_cast<u8>(G.RippleFrame + 1) : u8{0};
}
