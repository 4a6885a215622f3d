// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
#pragma once
// The language the user's locale asks for, as the two letters of its code.
#include <string>

namespace kelpen {

// From the values of LC_ALL, LC_MESSAGES and LANG (any may be null), in the
// order the C library looks at them: "de" for "de_AT.UTF-8". Empty for the
// plain C and POSIX locales and when none is set.
std::string LocaleLanguage(const char* lcAll, const char* lcMessages, const char* lang);

}  // namespace kelpen
