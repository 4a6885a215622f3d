// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
#pragma once
// The settings that stay from one game to the next, and the small text file
// that keeps them.
//
// The file is UTF-8 text, one setting a line:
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
// Blanks around the name and the value do not count, nor do empty lines and
// lines whose first character that is not a blank is '#'. A leading byte order
// mark and Windows line ends are taken. A setting missing from the file keeps
// its default; a line that is wrong in any way (no '=', a value out of range,
// a setting given twice, control characters, bytes that are not UTF-8, a line
// over 1024 bytes) is left out with a warning, and its setting keeps the
// default (or, given twice, the first value). Names the game does not know, as
// a later version may write them, are kept in their order and written back
// after the known ones, up to 32 of them. Comments are not kept: the game
// writes its own first line. A file over 64 kB is not read at all.
//
// The renderer of WindowSettings is chosen on the command line only; the file
// does not hold it.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "desktop/window_settings.h"

namespace kelpen {

// The largest settings file read; a larger one is surely not the game's.
inline constexpr std::size_t kMaxSettingsBytes = std::size_t{64} << 10;
inline constexpr std::size_t kMaxSettingsLineBytes = 1024;
// How many lines with a name the game does not know are kept. With the line
// limit, a file written again stays well under kMaxSettingsBytes.
inline constexpr std::size_t kMaxKeptSettingsLines = 32;
// The most warnings one file gives; one more line then tells how many were left
// out, so that a file of garbage does not flood the log.
inline constexpr std::size_t kMaxSettingsWarnings = 10;

// A line whose name the game does not know, kept as it was read (the blanks
// around the name and the value taken off).
struct OtherSetting {
  std::string name;
  std::string value;
  bool operator==(const OtherSetting&) const = default;
};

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
};

// The settings of the file at `path` (UTF-8); the defaults without a warning
// when there is no file.
SettingsLoad LoadSettingsFile(const std::string& path);

// The steps of a save once its temporary file is made. The tests have a save
// fail at one of them, as a full disk or a failing system call would.
enum class SaveStep { None, Write, Flush, Replace };

struct SettingsSave {
  bool saved = false;
  std::string error;  // one line naming the file and the reason when not saved
};

// Writes the settings to `path`, making its folder if needed. The text goes
// into a new file beside it (`path` + ".part"), which once complete and on the
// disk replaces the old file at once; on any failure the old file stays as it
// was and the temporary file is removed. A path that is a symbolic link has
// the file it points to replaced, not the link.
SettingsSave SaveSettingsFile(const std::string& path, const Settings& settings, SaveStep failAt = SaveStep::None);

// Where the settings file lives on Linux and the other POSIX systems:
// $XDG_CONFIG_HOME/tirvan-kelpen/settings.ini, or $HOME/.config/... when that
// is unset, empty or not an absolute path. Empty when $HOME is no absolute
// path either: then there is nowhere to keep settings.
std::string PosixSettingsPath(std::string_view xdgConfigHome, std::string_view home);
// On Windows: %APPDATA%\tirvan-kelpen\settings.ini; empty when %APPDATA% is no
// absolute path. The caller hands %APPDATA% over as UTF-8.
std::string WindowsSettingsPath(std::string_view appData);
// The place for this process, from its environment: one of the two above; empty
// in the browser, whose page keeps no settings file.
std::string SettingsPathOfThisProcess();

}  // namespace kelpen
