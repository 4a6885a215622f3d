// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
#pragma once
// The options screen's board over the picture: a wooden board in the dialogs'
// colours with the screen's title and one line per option, its name on the
// left and its value on the right, the cursor's line lettered white on the
// boards' brown as the dialog's chosen answer is.
#include <cstddef>
#include <string>
#include <vector>

#include "graphics/graphics.h"
#include "graphics/rect.h"

namespace kelpen {

// The room a line's name and value share (the board less its insets), the
// least gap between them, and the sizes the board letters them in: every text
// of the screen must fit them in the game's typeface.
inline constexpr int kOptionsTextRoom = 632;
inline constexpr int kOptionsValueGap = 24;
inline constexpr int kOptionsLinePoints = 16;
inline constexpr int kOptionsTitlePoints = 24;

struct OptionsLine {
  std::string name;   // Windows-1252
  std::string value;  // Windows-1252; may be empty
};

struct OptionsView {
  std::string title;
  std::vector<OptionsLine> lines;
  std::size_t cursor = 0;
};

// Where the board and its lines lie for `lines` lines: the same for drawing
// and for finding the line a click or a tap is on.
struct OptionsLayout {
  TRect board;
  std::vector<TRect> lines;
};
OptionsLayout LayOutOptions(std::size_t lines);

// The line at a point of the frame; lines.size() when none is.
std::size_t OptionsLineAt(const OptionsLayout& layout, int x, int y);

// Draws the board into the canvas and answers the box it covers. The canvas's
// font, brush and pen are as they were afterwards.
TRect DrawOptionsBoard(TCanvas& c, const OptionsView& view);

}  // namespace kelpen
