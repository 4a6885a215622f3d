// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// What the screens around the match draw into the back buffer: splash, language
// choice, main menu, credits, rules, result and the confirmation dialog, and the
// canvas settings each of them leaves for what is drawn next.
#include <gtest/gtest.h>

#include <string>

#include "render/fixed_texts.h"
#include "render/screen_helpers.h"
#include "tests/app/screen_fixture.h"

namespace kelpen {

using namespace screens;

namespace {

std::string Line(int language, int k) { return "L" + std::to_string(language) + "K" + std::to_string(k); }

constexpr Pixel kGreen = 0x00FF00;
const Pixel kBoardBrownPixel = PixelFromColor(BoardBrown);

}  // namespace

// ---------------------------------------------------------------- splash

TEST(SplashScreen, PictureCentredOverWhatTheBufferHeld) {
  Screens s;
  ASSERT_TRUE(s.started);
  // The splash picture is 800 x 600, so it spans (112, 84) .. (911, 683).
  struct Probe {
    int x, y;
    bool splash;
  };
  // Inside and outside probes sit one pixel apart, so a shift by a single pixel fails. The corners
  // follow from centring: (1024 - 800) / 2 = 112 and 112 + 799 = 911; (768 - 600) / 2 = 84 and 84
  // + 599 = 683.
  const Probe probes[] = {{112, 84, true},  {911, 683, true},  {511, 383, true},  {111, 84, false},
                          {112, 83, false}, {912, 683, false}, {911, 684, false}, {0, 0, false}};
  // First frame: white where the picture does not reach.
  s.Paint();
  for (const Probe& p : probes)
    EXPECT_TRUE(Near(s.At(p.x, p.y), p.splash ? fixture::kSplashColour : kWhite))
        << "first frame at (" << p.x << ", " << p.y << ")";
  // Later frames keep whatever the buffer held there.
  s.Fill(kGreen);
  // This must be the second Paint of the same Screens: green differs from white, so a repeated
  // white clear would show at the five outside probes.
  s.Paint();
  for (const Probe& p : probes)
    EXPECT_TRUE(Near(s.At(p.x, p.y), p.splash ? fixture::kSplashColour : kGreen)) << "(" << p.x << ", " << p.y << ")";
}

// ---------------------------------------------------------------- language choice

namespace {

// The table keeps fixed distances: the frame is x - 5, y - 5 to x + 255, y + 155, the name is
// centred on x + 125 and starts at y + 160. For the first flag that gives 95, 95, 355, 255, 225
// and 260. A flag that moves needs all eight numbers changed.
struct FlagSpot {
  int x, y;            // flag
  int x1, y1, x2, y2;  // white frame when chosen
  int nameCentre, nameY;
};
// The 250 x 150 flags of the small game folder.
const FlagSpot kFlags[5] = {
    {100, 100, 95, 95, 355, 255, 225, 260},   {387, 309, 382, 304, 642, 464, 512, 469},
    {674, 100, 669, 95, 929, 255, 799, 260},  {100, 518, 95, 513, 355, 673, 225, 678},
    {674, 518, 669, 513, 929, 673, 799, 678},
};
constexpr Pixel kGreyFill = 0x808080;

}  // namespace

// One Screens serves all five choices, so a white frame left over from the previous choice would
// be caught at the flags that are no longer chosen.
TEST(LanguageScreen, WhiteFrameMovesWithTheLanguageFlagsStayOpaque) {
  Screens s;
  ASSERT_TRUE(s.started);
  s.g.GameScreen = gsLanguage;
  for (int chosen = 0; chosen < 5; ++chosen) {
    SCOPED_TRACE("language " + std::to_string(chosen));
    s.g.Language = static_cast<u8>(chosen);
    s.Paint();
    EXPECT_EQ(s.At(2, 2), kGreyFill);
    EXPECT_EQ(s.At(1021, 765), kGreyFill);
    for (int l = 0; l < 5; ++l) {
      SCOPED_TRACE("flag " + std::to_string(l));
      const FlagSpot& f = kFlags[l];
      // Copied opaquely: the sheet's white columns at the right are drawn.
      EXPECT_EQ(s.At(f.x, f.y), Flag(l));
      EXPECT_EQ(s.At(f.x + 247, f.y + 149), Flag(l));
      // Column 249 is the flag's last. Were white treated as transparent here, as it is for the
      // menu boards, the grey fill would show instead.
      EXPECT_EQ(s.At(f.x + 249, f.y + 75), kWhite);
      // The 9-pixel outline runs on (x1, y1) .. (x2 - 1, y2 - 1).
      const Pixel band = l == chosen ? kWhite : kGreyFill;
      // The probes stay off the corners. A 9-pixel pen reaches 4 pixels to each side of its path:
      // for the first flag the left band is 91 .. 99 and the right one 350 .. 358, just clear of
      // the flag's columns 100 .. 349. So 93 and 356 lie in the band, 87 and 362 beyond it.
      const int midX = (f.x1 + f.x2) / 2, midY = (f.y1 + f.y2) / 2;
      EXPECT_EQ(s.At(f.x1 - 2, midY), band) << "left";
      EXPECT_EQ(s.At(f.x2 + 1, midY), band) << "right";
      EXPECT_EQ(s.At(midX, f.y1 - 2), band) << "top";
      EXPECT_EQ(s.At(midX, f.y2 + 1), band) << "bottom";
      EXPECT_EQ(s.At(f.x1 - 8, midY), kGreyFill) << "outside";
      EXPECT_EQ(s.At(f.x2 + 7, midY), kGreyFill) << "outside";
    }
  }
}

TEST(LanguageScreen, EachNameUnderItsFlagInTheTextColourLeftBefore) {
  Screens s;
  ASSERT_TRUE(s.started);
  SKIP_WITHOUT_TYPEFACE(s);
  s.g.GameScreen = gsLanguage;
  s.g.Language = 3;
  // Fresh from start-up the canvas has the window-text colour, black; the
  // screen itself never sets one.
  for (TColor before : {clWindowText, clBlue}) {
    SCOPED_TRACE(before);
    // Set before each frame because the screen only inherits this colour; blue in the second round
    // proves that black is not simply hard-wired.
    s.Canvas().Font.Color = before;
    s.Paint();
    for (int l = 0; l < 5; ++l) {
      const std::string name = Line(l, 0);
      EXPECT_TRUE(s.TextAt(name, kFlags[l].nameCentre - s.TextWidth(name, 16) / 2, kFlags[l].nameY, 16, before));
    }
  }
}

// ---------------------------------------------------------------- main menu

TEST(MenuScreen, SelectedEntryBlackOthersBoardBrown) {
  Screens s;
  ASSERT_TRUE(s.started);
  SKIP_WITHOUT_TYPEFACE(s);
  s.g.GameScreen = gsMenu;
  struct Case {
    u8 menuIndex, language;
  };
  // Each entry is selected once, each time with a different language, so a mix-up of the two
  // indices cannot go unnoticed.
  for (const Case c : {Case{0, 0}, Case{1, 2}, Case{2, 4}, Case{3, 1}}) {
    SCOPED_TRACE("entry " + std::to_string(c.menuIndex) + ", language " + std::to_string(c.language));
    s.g.MenuIndex = c.menuIndex;
    s.g.Language = c.language;
    s.Paint();
    EXPECT_TRUE(Near(s.At(5, 5), kMenuLake));
    for (int i = 0; i < 4; ++i) {
      // Boards repeat every 95 pixels: tops at 330, 425, 520 and 615, with the lettering 30 pixels
      // below each top.
      const int boardY = 330 + 95 * i;
      EXPECT_EQ(s.At(370, boardY), MenuBoard(i));
      // The last coloured pixel of the board: it has 294 coloured columns and 80 rows, so column
      // 294 is already white and lets the lake through.
      EXPECT_EQ(s.At(370 + 293, boardY + 79), MenuBoard(i));
      EXPECT_TRUE(Near(s.At(370 + 294, boardY), kMenuLake)) << "white of board " << i << " is transparent";
      const std::string entry = Line(c.language, i + 1);
      const TColor ink = i == c.menuIndex ? clBlack : BoardBrown;
      EXPECT_TRUE(s.TextAt(entry, 512 - s.TextWidth(entry, 16) / 2 + 6, 360 + 95 * i, 16, ink));
    }
    EXPECT_TRUE(s.TextAt(kCopyrightLine, 300, 736, 12, clBlack));
    EXPECT_TRUE(s.TextAt(kVersionLabel, 550, 710, 12, clBlack));
  }
}

// ---------------------------------------------------------------- credits, rules, result

namespace {

// The board of the lower screens: 640 x 470 at (204, 298), over the lake.
void ExpectLakeWithBoard(Screens& s) {
  EXPECT_TRUE(Near(s.At(5, 5), kLake));
  EXPECT_EQ(s.At(204, 768 - kBoardH), kBoard);
  // The far corner follows from the size: 204 + 640 - 1 = 843 and 298 + 470 - 1 = 767, the last
  // row of the buffer. The three probes after it lie one pixel outside.
  EXPECT_EQ(s.At(843, 767), kBoard);
  EXPECT_TRUE(Near(s.At(203, 767), kLake));
  EXPECT_TRUE(Near(s.At(844, 767), kLake));
  EXPECT_TRUE(Near(s.At(204, 768 - kBoardH - 1), kLake));
}

}  // namespace

TEST(CreditsScreen, TitleBlueLinesAndFixedCredits) {
  Screens s;
  ASSERT_TRUE(s.started);
  s.g.GameScreen = gsCredits;
  s.g.Language = 2;
  s.Paint();
  ExpectLakeWithBoard(s);
  // Placed after the picture checks so that these still run where the typeface is lacking.
  SKIP_WITHOUT_TYPEFACE(s);
  EXPECT_TRUE(s.TextAt(kProductTitle, 512 - s.TextWidth(kProductTitle, 24) / 2, 320, 24, clWhite));
  struct Row {
    std::string text;
    int y, points;
    TColor ink;
  };
  const Row rows[] = {
      {Line(2, 12), 400, 14, clBlue},          {kFirstAuthorCredit, 450, 12, clWhite}, {Line(2, 13), 500, 14, clBlue},
      {kSecondAuthorCredit, 550, 12, clWhite}, {Line(2, 14), 600, 14, clBlue},         {kMusicCredit, 650, 12, clWhite},
      {Line(2, 15), 700, 14, clBlue},
  };
  for (const Row& r : rows)
    EXPECT_TRUE(s.TextAt(r.text, 512 - s.TextWidth(r.text, r.points) / 2 + 14, r.y, r.points, r.ink));
}

TEST(RulesScreen, FiveFishWithTheirPoints) {
  Screens s;
  ASSERT_TRUE(s.started);
  s.g.GameScreen = gsRules;
  s.g.Language = 1;
  s.Paint();
  ExpectLakeWithBoard(s);
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE("kind " + std::to_string(i));
    // First frame as drawn (not mirrored): its white columns are on the right.
    EXPECT_EQ(s.At(400, 400 + 70 * i), FishColour(i, 0));
    // The last coloured pixel of a 40 x 20 frame: column 37, row 19. Columns 38 and 39 are white
    // and must let the board show, which the next probe checks at 438.
    EXPECT_EQ(s.At(437, 419 + 70 * i), FishColour(i, 0));
    EXPECT_EQ(s.At(438, 400 + 70 * i), kBoard);
    EXPECT_EQ(s.At(399, 400 + 70 * i), kBoard);
  }
  SKIP_WITHOUT_TYPEFACE(s);
  EXPECT_TRUE(s.TextAt(Line(1, 19), 512 - s.TextWidth(Line(1, 19), 24) / 2 + 14, 320, 24, clWhite));
  // The points rise by 8 per kind, and each text starts 10 pixels above its fish: kind 2 is drawn
  // at y 540, its "= 24" at 530.
  const char* const points[] = {"= 8", "= 16", "= 24", "= 32", "= 40"};
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(s.TextAt(points[i], 500, 390 + 70 * i, 24, clWhite));
}

