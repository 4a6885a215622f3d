// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
#pragma once
// The settings that stay from one game to the next, and the small text file
// that keeps them (its form: formats/settings_text.h):
//
//   # TIRVAN Kelpen settings
//   window = fullscreen             fullscreen or window
//   window-size = 1024x768          the window's size in window mode, WxH, 1 to 16384 each
//   scale = stretch                 stretch, aspect or integer
//   display = 0                     the monitor, counted from 0, up to 63
//   pause-when-inactive = no        yes or no (also true/false, on/off, 1/0)
//   music-volume = 100              0 to 100
//   mute = no                       yes or no, as above
//   language = de                   de, en, fr, es or it; no line: none chosen yet
//
// A setting missing from the file, or on a line that is left out, keeps its
// default.
//
// The renderer of WindowSettings is chosen on the command line only; the file
// does not hold it.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "desktop/window_settings.h"
#include "formats/settings_text.h"

namespace kelpen {

struct Settings {
  WindowSettings window;  // all but the renderer
  int musicVolume = 100;  // 0 to 100
  bool musicMuted = false;
  std::string language;  // the game's code of the language last chosen ("de"); empty: none
  std::vector<OtherSetting> others;
};

// Equal in everything the file holds (the renderer is not compared).
bool SameSettings(const Settings& a, const Settings& b);

struct SettingsReadResult {
  Settings settings;
  // One line each, naming the line of the text ("line 3: ...").
  std::vector<std::string> warnings;
};

// Reads the text of a settings file. Never fails: what cannot be read keeps its
// default and gives a warning.
SettingsReadResult ReadSettingsText(std::string_view text);
// The file's text: the first line's comment, the known settings, then the kept
// lines the game does not know.
std::string SettingsText(const Settings& settings);

struct SettingsLoad {
  Settings settings;
  // One line each, naming the file.
  std::vector<std::string> warnings;
  // The file is there but was not read whole: a folder in its place, a file
  // that cannot be read or is too large, or lines that were left out. Writing
  // the settings back would lose what it holds, so the caller leaves the file
  // alone until the player changes a setting.
  bool keepOldFile = false;
  // Something is there under the file's name (a first start has nothing).
  bool found = false;
};

// The settings of the file at `path` (UTF-8); the defaults without a warning
// when there is no file.
SettingsLoad LoadSettingsFile(const std::string& path);

struct SettingsSave {
  bool saved = false;
  std::string error;      // one line naming the file and the reason when not saved
  bool readOnly = false;  // not saved because the player made the file read-only
};

// Writes the settings to `path`, whole or not at all (formats/whole_file.h):
// on any failure the old file stays as it was, and a read-only file is never
// replaced.
SettingsSave SaveSettingsFile(const std::string& path, const Settings& settings);

}  // namespace kelpen
