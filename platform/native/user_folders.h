// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
#pragma once
// Where the desktop program keeps the player's files, each system's way, from
// the variables the system sets. Plain text in and out, so that both systems'
// rules are tested on either; host_system_*.cpp hands them the variables.
#include <string>
#include <string_view>

namespace kelpen {

// The settings file on Linux and the other POSIX systems:
// $XDG_CONFIG_HOME/tirvan-kelpen/settings.ini, or $HOME/.config/... when that
// is unset, empty or not an absolute path. Empty when $HOME is no absolute
// path either: then there is nowhere to keep settings.
std::string PosixSettingsPath(std::string_view xdgConfigHome, std::string_view home);
// On Windows: %APPDATA%\tirvan-kelpen\settings.ini; empty when %APPDATA% is no
// absolute path. The caller hands %APPDATA% over as UTF-8.
std::string WindowsSettingsPath(std::string_view appData);
// Where the player's pictures go on POSIX systems: $XDG_PICTURES_DIR, else
// Pictures in the home folder; empty when neither is known. (Windows asks the
// system for its Pictures folder.)
std::string PicturesFolder(const char* xdgPicturesDir, const char* home);

}  // namespace kelpen
