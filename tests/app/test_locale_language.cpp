// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// The language screen's first choice from the user's locale: the locale's
// language code, and the game's language of that code.
#include <gtest/gtest.h>

#include <string>

#include "desktop/locale_language.h"
#include "game/language_file.h"

namespace kelpen {
namespace {

TEST(LocaleLanguage, ThePrecedenceOfTheVariablesAndTheGamesLanguages) {
  const struct {
    const char *lcAll, *lcMessages, *lang;
    const char* code;
    int language;
  } cases[] = {
      {nullptr, nullptr, "fr_FR.UTF-8", "fr", 2}, {"it_IT.UTF-8", "de_DE.UTF-8", "en_GB.UTF-8", "it", 4},
      {"", "es_ES@euro", "de_DE", "es", 3},       {nullptr, nullptr, "de", "de", 0},
      {nullptr, nullptr, "en_US", "en", 1},       {nullptr, nullptr, "C.UTF-8", "", 0},
      {"POSIX", nullptr, "fr_FR", "", 0},         {nullptr, nullptr, "pt_BR.UTF-8", "pt", 0},
      {nullptr, nullptr, nullptr, "", 0},
  };
  for (const auto& c : cases) {
    const std::string code = LocaleLanguage(c.lcAll, c.lcMessages, c.lang);
    EXPECT_EQ(code, c.code) << (c.lang ? c.lang : "(none)");
    EXPECT_EQ(LanguageOfLocale(code), c.language) << code;
  }
}

}  // namespace
}  // namespace kelpen