TEST(ResultScreen, LostMatchShowsLine28AnythingElseLine29) {
  Screens s;
  ASSERT_TRUE(s.started);
  SKIP_WITHOUT_TYPEFACE(s);
  s.g.GameScreen = gsResult;
  s.g.Language = 4;
  struct Case {
    u8 match;
    int line;
  };
  // The idle and running states are included to pin down that the choice tests for a lost match
  // alone and does not ask whether the match was won.
  for (const Case c : {Case{msLost, 28}, Case{msWon, 29}, Case{msIdle, 29}, Case{msRunning, 29}}) {
    SCOPED_TRACE("match state " + std::to_string(c.match));
    s.g.Match = c.match;
    s.Paint();
    ExpectLakeWithBoard(s);
    const std::string text = Line(4, c.line);
    EXPECT_TRUE(s.TextAt(text, 512 - s.TextWidth(text, 22) / 2 + 14, 340, 22, clWhite));
  }
}

// ---------------------------------------------------------------- dialog overlay

namespace {

// The fixture's boards are 296 wide, so both lie at x 364; the answers start at
// 384 and end at 640.
constexpr int kBoardX = 364, kAnswerY = 250;

// Checks one answer: boxed (white on BoardBrown, the box exactly its cell) or
// plain BoardBrown lettering on the board.
void ExpectAnswer(Screens& s, const std::string& text, int x, bool highlighted) {
  SCOPED_TRACE(text + (highlighted ? " highlighted" : " plain"));
  // The box is as large as the text cell, so its expected size is measured with the same font
  // size. The probe just below the cell needs the line height to stay under 50, as the lower board
  // ends at row 299.
  const int w = s.TextWidth(text, 24), h = s.LineHeight(24);
  EXPECT_TRUE(s.TextAt(text, x, kAnswerY, 24, highlighted ? clWhite : BoardBrown));
  const Pixel inside = highlighted ? kBoardBrownPixel : MenuBoard(1);
  EXPECT_EQ(s.At(x, kAnswerY), inside);
  EXPECT_EQ(s.At(x + w - 1, kAnswerY + h - 1), inside);
  EXPECT_EQ(s.At(x - 1, kAnswerY), MenuBoard(1));
  EXPECT_EQ(s.At(x + w, kAnswerY + h - 1), MenuBoard(1));
  EXPECT_EQ(s.At(x, kAnswerY + h), MenuBoard(1));
}

}  // namespace

