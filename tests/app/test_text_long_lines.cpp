// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// A language file's lines may be of any length: the screens that show them draw
// a megabyte line as they draw a short one, around it nothing changes.
#include <gtest/gtest.h>

#include <string>

#include "tests/app/screen_fixture.h"

namespace kelpen {

using namespace screens;

namespace {

// Where the small game folder's language names sit (centre of the name, top of its cell).
struct NameSpot {
  int language, centre, y;
};
constexpr NameSpot kLowerNames[] = {{1, 512, 469}, {3, 225, 678}, {4, 799, 678}};

std::string Megabyte() {
  std::string s;
  while (s.size() < (1u << 20)) s += "Deutsch \xC4\xD6\xDC\xDF ";
  return s;
}

}  // namespace

TEST(LongTexts, LanguageScreenWithAMegabyteNameKeepsEveryOtherName) {
  Screens s;
  ASSERT_TRUE(s.started);
  SKIP_WITHOUT_TYPEFACE(s);
  s.f.Texts[0][0] = Megabyte();
  s.g.GameScreen = gsLanguage;
  s.g.Language = 1;
  for (int frame = 0; frame < 3; ++frame) {
    s.Paint();
    for (const NameSpot& n : kLowerNames) {
      const std::string name = "L" + std::to_string(n.language) + "K0";
      EXPECT_TRUE(s.TextAt(name, n.centre - s.TextWidth(name, 16) / 2, n.y, 16, clBlack)) << "frame " << frame;
    }
    // The first name is centred under its flag, so it runs across the whole row.
    const int lineH = s.LineHeight(16);
    for (int band = 0; band < 1024; band += 128) {
      int ink = 0;
      for (int y = 260; y < 260 + lineH; ++y)
        for (int x = band; x < band + 128; ++x) ink += s.At(x, y) == kBlack;
      EXPECT_GT(ink, 0) << "columns " << band << " .. " << band + 127;
    }
  }
}

}  // namespace kelpen
