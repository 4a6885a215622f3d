// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
#pragma once
// The game's multimedia command strings, read the same way by the desktop's
// music player and the browser's:
//
//   OPEN <file> [ALIAS <alias>]        the alias is the file's name when none is given
//   PLAY <alias> [FROM 0] [REPEAT] [NOTIFY]
//   PAUSE <alias>, RESUME <alias>
//   CLOSE <alias>, CLOSE ALL
//   SETAUDIO <alias> VOLUME TO <n>     n a whole number from 0 (silent) to 1000 (full)
//
// Words are split at blanks; double quotes group a name with blanks in it.
// Keywords and aliases are matched without regard to case; the file's
// backslashes are read as '/'. A command of one word, of a verb not on the
// list, or a PLAY with a flag the players cannot carry out (a position other
// than the start, say) is not understood, and the players leave it alone; so
// is a SETAUDIO with a volume that is not a whole number of that range, or with
// words missing or more words after it.
#include <string>
#include <string_view>

namespace kelpen {

enum class MciVerb { NotUnderstood, Open, Play, Pause, Resume, Close, SetAudio };

// SETAUDIO's full volume; 0 is silence, and the steps between are even.
constexpr int kMciFullVolume = 1000;

struct MciCommand {
  MciVerb verb = MciVerb::NotUnderstood;
  // OPEN: the file; the other verbs: the alias of the sound it is meant for.
  std::string name;
  // OPEN: the alias later commands name the sound by.
  std::string alias;
  // PLAY: an endless loop rather than once.
  bool repeat = false;
  // SETAUDIO: the volume, 0 to kMciFullVolume.
  int volume = 0;

  // Whether the command is meant for the sound open under `openAlias`; CLOSE ALL
  // is meant for any.
  bool IsFor(std::string_view openAlias) const;
};

MciCommand ParseMciCommand(const std::string& command);

}  // namespace kelpen