// Even dialog values highlight yes, odd ones no; all four values are painted over the same menu,
// which is redrawn each time and so clears the previous box.
TEST(DialogOverlay, HighlightedAnswerBoxedByParity) {
  Screens s;
  ASSERT_TRUE(s.started);
  SKIP_WITHOUT_TYPEFACE(s);
  s.g.GameScreen = gsMenu;
  s.g.Language = 1;
  for (u8 dialog = 1; dialog <= 4; ++dialog) {
    SCOPED_TRACE("dialog " + std::to_string(dialog));
    s.g.Dialog = dialog;
    s.Paint();
    EXPECT_EQ(s.At(kBoardX, 140), MenuBoard(0));
    EXPECT_EQ(s.At(kBoardX, 220), MenuBoard(1));
    EXPECT_TRUE(Near(s.At(kBoardX - 1, 140), kMenuLake));
    const std::string question = Line(1, 8), yes = Line(1, 9), no = Line(1, 10);
    EXPECT_TRUE(s.TextAt(question, 512 - s.TextWidth(question, 14) / 2, 170, 14, clBlack));
    const bool even = dialog % 2 == 0;
    ExpectAnswer(s, yes, kBoardX + 20, even);
    // This answer is aligned by its right end, 364 + 296 - 20 = 640, so its start depends on the
    // width of the text; yes always starts at 384.
    ExpectAnswer(s, no, kBoardX + 296 - 20 - s.TextWidth(no, 24), !even);
  }
}

