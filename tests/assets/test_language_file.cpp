// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// The language file's line rules.
#include <gtest/gtest.h>

#include <filesystem>

#include "assets/language_texts.h"
#include "tests/support/game_folder_fixture.h"

namespace kelpen {

namespace {

struct Table {
  LanguageTable t;
};

std::string Line(const Table& x, int fileLine) { return x.t[fileLine / 37][fileLine % 37]; }

}  // namespace

TEST(LanguageFile, LineEndsAndSpecialBytes) {
  struct Case {
    const char* name;
    std::string contents;
    std::vector<std::pair<int, std::string>> expected;  // (line of the file, text)
  };
  const std::string longLine(700, 'x');
  // One case per line reads as a table.
  // clang-format off
  const Case cases[] = {
      {"crlf", "Deutsch\r\nSpielen\r\n", {{0, "Deutsch"}, {1, "Spielen"}, {2, ""}}},
      {"lone cr", "a\rb\rc", {{0, "a"}, {1, "b"}, {2, "c"}, {3, ""}}},
      {"lf only is one line", "a\nb\nc\rd", {{0, "a\nb\nc"}, {1, "d"}}},
      {"lf before cr stays", "a\n\r\nb", {{0, "a\n"}, {1, "b"}}},
      {"cr cr is an empty line", "a\r\r\nb", {{0, "a"}, {1, ""}, {2, "b"}}},
      {"byte 26 ends the file", std::string("a\r\nb\x1A") + "c\r\nd\r\n", {{0, "a"}, {1, "b"}, {2, ""}, {3, ""}}},
      {"blanks are kept", "  a b  \r\n\t\r\n", {{0, "  a b  "}, {1, "\t"}}},
      {"long line", longLine + "\r\nnext", {{0, longLine}, {1, "next"}}},
      {"8-bit bytes", "Fran\xE7" "ais\r\n\x80", {{0, "Fran\xE7" "ais"}, {1, "\x80"}}},
      {"empty file", "", {{0, ""}, {184, ""}}},
  };
  // clang-format on
  for (const Case& c : cases) {
    Table x;
    ParseLanguageFile(c.contents, x.t);
    for (const auto& [line, text] : c.expected) EXPECT_EQ(Line(x, line), text) << c.name << " line " << line;
  }
}

TEST(LanguageFile, BlocksOf37AndExtraLinesIgnored) {
  std::string s;
  for (int i = 0; i < 190; ++i) s += "T" + std::to_string(i) + "\r\n";
  Table x;
  ParseLanguageFile(s, x.t);
  EXPECT_EQ(x.t[0][0], "T0");
  EXPECT_EQ(x.t[1][0], "T37");
  EXPECT_EQ(x.t[2][35], "T109");
  EXPECT_EQ(x.t[4][36], "T184");
}

TEST(LanguageFile, ThirtySevenLinesFillOnlyTheFirstLanguage) {
  std::string s;
  for (int i = 0; i < 37; ++i) s += "T" + std::to_string(i) + "\r\n";
  Table x;
  ParseLanguageFile(s, x.t);
  EXPECT_EQ(x.t[0][36], "T36");
  for (int l = 1; l < 5; ++l)
    for (int k = 0; k < 37; ++k) EXPECT_EQ(x.t[l][k], "");
}

TEST(LanguageFile, MissingFileOrFolderCannotBeOpened) {
  Table x;
  x.t[0][0] = "untouched";
  EXPECT_EQ(ReadLanguageFile("/nonexistent/sprachen.dat", x.t), LanguageReadResult::CannotOpen);
  EXPECT_EQ(ReadLanguageFile(std::filesystem::temp_directory_path().string(), x.t), LanguageReadResult::CannotOpen);
  EXPECT_EQ(x.t[0][0], "untouched");
}

TEST(LanguageFile, ReadsAFileFromDisk) {
  GameFolder folder;
  Table x;
  ASSERT_EQ(ReadLanguageFile((folder.Path() / "sprachen.dat").string(), x.t), LanguageReadResult::Ok);
  EXPECT_EQ(x.t[3][35], "L3K35");
}

// The file is read in pieces of 64 KB: a line end split between two pieces (CR
// at the end of one, LF at the start of the next), lines longer than a piece and
// a byte 26 in a later piece must come out as from the whole contents at once.
TEST(LanguageFile, ReadingInPiecesGivesTheSameTexts) {
  constexpr std::size_t kPiece = std::size_t{64} * 1024;
  std::string contents(kPiece - 1, 'a');
  contents += "\r\nline 1\r";  // CR as the piece's last byte, LF the next piece's first
  contents += std::string(3 * kPiece, 'b') + "\r" + std::string(kPiece - 2, 'c') + "\r\n";
  for (int i = 0; i < 40; ++i) contents += "t" + std::to_string(i) + "\r\n";
  contents += "cut\x1A after the end\r\nnot a line\r\n";
  GameFolder folder;
  const auto path = folder.Path() / "sprachen.dat";
  WriteFile(path, contents);
  Table read, parsed;
  ASSERT_EQ(ReadLanguageFile(path.string(), read.t), LanguageReadResult::Ok);
  ParseLanguageFile(contents, parsed.t);
  EXPECT_EQ(Line(read, 0).size(), kPiece - 1);
  EXPECT_EQ(Line(read, 1), "line 1");
  EXPECT_EQ(Line(read, 2).size(), 3 * kPiece);
  EXPECT_EQ(Line(read, 44), "cut");
  EXPECT_EQ(Line(read, 45), "");
  for (int line = 0; line < 185; ++line) EXPECT_EQ(Line(read, line), Line(parsed, line)) << "line " << line;
}

}  // namespace kelpen
