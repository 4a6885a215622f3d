// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
#pragma once
// What the desktop program asks of the operating system beyond SDL, each the
// system's own way. The build takes host_system_posix.cpp (Linux and the other
// POSIX systems) or host_system_windows.cpp; both also define the program entry's
// functions of platform/sdl/application.h. Text is UTF-8 throughout.
#include <SDL.h>

#include <ctime>
#include <string>

namespace kelpen {

// Where the settings file lives (platform/native/user_folders.h); empty when
// the system names no place for it.
std::string HostSettingsFile();
// The folder F12's pictures go into: the user's pictures folder; empty when
// the system names none.
std::string HostPicturesFolder();
// The language the user reads, as a lower-case code ("de"); empty when unknown.
std::string HostLanguage();
// The system's message box over `owner` (nullptr: a box of its own), with an
// error's or a notice's icon; waits for the player. False when no box can be
// shown (no display), with the reason on standard error.
bool HostMessageBox(SDL_Window* owner, const std::string& title, const std::string& text, bool error);

}  // namespace kelpen
