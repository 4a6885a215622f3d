// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
#pragma once
#include <string>
#include <string_view>

namespace kelpen {

// The game's texts are Windows-1252 bytes; the font library wants code points.

// The character of one byte. NUL gives 0 (it shows nothing); the five bytes the
// code page leaves undefined give U+FFFD.
constexpr char32_t Cp1252CodePoint(unsigned char byte) {
  // Code points of the bytes 0x80..0x9F; 0 marks the undefined ones.
  constexpr char16_t kHigh[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                  0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                  0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                  0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
  if (byte < 0x80 || byte >= 0xA0) return byte;
  const char16_t high = kHigh[byte - 0x80];
  return high ? char32_t{high} : char32_t{0xFFFD};
}

// UTF-8 text (a path, a file name) in the game's code page: each character
// the code page lacks, and each byte that is not part of a well-formed one,
// becomes '?'.
std::string Cp1252OfUtf8(std::string_view utf8);

}  // namespace kelpen
