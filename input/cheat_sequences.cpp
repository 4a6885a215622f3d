// The three hidden key sequences of a running match. A key either starts a
// row, continues the row under way, or ends it; a finished row takes effect
// at once: KOWTELZ swaps the scores, VEMDORQ gives the player 100 points,
// GAXURBY skips to the next level (or wins the last one).
#include <utility>

#include "app/form1.h"

namespace {
constexpr u8 kRows = 3;
constexpr u8 kRowLength = 7;
}  // namespace

void TForm1::MatchCheatKey(std::uint16_t key) {
  if (G.CheatPos == 0) {
    for (u8 row = 0; row < kRows; ++row) {
      if (CheatTable[row][0] == key) {
        G.CheatRow = row;
        G.CheatPos = 1;
        return;
      }
    }
    return;
  }

  // A wrong key only ends the row under way; it does not start a new one.
  if (G.CheatRow >= kRows || G.CheatPos >= kRowLength || CheatTable[G.CheatRow][G.CheatPos] != key) {
    G.CheatPos = 0;
    return;
  }
  if (++G.CheatPos < kRowLength) return;

  switch (G.CheatRow) {
    case 0:
      std::swap(G.Anglers[0].Score, G.Anglers[1].Score);
      break;
    case 1:
      if (G.Anglers[0].Score <= 65435) G.Anglers[0].Score = static_cast<u16>(G.Anglers[0].Score + 100);
      break;
    default:
      if (G.Level < kLastLevel) {
        ++G.Level;
        SpielStarten();
      } else {
        G.Match = msWon;
        G.GameScreen = gsResult;
      }
      break;
  }
  G.CheatPos = 0;
}
