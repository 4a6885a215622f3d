// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// Key-down events and held keys turned into this tick's requests.
#include "input/keyboard.h"

#include "input/cheat_sequences.h"

namespace kelpen {

// Outside gsPlaying, key events set the first angler's directions and the confirm request; during
// play they feed only the hidden sequences, and SampleKeys takes arrows and Enter from the held
// state instead.
void HandleKeyDown(GameState& G, const FrameSizes& sizes, std::uint16_t key) {
  if (G.GameScreen != gsPlaying) {
    TAngler& p = G.Anglers[0];
    switch (key) {
      case vk::Up: p.Up = true; break;
      case vk::Down: p.Down = true; break;
      case vk::Left: p.Left = true; break;
      case vk::Right: p.Right = true; break;
      case vk::Return: G.ConfirmPressed = true; break;
      default: break;
    }
    return;
  }
  if (G.Match == msRunning) MatchCheatKey(G, sizes, key);
}

void SampleKeys(const Desktop& desktop, GameState& G) {
  if (G.GameScreen == gsPlaying) {
    TAngler& p = G.Anglers[0];
    // Flags are only raised here; a key that is up leaves a set direction alone.
    if (desktop.KeyDown(vk::Up)) p.Up = true;
    if (desktop.KeyDown(vk::Down)) p.Down = true;
    if (desktop.KeyDown(vk::Left)) p.Left = true;
    if (desktop.KeyDown(vk::Right)) p.Right = true;
    if (desktop.KeyDown(vk::Return)) G.ConfirmPressed = true;
  }
  // Assigned on every screen, so letting go of Escape clears it.
  G.EscapeHeld = desktop.KeyDown(vk::Escape);
}

}  // namespace kelpen
