// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
#include "formats/code_page.h"

#include "formats/console_output.h"

namespace kelpen {

std::string Cp1252OfUtf8(std::string_view utf8) {
  const std::u16string wide = Utf16OfUtf8(utf8);
  std::string text;
  text.reserve(wide.size());
  for (std::size_t i = 0; i < wide.size(); ++i) {
    const char16_t unit = wide[i];
    if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < wide.size()) ++i;  // beyond the code page, as one character
    char byte = '?';
    for (int b = 1; b < 256 && unit != 0xFFFD; ++b) {
      if (Cp1252CodePoint(static_cast<unsigned char>(b)) == unit) {
        byte = static_cast<char>(b);
        break;
      }
    }
    text += unit == 0 ? '?' : byte;
  }
  return text;
}

}  // namespace kelpen
