// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
#pragma once
// What the short notices over the picture say besides the music's volume
// (music_volume.h): the picture of the screen that F12 saved, or why none was,
// and the settings that a read-only file cannot keep. Each in the game's
// language (its number on the flag screen), in Windows-1252, short enough for
// the board.
#include <cstdint>
#include <string>

#include "desktop/form.h"

namespace kelpen {

// How long these notices stay: longer than the volume's, as there is more to read.
inline constexpr std::uint32_t kMessageNoticeMilliseconds = 2500;

// "Picture tirvan-kelpen-2026-12-18-10-45-03.png", "No picture: no folder for pictures".
std::string ScreenPictureNotice(const ScreenPictureReport& report, int language);
// "Settings not kept: the file is read-only".
std::string SettingsNotKeptNotice(int language);

}  // namespace kelpen
