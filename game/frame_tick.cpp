// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// The heartbeat's rules: what one tick of gathered input does to the game.
#include "game/frame_tick.h"

#include "game/computer_angler.h"
#include "game/screen_flow.h"

namespace kelpen {

void FrameTick(GameState& G, const FrameSizes& sizes) {
  if (G.Dialog != dlgNone) {
    DialogStep(G);
  } else {
    if (G.Match == msRunning) ComputerAnglerStep(G);
    EscapePoll(G);
    ScreenStep(G, sizes);
  }
  TAngler& player = G.Anglers[0];
  player.Up = player.Down = player.Left = player.Right = false;
  G.ConfirmPressed = false;
  G.EscapeHeld = false;
}

}  // namespace kelpen
