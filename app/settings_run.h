// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
#pragma once
// The settings of one run: what the game starts with (the settings file, and
// over it what the command line gave), and what it keeps at the end (the file's
// settings with what the player changed in the game; never what only the
// command line gave).
#include "app/command_line.h"
#include "app/music_volume.h"
#include "app/settings_file.h"
#include "desktop/window_settings.h"

namespace kelpen {

struct RunSettings {
  WindowSettings window;
  MusicVolume music;
  int language = -1;  // the flag screen's start; -1: the locale's
};

RunSettings SettingsOfRun(const Settings& file, const Options& options);

// What the run ended with, as the game and the window left it.
struct RunEnd {
  WindowSettings window;
  MusicVolume music;
  int language = 0;  // the language the game ended on
  int languageAtStart = 0;
};

// The settings to keep: `file` with what changed during the run (`start` is
// what it started with). Equal to `file` when the player changed nothing.
Settings SettingsToKeep(const Settings& file, const RunSettings& start, const RunEnd& end);

}  // namespace kelpen
