// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// The language file's lines, and the texts by their roles.
#include "game/language_file.h"

namespace kelpen {

namespace {
// TextOf returns a reference, so its out-of-range answer needs a string that outlives the call.
const std::string kNoText;
}  // namespace

const std::string& TextOf(const LanguageTable& texts, unsigned language, int line) {
  if (language >= static_cast<unsigned>(kLanguages) || line < 0 || line >= kLinesPerLanguage) return kNoText;
  return texts[language][line];
}

const std::string& TextOf(const LanguageTable& texts, unsigned language, TextLine line) {
  return TextOf(texts, language, static_cast<int>(line));
}

int LanguageOfLocale(std::string_view code) {
  // The whole code must match: "fr-CA" falls through to block 0.
  for (int l = 0; l < kLanguages; ++l)
    if (code == kLanguageCodes[l]) return l;
  return 0;
}

std::string& TextOfFileLine(LanguageTable& texts, int line) {
  return texts[line / kLinesPerLanguage][line % kLinesPerLanguage];
}

void ParseLanguageFile(std::string_view contents, LanguageTable& texts) {
  // Runs are appended below, so texts from an earlier load must go first.
  for (int line = 0; line < kLanguageFileLines; ++line) TextOfFileLine(texts, line).clear();
  LanguageLineSplitter lines;
  // Feed skips lines past the table, which keeps TextOfFileLine in range.
  lines.Feed(contents, [&](int line, std::string_view run) { TextOfFileLine(texts, line).append(run); });
}

}  // namespace kelpen
