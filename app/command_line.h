// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
#pragma once
// The program's options. Without any, the game behaves as it always has.
#include <string>

#include "desktop/window_settings.h"

namespace kelpen {

struct Options {
  WindowSettings window;
  // Which of the window's settings the command line gave: those win over the
  // settings file for this run.
  struct {
    bool mode = false, size = false, display = false, scale = false, pauseWhenInactive = false;
  } windowGiven;
  int musicVolume = -1;      // --music-volume=0..100; -1: not given
  bool mute = false;         // --mute
  std::string settingsFile;  // --settings=FILE; empty: the usual place
  bool noSettings = false;   // --no-settings: no settings file read or written
  std::string dataFolder;    // --data=DIR; empty: look for it
  std::string recordFile;    // --record=FILE: the session is recorded into it
  std::string replayFile;    // --replay=FILE: a recorded session is played again
  bool verify = false;       // --verify: the replay is checked without a window
  bool timedemo = false;     // --timedemo: the replay is played as fast as it goes, timed
};

struct CommandLine {
  Options options;
  // Set when the program should end at once with `exitStatus`: after --help or
  // --version (status 0, `text` for standard output), or after a wrong option
  // (status 2, `text` for standard error).
  bool finished = false;
  int exitStatus = 0;
  std::string text;
};

CommandLine ParseCommandLine(int argc, char** argv);
// The game's version, as --version prints it and replays record it.
const char* GameVersion();
// One line per option.
std::string HelpText(const std::string& program);

}  // namespace kelpen