// The dialog sets no colour for its question, so a change to the last text colour of a screen also
// changes the question drawn over it.
TEST(DialogOverlay, QuestionTakesTheColourTheScreenBeneathLeft) {
  Screens s;
  ASSERT_TRUE(s.started);
  SKIP_WITHOUT_TYPEFACE(s);
  struct Case {
    const char* name;
    u8 screen, match;
    TColor question;
  };
  const Case cases[] = {
      {"main menu", gsMenu, msIdle, clBlack},
      {"credits", gsCredits, msIdle, clWhite},
      {"result after the leave dialog stayed open", gsResult, msWon, clWhite},
      {"play screen", gsPlaying, msRunning, clBlack},
      {"a screen without drawing", 6, msIdle, clBlue},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    s.g.GameScreen = c.screen;
    s.g.Match = c.match;
    s.g.Dialog = dlgLeaveNo;
    // Keeps the play screen case free of fish; the other screens do not depend on it.
    for (TFish& fish : s.g.Fish) fish.State = fsGone;
    s.Canvas().Font.Color = clBlue;  // what an earlier frame may have left
    s.Paint();
    // The language is never set in this test, so the question is expected in language 0, the one
    // in force after start-up.
    const std::string question = Line(0, 8);
    EXPECT_TRUE(s.TextAt(question, 512 - s.TextWidth(question, 14) / 2, 170, 14, c.question));
  }
}

