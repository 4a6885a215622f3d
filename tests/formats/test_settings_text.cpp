// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// The settings file's text, over two fields of the test's own: what is read
// from good and damaged text, what is left out and said, what is written.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formats/settings_text.h"

namespace kelpen {
namespace {

// A number from 0 to 9 and a yes or no; `count` writes no line at 0.
struct Values {
  int count = 0;
  bool flag = false;
  // The functions capture this, so a field list reads and writes the very object it came from. It
  // must not outlive that object, and a copy of the object would not be reached through it.
  std::vector<SettingsField> Fields() {
    return {{"count", "a digit", [this](std::string_view v) { return ReadSettingsNumber(v, 0, 9, count); },
             [this] { return count == 0 ? std::string() : std::to_string(count); }},
            {"flag", "yes or no", [this](std::string_view v) { return ReadSettingsYesNo(v, flag); },
             [this]() -> std::string { return SettingsYesNo(flag); }}};
  }
};

TEST(SettingsTextFormat, ReadsWhatIsRightAndSaysWhatIsNot) {
  // Twelve refused lines give eleven warnings: ten of their own and a last one for the other 12 -
  // 10 = 2.
  std::string manyWrong;
  for (int i = 0; i < 12; ++i) manyWrong += "count = x\n";
  std::string manyOthers;
  for (int i = 0; i <= 32; ++i) manyOthers += "other" + std::to_string(i) + " = " + std::to_string(i) + "\n";
  const struct {
    const char* name;
    std::string text;
    // The values expected after reading. 0 and false are also what Values starts with, so rows
    // that expect them show that nothing was stored.
    int count;
    bool flag;
    std::size_t others;
    std::vector<std::string> warnings;  // a part of each, in order
  } cases[] = {
      {"empty", "", 0, false, 0, {}},
      {"byte order mark, Windows line ends, blanks, comments, no last line end",
       "\xEF\xBB\xBF# by hand\r\n\r\n  \t# indented\r\n  count\t=  7  \r\nflag=on",
       7,
       true,
       0,
       {}},
      {"lines that are no setting, and the lines after them",
       "count 5\n= 5\nmy count = 1\ncount = 5\n",
       5,
       false,
       0,
       {"line 1: no '='", "line 2: no name before the '='", "line 3: 'my count' is no setting's name"}},
      {"control characters, bytes that are not UTF-8, a line too long",
       "count = 1\x01\nflag = \xC3\x28\ncount = " + std::string(kMaxSettingsLineBytes, '1') + "\nflag = yes\n",
       0,
       true,
       0,
       {"line 1: holds control characters", "line 2: not UTF-8 text", "line 3: longer than 1024 bytes"}},
      {"a refused value, quoted, does not count as given; a second value does not count",
       "count = ten\ncount = 3\ncount = 4\n",
       3,
       false,
       0,
       {"line 1: count wants a digit, not 'ten'", "line 3: count was set on line 2 already"}},
      {"names no field knows are kept", "zeta = 1\nCOUNT = 2\nzeta = 3\n", 0, false, 3, {}},
      {"at most 32 of them", manyOthers, 0, false, 32, {"line 33: more than 32 settings the game does not know"}},
      {"at most ten warnings, then a count",
       manyWrong,
       0,
       false,
       0,
       {"line 1:", "line 2:", "line 3:", "line 4:", "line 5:", "line 6:", "line 7:", "line 8:", "line 9:", "line 10:",
        "and 2 more lines left out"}},
      {"a text too large is not read",
       "count = 5\n" + std::string(kMaxSettingsBytes, '#'),
       0,
       false,
       0,
       {"larger than 64 kB; none of them was read"}},
  };
  for (const auto& c : cases) {
    // A new object for each row, so that a value read in one row cannot meet the expectation of
    // the next.
    Values values;
    const SettingsTextRead read = ReadSettingsText(c.text, values.Fields());
    EXPECT_EQ(values.count, c.count) << c.name;
    EXPECT_EQ(values.flag, c.flag) << c.name;
    EXPECT_EQ(read.others.size(), c.others) << c.name;
    // An ASSERT, since the loop below indexes read.warnings by the expected count and would run
    // past the end of a shorter list. A failure here ends the test, and the rows after it are not
    // tried.
    ASSERT_EQ(read.warnings.size(), c.warnings.size()) << c.name;
    for (std::size_t i = 0; i < c.warnings.size(); ++i)
      EXPECT_NE(read.warnings[i].find(c.warnings[i]), std::string::npos) << c.name << ": " << read.warnings[i];
  }
}

TEST(SettingsTextFormat, WritesTheFieldsThenWhatReadsBackAsItIs) {
  Values values;
  values.count = 4;
  values.flag = true;
  // Only zeta, empty and long are to be written. The others would not read back as they are: count
  // is a field's own name, "bad name" has a blank in it, the line break in split would start a
  // second line, and the blank before "padded" would be trimmed. The long one just fits: 4 bytes
  // of name, 1 for '=' and 1019 of value make 1024, the longest line that is read.
  const std::vector<OtherSetting> others = {{"zeta", "1"},
                                            {"empty", ""},
                                            {"count", "9"},
                                            {"bad name", "1"},
                                            {"split", "1\nx"},
                                            {"blanks", " padded"},
                                            {"long", std::string(1019, 'v')}};
  const std::string text = SettingsText(values.Fields(), others);
  // The long line has no blanks around its '=', since with them it would be 1026 bytes and be
  // refused on reading. The empty value leaves no blank after its '='.
  EXPECT_EQ(text,
            "# TIRVAN Kelpen settings\n"
            "# The game writes this file again when a setting changes; lines it does not know are kept.\n"
            "count = 4\nflag = yes\nzeta = 1\nempty =\nlong=" +
                std::string(1019, 'v') + "\n");
  // Starts from 0 and false, so the 4 and the true checked below can only come from the text.
  Values back;
  const SettingsTextRead read = ReadSettingsText(text, back.Fields());
  EXPECT_TRUE(read.warnings.empty());
  EXPECT_EQ(back.count, 4);
  EXPECT_TRUE(back.flag);
  EXPECT_EQ(read.others, (std::vector<OtherSetting>{{"zeta", "1"}, {"empty", ""}, {"long", std::string(1019, 'v')}}));
  // The temporary Values lives until the end of the full expression, so the functions that point
  // to it are still good while SettingsText runs. The search covers the whole text, so the heading
  // must not contain the word either.
  EXPECT_EQ(SettingsText(Values{}.Fields(), {}).find("count"), std::string::npos) << "a field with no value: no line";
}

}  // namespace
}  // namespace kelpen
