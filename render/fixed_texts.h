// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
#pragma once

namespace kelpen {

// The texts that read the same in every language (Windows-1252 bytes): names,
// titles and signs only, no word of one language.

// Main menu, bottom line.
inline constexpr const char* kCopyrightLine = "\xA9 2026 TIRVAN Kelpen team";
// Credits screen, under the first three credit headings.
inline constexpr const char* kFirstAuthorCredit = "TIRVAN Kelpen team";
inline constexpr const char* kSecondAuthorCredit = "TIRVAN Kelpen team";
inline constexpr const char* kMusicCredit = "\x93Vorlando One\x94 \x97 TIRVAN Kelpen team";

// Fixed labels.
inline constexpr const char* kProductTitle = "TIRVAN Kelpen";
inline constexpr const char* kVersionLabel = "Version: DEMO";
inline constexpr const char* kEditionLabel = "DEMO";

}  // namespace kelpen
