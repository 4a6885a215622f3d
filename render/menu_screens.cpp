// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// The screens around the match: language choice, main menu, credits, rules,
// result, and the confirmation dialog drawn over any of them. Each drawing only
// reads the game state; what it sets on the back buffer's canvas (font size and
// colour, brush, pen) stays set for whatever is drawn next.
#include <string>

#include "render/fixed_texts.h"
#include "render/screen_helpers.h"
#include "render/screens.h"

namespace kelpen {

namespace {

// The boards' texts are centred this far right of the buffer's centre; their
// titles stand on this row.
constexpr int kBoardTextShift = 14;
constexpr int kBoardTitleY = 320;
// The credits: a heading every this many rows from the first, its name this far below it.
constexpr int kCreditsFirstY = 400;
constexpr int kCreditsStep = 100;
constexpr int kCreditsNameGap = 50;
// The main menu's entries, one below the other.
constexpr int kMenuEntryStep = 95;
// The rules' fish, one row each.
constexpr int kRulesRowStep = 70;
// The dialog's answers: their row, and their inset from the question board's edges.
constexpr int kAnswerY = 250;
constexpr int kAnswerInset = 20;
// The flags lie this far from the edges of the buffer (the centre one on its
// centre), each in a white frame this much larger on every side, its name this
// far below it.
constexpr int kFlagMargin = 100;
constexpr int kFlagFrame = 5;
constexpr int kFlagNameGap = 10;

// Draws a text centred on the buffer, shifted by d.
void TextCentred(TCanvas& c, int y, const std::string& text, int d = 0) {
  c.TextOut(CentredX(c.TextWidth(text), d), y, text);
}

// The board at the bottom edge of the credits, rules and result screens, over
// the lake background.
void LakeWithBoard(TCanvas& c, PictureTables& pics) {
  c.Draw(0, 0, pics.Backgrounds[1].get());
  const TBitmap* board = pics.BoardImage.get();
  c.Draw(204, kScreenHeight - HeightOf(board), board);
}

struct FlagPlace {
  int x, y;            // the flag's top-left corner
  int nameX, nameY;    // the name's cell (nameX before subtracting half the text width)
  int x1, y1, x2, y2;  // the white frame
};

// Where flag l, its name and its frame go, for a flag of w x h pixels.
FlagPlace PlaceOfFlag(int l, int w, int h) {
  constexpr int kLeft = kFlagMargin, kRight = kScreenWidth - kFlagMargin;
  constexpr int kTop = kFlagMargin, kBottom = kScreenHeight - kFlagMargin;
  constexpr int kF = kFlagFrame, kGap = kFlagNameGap;  // short, so that each place reads as one line
  switch (l) {
    case 0: return {kLeft, kTop, kLeft + w / 2, kTop + kGap + h, kLeft - kF, kTop - kF, kLeft + kF + w, kTop + kF + h};
    case 1: {
      constexpr int kX = kScreenCentreX;
      constexpr int kY = kScreenCentreY;
      return {kX - w / 2,      kY - h / 2,     kX, kY + kGap + h / 2, kX - kF - w / 2, kY - kF - h / 2,
              kX + kF + w / 2, kY + kF + h / 2};
    }
    case 2:
      return {kRight - w,      kTop,      kRight - w / 2, kTop + kGap + h,
              kRight - kF - w, kTop - kF, kRight + kF,    kTop + kF + h};
    case 3:
      return {kLeft,      kBottom - h,      kLeft + w / 2,  kBottom + kGap,
              kLeft - kF, kBottom - kF - h, kLeft + kF + w, kBottom + kF};
    default:
      return {kRight - w,      kBottom - h,      kRight - w / 2, kBottom + kGap,
              kRight - kF - w, kBottom - kF - h, kRight + kF,    kBottom + kF};
  }
}

// The flags are placed and named in this order.
constexpr int kFlagOrder[kLanguages] = {0, 2, 1, 3, 4};

}  // namespace

void DrawLanguage(const Scene& s) {
  const GameState& G = s.G;
  PictureTables& Pics = s.pics;
  TCanvas& c = Pics.BackBuffer->Canvas();
  c.Brush.SetColor(clGray);  // the brush turns solid
  c.Pen.Color = clGray;
  c.Rectangle(0, 0, kScreenWidth, kScreenHeight);
  c.Pen.Color = clWhite;
  c.Pen.Width = 9;
  c.Brush.SetStyle(bsClear);
  if (G.Language < kLanguages) {
    const TBitmap* flag = Pics.FlagImages[G.Language].get();
    const FlagPlace p = PlaceOfFlag(G.Language, WidthOf(flag), HeightOf(flag));
    c.Rectangle(p.x1, p.y1, p.x2, p.y2);
  }
  for (int l : kFlagOrder) {
    const TBitmap* flag = Pics.FlagImages[l].get();
    if (!flag) continue;
    const FlagPlace p = PlaceOfFlag(l, flag->Width(), flag->Height());
    c.CopyRect(p.x, p.y, flag->Width(), flag->Height(), *flag, 0, 0);
  }
  // No text colour here: the names take the colour the canvas already has.
  c.Font.SetSize(16);
  for (int l : kFlagOrder) {
    const TBitmap* flag = Pics.FlagImages[l].get();
    const FlagPlace p = PlaceOfFlag(l, WidthOf(flag), HeightOf(flag));
    const std::string& name = TextOf(s.texts, static_cast<unsigned>(l), TextLine::LanguageName);
    c.TextOut(p.nameX - c.TextWidth(name) / 2, p.nameY, name);
  }
}

void DrawMenu(const Scene& s) {
  const GameState& G = s.G;
  PictureTables& Pics = s.pics;
  TCanvas& c = Pics.BackBuffer->Canvas();
  c.Draw(0, 0, Pics.Backgrounds[0].get());
  c.Font.SetSize(16);
  for (int i = 0; i < kMenuEntries; ++i) {
    c.Draw(370, 330 + kMenuEntryStep * i, Pics.MenuBoards[i].get());
    c.Font.Color = G.MenuIndex == i ? clBlack : BoardBrown;
    TextCentred(c, 360 + kMenuEntryStep * i, TextOf(s.texts, G.Language, static_cast<int>(TextLine::MenuEntry0) + i),
                6);
  }
  c.Font.SetSize(12);
  c.Font.Color = clBlack;
  c.TextOut(300, 736, kCopyrightLine);
  c.TextOut(550, 710, kVersionLabel);
}

void DrawCredits(const Scene& s) {
  const GameState& G = s.G;
  PictureTables& Pics = s.pics;
  TCanvas& c = Pics.BackBuffer->Canvas();
  LakeWithBoard(c, Pics);
  c.Font.Color = clWhite;
  c.Font.SetSize(24);
  TextCentred(c, kBoardTitleY, kProductTitle);
  c.Font.SetSize(14);
  c.Font.Color = clBlue;
  constexpr int kFirst = static_cast<int>(TextLine::CreditsFirst);
  constexpr int kLast = static_cast<int>(TextLine::CreditsLast);
  for (int k = kFirst; k <= kLast; ++k)
    TextCentred(c, kCreditsFirstY + kCreditsStep * (k - kFirst), TextOf(s.texts, G.Language, k), kBoardTextShift);
  c.Font.SetSize(12);
  c.Font.Color = clWhite;
  const char* const names[] = {kFirstAuthorCredit, kSecondAuthorCredit, kMusicCredit};
  for (int i = 0; i < 3; ++i)
    TextCentred(c, kCreditsFirstY + kCreditsStep * i + kCreditsNameGap, names[i], kBoardTextShift);
}

void DrawRules(const Scene& s) {
  const GameState& G = s.G;
  PictureTables& Pics = s.pics;
  TCanvas& c = Pics.BackBuffer->Canvas();
  LakeWithBoard(c, Pics);
  c.Font.Color = clWhite;
  c.Font.SetSize(24);
  TextCentred(c, kBoardTitleY, TextOf(s.texts, G.Language, TextLine::RulesTitle), kBoardTextShift);
  for (int i = 0; i < kFishKinds; ++i) {
    c.Draw(400, 400 + kRulesRowStep * i, Pics.FishFrames[i][0].get());
    c.TextOut(500, 390 + kRulesRowStep * i, "= " + std::to_string(8 * (i + 1)));
  }
}

void DrawResult(const Scene& s) {
  const GameState& G = s.G;
  PictureTables& Pics = s.pics;
  TCanvas& c = Pics.BackBuffer->Canvas();
  LakeWithBoard(c, Pics);
  c.Font.Color = clWhite;
  c.Font.SetSize(22);
  TextCentred(c, 340, TextOf(s.texts, G.Language, G.Match == msLost ? TextLine::MatchLost : TextLine::MatchOver),
              kBoardTextShift);
}

void DrawDialog(const Scene& s) {
  const GameState& G = s.G;
  PictureTables& Pics = s.pics;
  TCanvas& c = Pics.BackBuffer->Canvas();
  const TBitmap* question = Pics.MenuBoards[0].get();
  const TBitmap* answers = Pics.MenuBoards[1].get();
  const int w0 = WidthOf(question);
  c.Draw(CentredX(w0), 140, question);
  c.Draw(CentredX(WidthOf(answers)), 220, answers);
  // The question keeps the text colour the screen beneath left.
  c.Font.SetSize(14);
  TextCentred(c, 170, TextOf(s.texts, G.Language, TextLine::DialogQuestion));
  c.Font.SetSize(24);
  const bool confirmHighlighted = G.Dialog % 2 == 0;
  auto answerStyle = [&c](bool highlighted) {
    if (highlighted) {
      c.Font.Color = clWhite;
      c.Brush.SetColor(BoardBrown);  // an opaque box behind the text
    } else {
      c.Font.Color = BoardBrown;
    }
  };
  answerStyle(confirmHighlighted);
  c.TextOut(kScreenCentreX - w0 / 2 + kAnswerInset, kAnswerY, TextOf(s.texts, G.Language, TextLine::DialogConfirm));
  c.Brush.SetStyle(bsClear);
  answerStyle(!confirmHighlighted);
  const std::string& decline = TextOf(s.texts, G.Language, TextLine::DialogDecline);
  c.TextOut(kScreenCentreX + w0 / 2 - c.TextWidth(decline) - kAnswerInset, kAnswerY, decline);
  c.Brush.SetStyle(bsClear);
}

}  // namespace kelpen
