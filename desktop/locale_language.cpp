// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// The locale's language code.
#include "desktop/locale_language.h"

#include <cctype>

namespace kelpen {

std::string LocaleLanguage(const char* lcAll, const char* lcMessages, const char* lang) {
  const char* chosen = nullptr;
  // A variable set to the empty string counts as unset, so an empty LC_ALL lets LC_MESSAGES or
  // LANG decide.
  for (const char* value : {lcAll, lcMessages, lang}) {
    if (value != nullptr && *value != '\0') {
      chosen = value;
      break;
    }
  }
  if (chosen == nullptr) return "";
  std::string code;
  // The terminating null is no letter and ends the loop. The casts matter because isalpha and
  // tolower are undefined for negative char values.
  for (const char* c = chosen; std::isalpha(static_cast<unsigned char>(*c)); ++c)
    code += static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
  if (code == "c" || code == "posix") return "";
  return code;
}

}  // namespace kelpen
