// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// The three hidden key sequences of a running match. A key either starts a
// row, continues the row under way, or ends it; a finished row takes effect
// at once: KOWTELZ swaps the scores, VEMDORQ gives the player 100 points,
// GAXURBY skips to the next level (or wins the last one).
#include "input/cheat_sequences.h"

#include <utility>

#include "game/level_setup.h"

namespace kelpen {

void MatchCheatKey(GameState& G, const FrameSizes& sizes, std::uint16_t key) {
  if (G.CheatPos == 0) {
    for (u8 row = 0; row < kCheatRows; ++row) {
      if (CheatTable[row][0] == key) {
        G.CheatRow = row;
        G.CheatPos = 1;
        return;
      }
    }
    return;
  }

  // A wrong key only ends the row under way; it does not start a new one.
  if (G.CheatRow >= kCheatRows || G.CheatPos >= kCheatLength || CheatTable[G.CheatRow][G.CheatPos] != key) {
    G.CheatPos = 0;
    return;
  }
  if (++G.CheatPos < kCheatLength) return;

  switch (G.CheatRow) {
    case 0: std::swap(G.Anglers[0].Score, G.Anglers[1].Score); break;
    case 1:
      if (G.Anglers[0].Score <= 65435) G.Anglers[0].Score = static_cast<u16>(G.Anglers[0].Score + 100);
      break;
    default:
      if (G.Level < kLastLevel) {
        ++G.Level;
        SpielStarten(G, sizes);
      } else {
        G.Match = msWon;
        G.GameScreen = gsResult;
      }
      break;
  }
  G.CheatPos = 0;
}

}  // namespace kelpen
