// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// The computer angler on the right bank. Each tick it either picks a free fish
// to chase, reels up the fish on its hook, or steers its hook towards its
// target: 2 cells up or down and 4 cells sideways, now and then the wrong way.
#include "game/computer_angler.h"

#include "game/geometry.h"
#include "game/random.h"

namespace kelpen {

namespace {
// A slot the computer may choose: a free fish not on the player's hook.
bool Choosable(const GameState& g, int slot) { return g.Fish[slot].State == fsFree && slot != g.Anglers[0].Catch; }
}  // namespace

void ComputerAnglerStep(GameState& G) {
  TAngler& computer = G.Anglers[1];

  if (G.ComputerTarget < 0) {
    // Idle: draw slots until one is choosable. With one fish left on the
    // player's hook there is nothing to choose and the computer waits.
    if (G.FishLeft == 0 && G.Anglers[0].Catch >= 0) return;
    // In a consistent level a choosable fish always exists here; the check
    // keeps a damaged board from drawing for ever.
    bool any = false;
    for (int i = 0; i < kFishSlots && !any; ++i) any = Choosable(G, i);
    if (!any) return;
    int r = 0;
    do {
      r = Random(G.RandSeed, kFishSlots);
    } while (!Choosable(G, r));
    G.ComputerTarget = static_cast<s8>(r);
    return;
  }

  if (computer.Catch == G.ComputerTarget) {
    // Reeling up its fish.
    if (computer.HookY > kSurfaceRow) {
      computer.HookY = static_cast<u8>(computer.HookY - 2);
      computer.Pose = 2;
    }
    return;
  }

  // Chasing the target.
  const TFish& target = G.Fish[G.ComputerTarget];
  if (target.Y < computer.HookY) computer.HookY = static_cast<u8>(computer.HookY - 2);
  if (target.Y > computer.HookY) computer.HookY = static_cast<u8>(computer.HookY + 2);

  int step = 0;
  if (target.X < computer.HookX)
    step = -2;
  else if (target.X > computer.HookX)
    step = 2;
  if (Random(G.RandSeed, G.Level + 1) == 0) step = -step;

  const int n = computer.HookX + 2 * step;
  if (n > kLakeLeft && n < kLakeRight) computer.HookX = static_cast<u8>(n);
  computer.Pose = 0;
}

}  // namespace kelpen
