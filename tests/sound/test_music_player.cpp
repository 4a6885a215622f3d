// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// The command strings as every player hears them: which of a player's
// operations each command reaches, read once for both players.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "sound/music_player.h"

namespace kelpen {

namespace {

// A player that writes down what it is asked, one line an operation.
class RecordingPlayer final : public MusicPlayer {
 public:
  // PAUSE and RESUME both arrive here, told apart only by the flag.
  void SetPaused(bool paused) override { calls.push_back(paused ? "pause" : "resume"); }

  // Kept in call order, so a comparison also catches a wrong order or an extra call.
  std::vector<std::string> calls;
  // Set by the test, not by Open() or Close(), so a case's state holds for the whole command.
  bool open = false;
  std::string alias;

 private:
  void BeforeCommand() override { calls.push_back("before"); }
  // Gets the path already parsed: quotes gone and backslashes turned, so "C:\Sound\a b.mp3" is
  // noted as C:/Sound/a b.mp3. With no ALIAS, x.mp3 comes in as both arguments.
  void Open(const std::string& path, const std::string& openAlias) override {
    calls.push_back("open " + path + " as " + openAlias);
  }
  bool IsOpen() const override { return open; }
  std::string_view OpenAlias() const override { return alias; }
  void Play(bool repeat) override { calls.push_back(repeat ? "play repeat" : "play once"); }
  void Close() override { calls.push_back("close"); }
  // Reads Volume() during the call, so the new value must be stored before this runs: TO 250 has
  // to note "volume 250".
  void VolumeChanged() override { calls.push_back("volume " + std::to_string(Volume())); }
};

// Aliases match in any letter case. PLAY and CLOSE need the open sound's alias, CLOSE ALL just an
// open sound, while OPEN and SETAUDIO go through regardless.
TEST(MusicPlayer, EachCommandReachesItsOperationOnlyForTheOpenSound) {
  const struct {
    const char* what;
    bool open;
    std::string command;
    // Empty when the command must reach no operation.
    std::vector<std::string> calls;  // after "before", which every command runs first
  } cases[] = {
      {"OPEN, whatever is open", true, "OPEN \"C:\\Sound\\a b.mp3\" ALIAS Musik", {"open C:/Sound/a b.mp3 as Musik"}},
      {"OPEN without an alias", false, "open x.mp3", {"open x.mp3 as x.mp3"}},
      {"PLAY REPEAT", true, "PLAY musik FROM 0 REPEAT", {"play repeat"}},
      {"PLAY once", true, "play MUSIK", {"play once"}},
      {"PAUSE", true, "PAUSE Musik", {"pause"}},
      {"RESUME", true, "resume Musik", {"resume"}},
      {"CLOSE", true, "CLOSE Musik", {"close"}},
      {"CLOSE ALL", true, "close all", {"close"}},
      {"SETAUDIO for another alias", true, "SETAUDIO Other VOLUME TO 250", {"volume 250"}},
      {"SETAUDIO with nothing open", false, "setaudio Musik volume to 0", {"volume 0"}},
      {"SETAUDIO not understood", true, "SETAUDIO Musik VOLUME TO 1001", {}},
      {"PLAY for another alias", true, "PLAY Other REPEAT", {}},
      {"CLOSE for another alias", true, "CLOSE Other", {}},
      {"PLAY with nothing open", false, "PLAY Musik REPEAT", {}},
      {"CLOSE ALL with nothing open", false, "CLOSE ALL", {}},
      {"PLAY from elsewhere", true, "PLAY Musik FROM 5", {}},
      {"another verb", true, "SEEK Musik TO START", {}},
      {"nothing", true, "", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A new player for each case, so no calls carry over.
    RecordingPlayer player;
    player.open = c.open;
    player.alias = "Musik";
    player.SendString(c.command);
    std::vector<std::string> expected{"before"};
    expected.insert(expected.end(), c.calls.begin(), c.calls.end());
    EXPECT_EQ(player.calls, expected);
  }
}

}  // namespace

}  // namespace kelpen
