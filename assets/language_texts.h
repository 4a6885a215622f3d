// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
#pragma once
// Reading the language file "sprachen.dat" into the text table.
#include <string>

#include "game/language_file.h"

namespace kelpen {

enum class LanguageReadResult { Ok, CannotOpen };

// Reads the file at `path` into the table; on CannotOpen the table is untouched.
LanguageReadResult ReadLanguageFile(const std::string& path, LanguageTable& texts);

}  // namespace kelpen
