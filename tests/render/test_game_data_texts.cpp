// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// The game's language file and typeface as shipped in data/: the file as the
// game's reader sees it, and a typeface that can draw every character of it.
#include <gtest/gtest.h>

#include "graphics/text_engine.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "assets/language_texts.h"
#include "render/fixed_texts.h"

namespace kelpen {

namespace {

const std::string kLanguageFile = KELPEN_DATA_DIR "/sprachen.dat";
const std::string kFontFile = KELPEN_DATA_DIR "/AnuDaw.ttf";

// Lines of a language block that some screen shows.
constexpr int kShownLines[] = {0, 1, 2, 3, 4, 8, 9, 10, 12, 13, 14, 15, 19, 28, 29, 35};

// Texts the program draws itself: the fixed labels and the texts whose wording
// is the game's own (copyright line, author and music credits).
const std::string kFixedTexts[] = {
    kProductTitle,  kVersionLabel,      kEditionLabel,       "= 0123456789",
    kCopyrightLine, kFirstAuthorCredit, kSecondAuthorCredit, kMusicCredit,
};

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The character a Windows-1252 byte stands for; 0 for the five bytes it leaves out.
char32_t Cp1252(unsigned char byte) {
  static constexpr char32_t k80[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                       0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                       0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                       0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
  return byte >= 0x80 && byte < 0xA0 ? k80[byte - 0x80] : char32_t{byte};
}

std::u32string FromCp1252(const std::string& bytes) {
  std::u32string out;
  for (unsigned char b : bytes) out += Cp1252(b);
  return out;
}

std::u32string FromUtf8(const std::string& s) {
  std::u32string out;
  for (std::size_t i = 0; i < s.size();) {
    const unsigned char b = static_cast<unsigned char>(s[i]);
    const int extra = b < 0x80 ? 0 : b < 0xE0 ? 1 : b < 0xF0 ? 2 : 3;
    char32_t c = extra == 0 ? b : b & (0x3F >> extra);
    for (int k = 1; k <= extra && i + k < s.size(); ++k) c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    out += c;
    i += extra + 1;
  }
  return out;
}

// The bytes a C++ string literal of fixed_texts.md stands for ("\xNN" escapes only).
std::string Unescape(const std::string& literal) {
  std::string out;
  for (std::size_t i = 0; i < literal.size(); ++i) {
    if (literal.compare(i, 2, "\\x") == 0 && i + 3 < literal.size()) {
      out += static_cast<char>(std::stoi(literal.substr(i + 2, 2), nullptr, 16));
      i += 3;
    } else {
      out += literal[i];
    }
  }
  return out;
}

// The table rows of fixed_texts.md: the text as the page shows it (UTF-8) and its C++ literal.
struct DocumentedText {
  std::string shown, literal;
};
std::vector<DocumentedText> DocumentedFixedTexts() {
  std::ifstream in(std::string(KELPEN_SOURCE_DIR) + "/datasrc/texts/fixed_texts.md");
  std::vector<DocumentedText> rows;
  for (std::string line; std::getline(in, line);) {
    // | use | `text` | `"literal"` |
    const std::size_t a = line.find("| `"), b = line.find("` | `\""), c = line.rfind("\"` |");
    if (line.rfind("| ", 0) != 0 || a == std::string::npos || b == std::string::npos || c == std::string::npos ||
        c <= b)
      continue;
    rows.push_back({line.substr(a + 3, b - a - 3), Unescape(line.substr(b + 6, c - b - 6))});
  }
  return rows;
}

}  // namespace

TEST(GameDataTexts, LanguageFileHasFiveBlocksOf37Lines) {
  const std::string bytes = ReadBytes(kLanguageFile);
  ASSERT_FALSE(bytes.empty()) << kLanguageFile;
  // 185 lines, each closed by CR LF, nothing after the last; no stray line end
  // or end-of-file byte inside a text
  int lines = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    ASSERT_NE(bytes[i], '\x1A') << "end-of-file byte at " << i;
    if (bytes[i] == '\r') {
      ASSERT_TRUE(i + 1 < bytes.size() && bytes[i + 1] == '\n') << "CR without LF at " << i;
      ++lines;
      ++i;
    } else {
      ASSERT_NE(bytes[i], '\n') << "LF without CR at " << i;
    }
  }
  EXPECT_EQ(lines, 185);
  EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");

  LanguageTable texts;
  ASSERT_EQ(ReadLanguageFile(kLanguageFile, texts), LanguageReadResult::Ok);
  std::set<std::string> names;
  for (int language = 0; language < 5; ++language) {
    for (int line : kShownLines)
      EXPECT_FALSE(texts[language][line].empty()) << "language " << language << " line " << line;
    for (int line = 0; line < 37; ++line) {
      const std::string& t = texts[language][line];
      EXPECT_TRUE(t.empty() || (t.front() != ' ' && t.back() != ' ')) << "language " << language << " line " << line;
    }
    names.insert(texts[language][0]);
  }
  EXPECT_EQ(names.size(), 5u) << "each block names its own language";
  EXPECT_EQ(texts[0][0], "Deutsch") << "language 0 is German, as the flags show";
}

TEST(GameDataTexts, TypefaceIsAnuDawAndDrawsEveryCharacter) {
  ASSERT_TRUE(AddFontFile(kFontFile)) << kFontFile;
  TextFace* font = FindTextFace("AnuDaw", 16);
  ASSERT_NE(font, nullptr) << kFontFile;
  EXPECT_EQ(font->FamilyName(), "AnuDaw");

  std::string all = ReadBytes(kLanguageFile);
  for (const std::string& t : kFixedTexts) all += t;
  std::set<unsigned char> bytes(all.begin(), all.end());
  ASSERT_GT(bytes.size(), 60u) << "the texts use a fair part of the code page";
  for (unsigned char b : bytes) {
    if (b == '\r' || b == '\n') continue;
    const char32_t ch = Cp1252(b);
    ASSERT_NE(ch, 0u) << "byte " << int(b) << " is not a Windows-1252 character";
    EXPECT_TRUE(font->HasGlyph(ch))
        << "no glyph for U+" << std::hex << static_cast<std::uint32_t>(ch) << " (byte " << std::dec << int(b) << ")";
  }

  RemoveFontFile(kFontFile);
}

// The page that documents the fixed texts is what the text build measures for width:
// it must hold the program's own bytes, and show the characters those bytes stand for.
TEST(GameDataTexts, FixedTextsPageHoldsTheProgramsTexts) {
  const std::vector<DocumentedText> rows = DocumentedFixedTexts();
  const std::string program[] = {kCopyrightLine, kFirstAuthorCredit, kSecondAuthorCredit, kMusicCredit};
  ASSERT_EQ(rows.size(), std::size(program));
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(rows[i].shown);
    EXPECT_EQ(rows[i].literal, program[i]);
    EXPECT_TRUE(FromUtf8(rows[i].shown) == FromCp1252(rows[i].literal)) << "the text and its literal differ";
  }
}

}  // namespace kelpen
