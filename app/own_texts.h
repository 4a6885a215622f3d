// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
#pragma once
// Every text the program says itself, beside the language file of the game
// folder: the short notices over the picture (the music's volume, F12's
// picture, settings a read-only file cannot keep) and the options screen's
// title, lines, values and first-start hint. Each in the game's five languages
// (de, en, fr, es, it: the flag screen's numbers), in Windows-1252, in the
// tables of own_texts.cpp, one place for a translator; the tests measure each
// in the game's typeface against its place.
#include <cstdint>
#include <string>

#include "app/music_volume.h"
#include "app/options_screen.h"
#include "desktop/form.h"
#include "game/language_file.h"

namespace kelpen {

// How long the notices other than the volume's stay: there is more to read.
inline constexpr std::uint32_t kMessageNoticeMilliseconds = 2500;

// "Music 60 %", "Music off".
std::string VolumeNotice(const MusicVolume& music, int language);
// "Picture tirvan-kelpen-2026-12-18-10-45-03.png", "No picture: no folder for pictures".
std::string ScreenPictureNotice(const ScreenPictureReport& report, int language);
// "Settings not kept: the file is read-only".
std::string SettingsNotKeptNotice(int language);

std::string OptionsTitle(int language);
// The line's name ("Music volume").
std::string OptionName(OptionItem item, int language);
// The line's value as `values` and `place` have it ("60 %"); empty for a line
// without one. The language's name is the one its flag shows, from `texts`.
std::string OptionValueText(OptionItem item, const OptionValues& values, const OptionsPlace& place,
                            const LanguageTable& texts, int language);
// The first start's hint: "F1 or the pad's Start: options", for this long.
inline constexpr std::uint32_t kOptionsHintMilliseconds = 5000;
std::string OptionsHint(int language);

}  // namespace kelpen
