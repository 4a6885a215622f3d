// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
#include "render/options_board.h"

#include <algorithm>

#include "render/screen_helpers.h"

namespace kelpen {

namespace {

constexpr int kBoardWidth = 680;
constexpr int kTitleHeight = 64;
constexpr int kLineHeight = 38;
constexpr int kBottomMargin = 20;
constexpr int kInset = 24;      // the lines' text from the board's edges
constexpr int kLineInset = 12;  // the cursor's box from the board's edges
constexpr int kFrameWidth = 3;  // the board's brown edge
constexpr int kTitlePoints = 24;
constexpr int kLinePoints = 16;
constexpr int kValueGap = 24;            // the least room between a name and its value
constexpr TColor kBoardWood = 0x95D0F1;  // the dialog boards' light wood (BGR)

// `text` cut from its start until it is no wider than `width`, with an ellipsis
// in front: the end of a long path is the part that tells.
std::string FittedFromTheEnd(TCanvas& c, const std::string& text, int width) {
  if (c.TextWidth(text) <= width) return text;
  std::string ellipsis = "\x85";  // in Windows-1252
  for (std::size_t cut = 1; cut < text.size(); ++cut) {
    std::string shown = ellipsis + text.substr(cut);
    if (c.TextWidth(shown) <= width) return shown;
  }
  return ellipsis;
}

// A filled box of one colour, its edge included.
void Box(TCanvas& c, const TRect& r, TColor colour) {
  c.Brush.SetColor(colour);
  c.Pen.Color = colour;
  c.Rectangle(r.Left, r.Top, r.Right, r.Bottom);
}

}  // namespace

OptionsLayout LayOutOptions(std::size_t lines) {
  OptionsLayout layout;
  const int height = kTitleHeight + static_cast<int>(lines) * kLineHeight + kBottomMargin;
  const int left = CentredX(kBoardWidth);
  const int top = std::max(0, kScreenCentreY - height / 2);
  layout.board = TRect{left, top, left + kBoardWidth, top + height};
  for (std::size_t i = 0; i < lines; ++i) {
    const int y = top + kTitleHeight + static_cast<int>(i) * kLineHeight;
    layout.lines.push_back(TRect{left + kLineInset, y, left + kBoardWidth - kLineInset, y + kLineHeight});
  }
  return layout;
}

std::size_t OptionsLineAt(const OptionsLayout& layout, int x, int y) {
  for (std::size_t i = 0; i < layout.lines.size(); ++i) {
    const TRect& r = layout.lines[i];
    if (x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom) return i;
  }
  return layout.lines.size();
}

TRect DrawOptionsBoard(TCanvas& c, const OptionsView& view) {
  const CanvasSettingsKept kept(c);

  const OptionsLayout layout = LayOutOptions(view.lines.size());
  const TRect& b = layout.board;
  Box(c, b, BoardBrown);
  Box(c, TRect{b.Left + kFrameWidth, b.Top + kFrameWidth, b.Right - kFrameWidth, b.Bottom - kFrameWidth}, kBoardWood);
  c.Brush.SetStyle(bsClear);
  c.Font.Style = fsPlain;
  c.Font.SetSize(kTitlePoints);
  c.Font.Color = BoardBrown;
  c.TextOut(CentredX(c.TextWidth(view.title)), b.Top + (kTitleHeight - c.TextHeight(view.title)) / 2, view.title);

  c.Font.SetSize(kLinePoints);
  for (std::size_t i = 0; i < view.lines.size(); ++i) {
    const TRect& r = layout.lines[i];
    const bool chosen = i == view.cursor;
    if (chosen) {
      Box(c, r, BoardBrown);
      c.Brush.SetStyle(bsClear);
    }
    c.Font.Color = chosen ? clWhite : BoardBrown;
    const OptionsLine& line = view.lines[i];
    const int y = r.Top + (kLineHeight - c.TextHeight(line.name)) / 2;
    const int nameX = b.Left + kInset;
    c.TextOut(nameX, y, line.name);
    const int valueRoom = b.Right - kInset - (nameX + c.TextWidth(line.name) + kValueGap);
    const std::string value = FittedFromTheEnd(c, line.value, std::max(0, valueRoom));
    c.TextOut(b.Right - kInset - c.TextWidth(value), y, value);
  }
  return b;
}

}  // namespace kelpen
