// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
#pragma once
// The language file: five blocks of 37 lines, one text per line, 8-bit bytes.
// A line ends at CR (a following LF belongs to the line end); an LF elsewhere is
// an ordinary character; the file ends at its end or at the first byte 26;
// lines after the 185th are ignored; lines not in the file stay empty.
#include <string>
#include <string_view>

namespace kelpen {

constexpr int kLanguages = 5;
constexpr int kLinesPerLanguage = 37;
constexpr int kLanguageFileLines = kLanguages * kLinesPerLanguage;

// What each line of a language's block is for; the lines not named here are
// read and kept but never shown.
enum class TextLine {
  LanguageName = 0,    // under the language's flag
  MenuEntry0 = 1,      // the main menu's four entries: play, website, credits, quit
  DialogQuestion = 8,  // serves the quit dialog and the leave-match dialog
  DialogConfirm = 9,   // on the left
  DialogDecline = 10,  // on the right
  CreditsFirst = 12,   // 12 to 15 on the credits screen, the fixed credits between them
  CreditsLast = 15,
  RulesTitle = 19,
  MatchLost = 28,
  MatchOver = 29,   // every other result, that is a won match
  LevelLabel = 35,  // followed by a blank and the level
};

using LanguageTable = std::string[kLanguages][kLinesPerLanguage];

// The languages of the game's language file, block by block, as locale codes.
inline constexpr const char* kLanguageCodes[kLanguages] = {"de", "en", "fr", "es", "it"};
// The block of the language with locale code `code` ("fr"), or 0 when the game
// does not have it.
int LanguageOfLocale(std::string_view code);

// Line `line` of language `language`; a language outside the table has no texts.
const std::string& TextOf(const LanguageTable& texts, unsigned language, TextLine line);
// For the lines given by number, such as the menu's entries.
const std::string& TextOf(const LanguageTable& texts, unsigned language, int line);

// Follows the line rules over the file's bytes as they come, in pieces of any
// size, and hands each run of text to `take(line, run)`: the runs of one line,
// put together, are its text.
class LanguageLineSplitter {
 public:
  template <class Take>
  void Feed(std::string_view piece, Take&& take);

 private:
  int line_ = 0;
  bool afterCr_ = false;
  bool ended_ = false;
};

// Splits file contents into the table by the line rules above.
void ParseLanguageFile(std::string_view contents, LanguageTable& texts);
// Line `line` of the file, counted over all blocks.
std::string& TextOfFileLine(LanguageTable& texts, int line);

template <class Take>
void LanguageLineSplitter::Feed(std::string_view piece, Take&& take) {
  constexpr char kEndOfFile = '\x1A';
  std::size_t i = 0;
  while (i < piece.size() && !ended_) {
    if (afterCr_) {
      afterCr_ = false;
      if (piece[i] == '\n') {
        ++i;
        continue;
      }
    }
    const std::size_t stop = piece.find_first_of(std::string_view("\r\x1A", 2), i);
    const std::size_t runEnd = stop == std::string_view::npos ? piece.size() : stop;
    if (runEnd > i && line_ < kLanguageFileLines) take(line_, piece.substr(i, runEnd - i));
    if (stop == std::string_view::npos) break;
    if (piece[stop] == kEndOfFile) {
      ended_ = true;
    } else {
      ++line_;
      afterCr_ = true;
    }
    i = stop + 1;
  }
}

}  // namespace kelpen
