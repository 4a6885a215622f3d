// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
#pragma once
// What the options screen says: its title, each line's name and value, and
// the hint that names its key. Each in the game's language (its number on the
// flag screen), in Windows-1252, short enough for the screen's board.
#include <cstdint>
#include <string>

#include "app/options_screen.h"
#include "game/language_file.h"

namespace kelpen {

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