// An undrawn screen number leaves the green fill alone, which shows exactly which pixels the
// dialog itself touches.
TEST(DialogOverlay, DrawnOverAScreenWithoutDrawing) {
  Screens s;
  ASSERT_TRUE(s.started);
  s.g.GameScreen = 6;
  s.g.Dialog = dlgQuitYes;
  s.Fill(kGreen);
  s.Paint();
  EXPECT_EQ(s.At(0, 0), kGreen);
  EXPECT_EQ(s.At(kBoardX - 1, 140), kGreen);
  EXPECT_EQ(s.At(kBoardX, 140), MenuBoard(0));
  // Last coloured column and last row of the upper board: 140 + 79 = 219, so the lower board joins
  // it at 220 without a gap.
  EXPECT_EQ(s.At(kBoardX + 293, 219), MenuBoard(0));
  EXPECT_EQ(s.At(kBoardX, 220), MenuBoard(1));
  EXPECT_EQ(s.At(kBoardX + 294, 230), kGreen) << "the boards' white stays undrawn";
  EXPECT_EQ(s.At(kBoardX, 300), kGreen);
  // A frame is presented even when the screen number draws nothing, and start-up has not presented
  // one of its own.
  EXPECT_EQ(s.desk.framesPresented, 1);
}

// ---------------------------------------------------------------- settings left behind

TEST(ScreenSettings, EachScreenLeavesItsFontBrushAndPen) {
  Screens s;
  ASSERT_TRUE(s.started);
  // These values differ from all that the screens set, so finding one after Paint means the
  // setting was left untouched.
  constexpr TColor kOldInk = 0x123456, kOldPen = 0x654321;
  constexpr int kOldSize = 10, kOldPenWidth = 3;
  struct Case {
    const char* name;
    u8 screen, dialog;
    int size;
    TColor ink;
    TColor pen;
    int penWidth;
  };
  // The dialog's final ink is that of the no answer: white when no is highlighted, BoardBrown when
  // yes is. The dialog replaces font size and ink but leaves the pen, so over the language screen
  // the white 9-pixel pen remains.
  const Case cases[] = {
      {"splash", gsSplash, 0, kOldSize, kOldInk, kOldPen, kOldPenWidth},
      {"menu", gsMenu, 0, 12, clBlack, kOldPen, kOldPenWidth},
      {"credits", gsCredits, 0, 12, clWhite, kOldPen, kOldPenWidth},
      {"rules", gsRules, 0, 24, clWhite, kOldPen, kOldPenWidth},
      {"result", gsResult, 0, 22, clWhite, kOldPen, kOldPenWidth},
      {"play", gsPlaying, 0, 36, clBlack, clBlack, 1},
      {"language", gsLanguage, 0, 16, kOldInk, clWhite, 9},
      {"no drawing", 8, 0, kOldSize, kOldInk, kOldPen, kOldPenWidth},
      {"dialog, no highlighted", 8, dlgQuitNo, 24, clWhite, kOldPen, kOldPenWidth},
      {"dialog, yes highlighted", 8, dlgLeaveYes, 24, BoardBrown, kOldPen, kOldPenWidth},
      {"menu with dialog", gsMenu, dlgQuitYes, 24, BoardBrown, kOldPen, kOldPenWidth},
      {"language with dialog", gsLanguage, dlgQuitNo, 24, clWhite, clWhite, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    s.g.GameScreen = c.screen;
    s.g.Dialog = c.dialog;
    s.g.Match = c.screen == gsPlaying ? msRunning : c.screen == gsResult ? msLost : msIdle;
    TCanvas& cv = s.Canvas();
    // Reset for each case, as the canvas would otherwise still carry the settings of the case
    // before.
    cv.Font.SetSize(kOldSize);
    cv.Font.Color = kOldInk;
    cv.Pen.Color = kOldPen;
    cv.Pen.Width = kOldPenWidth;
    s.Paint();
    EXPECT_EQ(cv.Font.Size(), c.size);
    EXPECT_EQ(cv.Font.Color, c.ink);
    EXPECT_EQ(cv.Pen.Color, c.pen);
    EXPECT_EQ(cv.Pen.Width, c.penWidth);
    // Every frame ends with a clear white brush, so the next text has no box.
    EXPECT_EQ(cv.Brush.Style(), bsClear);
    EXPECT_EQ(cv.Brush.Color(), clWhite);
  }
}

}  // namespace kelpen
