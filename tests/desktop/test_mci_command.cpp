// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// The multimedia command strings as both music players read them.
#include <gtest/gtest.h>

#include <string>

#include "desktop/mci_command.h"

namespace kelpen {

// Runs command strings through ParseMciCommand and checks the fields of the MciCommand that comes
// back, then asks IsFor whether such a command is meant for a sound that is already open. The
// three tests are tables whose rows each parse one string afresh, so no row depends on another.
// Verbs and keywords match in any case, while names and aliases keep the case they were typed in.
// A string that is not understood must come back with its other checked fields empty, false or
// zero, not half filled.
TEST(MciCommand, EachCommandIsReadIntoItsVerbNameAliasAndFlags) {
  struct Case {
    std::string command;
    MciVerb verb;
    // Only OPEN fills the alias; the other verbs leave it empty and put the sound they address in
    // name.
    std::string name, alias;
    // FROM 0 is accepted but leaves no trace in the checked fields, whereas any other start, as in
    // "from 5", refuses the whole command.
    bool repeat;
  };
  const Case cases[] = {
      {"open Sound\\Vorlando.mp3 alias music", MciVerb::Open, "Sound/Vorlando.mp3", "music", false},
      {"OPEN \"Sound\\a b.mp3\" ALIAS Tune", MciVerb::Open, "Sound/a b.mp3", "Tune", false},
      {"open Sound\\x.mp3", MciVerb::Open, "Sound/x.mp3", "Sound\\x.mp3", false},  // the name as written is the alias
      {"open x.mp3 alias", MciVerb::Open, "x.mp3", "x.mp3", false},                // ALIAS without a name
      {"open x.mp3 alias a alias b", MciVerb::Open, "x.mp3", "b", false},          // the last one counts
      {"  open\tx.mp3   type mpegvideo  alias m ", MciVerb::Open, "x.mp3", "m", false},
      {"open \"x y.mp3", MciVerb::Open, "x y.mp3", "x y.mp3", false},  // an open quote runs to the end
      {"play music from 0 repeat", MciVerb::Play, "music", "", true},
      {"PLAY music NOTIFY", MciVerb::Play, "music", "", false},
      {"play music", MciVerb::Play, "music", "", false},
      {"play music repeat from 0 notify", MciVerb::Play, "music", "", true},
      {"pause music", MciVerb::Pause, "music", "", false},
      {"Resume music", MciVerb::Resume, "music", "", false},
      {"close music", MciVerb::Close, "music", "", false},
      {"close all", MciVerb::Close, "all", "", false},
      // Not understood: the players leave them alone.
      {"play music from 5", MciVerb::NotUnderstood, "", "", false},
      {"play music from", MciVerb::NotUnderstood, "", "", false},
      {"play music to 100", MciVerb::NotUnderstood, "", "", false},
      {"stop music", MciVerb::NotUnderstood, "", "", false},
      {"play", MciVerb::NotUnderstood, "", "", false},
      {"", MciVerb::NotUnderstood, "", "", false},
      {"   \t ", MciVerb::NotUnderstood, "", "", false},
  };
  for (const Case& c : cases) {
    const MciCommand command = ParseMciCommand(c.command);
    EXPECT_EQ(command.verb, c.verb) << c.command;
    EXPECT_EQ(command.name, c.name) << c.command;
    // Without ALIAS the two fields can differ: "open Sound\x.mp3" gives a name with a forward
    // slash, but an alias that keeps the backslash.
    EXPECT_EQ(command.alias, c.alias) << c.command;
    EXPECT_EQ(command.repeat, c.repeat) << c.command;
  }
}

// A volume is plain digits from 0 to 1000, both ends included. Since a refused command also
// reports volume 0, only the verb tells it from a real "to 0".
TEST(MciCommand, SetAudioReadsAWholeVolumeFromSilenceToFull) {
  struct Case {
    std::string command;
    MciVerb verb;
    std::string name;
    int volume;
  };
  // "0999" is read as decimal 999 despite its leading zero. The number of twenty nines is larger
  // than 64 bits can hold, so it must be refused rather than wrap round into the range.
  const Case cases[] = {
      {"setaudio music volume to 500", MciVerb::SetAudio, "music", 500},
      {"SETAUDIO Music VOLUME TO 0", MciVerb::SetAudio, "Music", 0},
      {"SetAudio music Volume To 1000", MciVerb::SetAudio, "music", 1000},
      {"  setaudio\t\"my music\"  volume   to 7 ", MciVerb::SetAudio, "my music", 7},
      {"setaudio music volume to 0999", MciVerb::SetAudio, "music", 999},
      {"setaudio all volume to 1", MciVerb::SetAudio, "all", 1},
      // Not understood: no number, out of range, words missing or added.
      {"setaudio music volume to 1001", MciVerb::NotUnderstood, "", 0},
      {"setaudio music volume to 99999999999999999999", MciVerb::NotUnderstood, "", 0},
      {"setaudio music volume to -1", MciVerb::NotUnderstood, "", 0},
      {"setaudio music volume to +5", MciVerb::NotUnderstood, "", 0},
      {"setaudio music volume to 50.5", MciVerb::NotUnderstood, "", 0},
      {"setaudio music volume to 5O", MciVerb::NotUnderstood, "", 0},
      {"setaudio music volume to loud", MciVerb::NotUnderstood, "", 0},
      {"setaudio music volume to \"\"", MciVerb::NotUnderstood, "", 0},
      {"setaudio music volume to", MciVerb::NotUnderstood, "", 0},
      {"setaudio music volume 500", MciVerb::NotUnderstood, "", 0},
      {"setaudio music to 500", MciVerb::NotUnderstood, "", 0},
      {"setaudio volume to 500", MciVerb::NotUnderstood, "", 0},
      {"setaudio music treble to 500", MciVerb::NotUnderstood, "", 0},
      {"setaudio music volume by 500", MciVerb::NotUnderstood, "", 0},
      {"setaudio music volume to 500 now", MciVerb::NotUnderstood, "", 0},
      {"setaudio music", MciVerb::NotUnderstood, "", 0},
      {"setaudio", MciVerb::NotUnderstood, "", 0},
      {"set music volume to 500", MciVerb::NotUnderstood, "", 0},
  };
  for (const Case& c : cases) {
    const MciCommand command = ParseMciCommand(c.command);
    EXPECT_EQ(command.verb, c.verb) << c.command;
    EXPECT_EQ(command.name, c.name) << c.command;
    EXPECT_EQ(command.volume, c.volume) << c.command;
  }
}

TEST(MciCommand, ACommandIsForTheOpenSoundByItsAliasInAnyCaseAndCloseAllForAny) {
  struct Case {
    // The alias of the sound that is open, handed to IsFor to compare with the parsed name.
    std::string command, openAlias;
    bool isFor;
  };
  // The whole alias has to match: "music" is not for "musi". Quotes are gone before the
  // comparison, so "my music" in quotes finds My Music.
  const Case cases[] = {
      {"play MUSIC repeat", "music", true},
      {"pause Music", "mUSIC", true},
      {"resume music", "tune", false},
      {"close music", "music", true},
      {"close all", "music", true},
      {"close ALL", "anything", true},
      {"pause all", "music", false},  // ALL only closes
      {"setaudio Music volume to 5", "music", true},
      {"play \"my music\"", "My Music", true},
      {"play music", "musi", false},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseMciCommand(c.command).IsFor(c.openAlias), c.isFor) << c.command;
}

}  // namespace kelpen
