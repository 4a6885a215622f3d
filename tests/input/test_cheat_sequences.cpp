// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// The hidden key sequences of a running match: matching, the wrong key, and
// the three actions.
#include <string>

#include "game/level_setup.h"
#include "input/cheat_sequences.h"
#include "tests/game/match_fixture.h"

namespace kelpen {

using namespace match_fixture;

namespace {

class CheatSequences : public ::testing::Test, public MatchFixture {
 protected:
  CheatSequences() {
    g.Level = 3;
    SpielStarten(g, sizes);
  }
  void Type(const std::string& keys) {
    for (char c : keys) MatchCheatKey(g, sizes, static_cast<std::uint16_t>(static_cast<unsigned char>(c)));
  }
  void Key(std::uint16_t key) { MatchCheatKey(g, sizes, key); }
  void SetScores(int player, int computer) {
    g.Anglers[0].Score = static_cast<u16>(player);
    g.Anglers[1].Score = static_cast<u16>(computer);
  }
};

TEST_F(CheatSequences, SwapScoresAndSwapBack) {
  SetScores(120, 48);
  Type("KOWTELZ");
  EXPECT_EQ(g.Anglers[0].Score, 48);
  EXPECT_EQ(g.Anglers[1].Score, 120);
  EXPECT_EQ(g.CheatPos, 0);
  Type("KOWTELZ");
  EXPECT_EQ(g.Anglers[0].Score, 120);
  EXPECT_EQ(g.Anglers[1].Score, 48);
}

TEST_F(CheatSequences, HundredPointsUpToTheTopOfSixteenBits) {
  struct {
    int before, after;
  } cases[] = {{0, 100}, {65435, 65535}, {65436, 65436}, {65535, 65535}};
  for (const auto& c : cases) {
    SetScores(c.before, 7);
    Type("VEMDORQ");
    EXPECT_EQ(g.Anglers[0].Score, c.after) << c.before;
    EXPECT_EQ(g.Anglers[1].Score, 7);
  }
}

TEST_F(CheatSequences, LevelSkipLaysOutTheNextLevelWhoeverLeads) {
  SetScores(0, 300);
  Hang(0, 0, 100, 120);
  Type("GAXURBY");
  EXPECT_EQ(g.Level, 4);
  EXPECT_EQ(g.Match, msRunning);
  EXPECT_EQ(g.GameScreen, gsPlaying);
  EXPECT_EQ(g.FishLeft, 10);
  EXPECT_EQ(g.Anglers[0].Catch, kNoFish);
  EXPECT_EQ(g.Anglers[1].Score, 0);
  EXPECT_EQ(BrokenInvariant(), "");
}

TEST_F(CheatSequences, LevelSkipAtLevelNineWinsWhateverTheScores) {
  g.Level = 9;
  SpielStarten(g, sizes);
  SetScores(0, 500);
  g.Window.AnimationClock = true;
  g.Dialog = dlgLeaveNo;  // works under the leave dialog too
  Type("GAXURBY");
  EXPECT_EQ(g.Level, 9);
  EXPECT_EQ(g.Match, msWon);
  EXPECT_EQ(g.GameScreen, gsResult);
  EXPECT_EQ(g.Dialog, dlgLeaveNo);
  EXPECT_TRUE(g.Window.AnimationClock);
  EXPECT_EQ(g.Anglers[1].Score, 500);
}

TEST_F(CheatSequences, WrongKeysEndTheRowUnderWay) {
  struct {
    const char* name;
    std::string typed;
    int playerScore;  // starting from 10, computer 20
    // One case per line reads as a table.
    // clang-format off
  } cases[] = {
      {"escape halfway", "VEMD\x1bORQ", 10},
      {"arrow key halfway", std::string("VEM") + char(37) + "DORQ", 10},
      {"repeated letter", "VEEMDORQ", 10},
      {"restart after a wrong key needs the first letter again", "VEMX" "VEMDORQ", 110},
      // The wrong key K would start KOWTELZ, but a wrong key only ends VEMDORQ:
      // "OWTELZ" then matches nothing, and the scores stay.
      {"wrong key that is the first letter of a row", "VEMKOWTELZ", 10},
      {"the row begins with the next press of its first letter", "VEMK" "KOWTELZ", 20},
      {"other rows' letters do not continue a row", "VEMDORY", 10},
  };
  // clang-format on
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    g.CheatPos = 0;
    SetScores(10, 20);
    Type(c.typed);
    EXPECT_EQ(g.Anglers[0].Score, c.playerScore);
  }
}

TEST_F(CheatSequences, KeyCodesAreCompared16Bit) {
  // A code whose low byte is 'V' is a different key.
  Key(0x100 + 'V');
  EXPECT_EQ(g.CheatPos, 0);
  Type("V");
  Key(0x100 + 'E');
  EXPECT_EQ(g.CheatPos, 0);
}

TEST_F(CheatSequences, ProgressTracksRowAndPosition) {
  Type("GAX");
  EXPECT_EQ(g.CheatRow, 2);
  EXPECT_EQ(g.CheatPos, 3);
  Type("K");
  EXPECT_EQ(g.CheatPos, 0);
  EXPECT_EQ(g.CheatRow, 2) << "the row is left as it was";
  Type("VE");
  EXPECT_EQ(g.CheatRow, 1);
  EXPECT_EQ(g.CheatPos, 2);
}

TEST_F(CheatSequences, ProgressSurvivesANewLevelAndANewMatch) {
  SetScores(5, 0);
  Type("VEMD");
  g.Level = 1;
  SpielStarten(g, sizes);  // a new match starting
  SetScores(5, 0);
  Type("ORQ");
  EXPECT_EQ(g.Anglers[0].Score, 105);
}

}  // namespace

}  // namespace kelpen
