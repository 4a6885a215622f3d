// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// UTF-8 text (paths and file names) brought into the game's code page.
#include <gtest/gtest.h>

#include "formats/code_page.h"

namespace kelpen {

TEST(CodePage, Utf8TextComesInTheGamesCodePage) {
  const struct {
    const char* utf8;
    const char* cp1252;
  } cases[] = {
      {"/home/p/.config/tirvan-kelpen/settings.txt", "/home/p/.config/tirvan-kelpen/settings.txt"},
      {"C:\\Spiele\\K\xC3\xA4pt'n", "C:\\Spiele\\K\xE4pt'n"},  // a Latin-1 letter
      {"\xE2\x82\xAC \xC5\x93", "\x80 \x9C"},                  // the euro sign and oe, from 0x80..0x9F
      {"\xD0\x96", "?"},                                       // Cyrillic: not in the code page
      {"\xF0\x9F\x90\x9F!", "?!"},                             // beyond 16 bits: one character
      {"a\xFF"
       "b",
       "a?b"},  // a byte that is no UTF-8
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(Cp1252OfUtf8(c.utf8), c.cp1252) << c.utf8;
}

}  // namespace kelpen
