// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// The main menu's pictures under the confirmation dialog, drawn by the game
// itself: what the dialog covers is what differs between the menu drawn with
// and without it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "render/screen_helpers.h"
#include "tests/app/screen_fixture.h"

namespace kelpen {

using namespace screens;

namespace {

// Where the title lettering of HG0.jpg leaves any trace (with its outline and
// shadow), as the picture build records it beside the drawings.
const std::string kTitleMask = std::string(KELPEN_SOURCE_DIR) + "/datasrc/pictures/masks/HG0_title.bmp";

// The menu of the game's data folder, drawn without and with the quit dialog
// (its confirming answer highlighted).
class GameDataMenu : public testing::Test {
 protected:
  void SetUp() override {
    const std::filesystem::path data = KELPEN_DATA_DIR;
    if (!std::filesystem::exists(data / "Grafik" / "HG0.jpg") || !std::filesystem::exists(data / "sprachen.dat"))
      GTEST_SKIP() << "the game's data folder is not complete";
    s_ = std::make_unique<Screens>(data);
    ASSERT_TRUE(s_->started);
    s_->g.GameScreen = gsMenu;
    s_->g.Match = msIdle;
    s_->g.Language = 1;
    s_->g.Dialog = dlgNone;
    s_->Paint();
    menu_ = s_->Buffer().Image().pixels;
    s_->g.Dialog = dlgQuitYes;
    s_->Paint();
    dialog_ = s_->Buffer().Image().pixels;
  }

  bool Covered(int x, int y) const {
    const std::size_t i = static_cast<std::size_t>(y) * kScreenWidth + static_cast<std::size_t>(x);
    return (menu_[i] & 0xFFFFFFu) != (dialog_[i] & 0xFFFFFFu);
  }
  Pixel DialogAt(int x, int y) const {
    return dialog_[static_cast<std::size_t>(y) * kScreenWidth + static_cast<std::size_t>(x)] & 0xFFFFFFu;
  }

  std::unique_ptr<Screens> s_;
  std::vector<Pixel> menu_, dialog_;
};

// Both boards of the dialog stay clear of the title painted into the menu's
// background, by a few pixels, so that it reads whole while the dialog is open.
TEST_F(GameDataMenu, DialogBoardsLeaveTheTitleWhole) {
  constexpr int kClearance = 3;
  TBitmap mask;
  ASSERT_NO_THROW(mask.LoadFromFile(kTitleMask));
  const PixelImage& title = mask.Image();
  ASSERT_EQ(title.width, kScreenWidth);
  ASSERT_EQ(title.height, kScreenHeight);
  auto lettering = [&title](int x, int y) { return (title.Row(y)[x] & 0xFFFFFFu) == 0; };

  int letteringPixels = 0, titleBottom = -1;
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x)
      if (lettering(x, y)) ++letteringPixels, titleBottom = y;
  ASSERT_GT(letteringPixels, 10000) << "no title in the mask";

  int dialogPixels = 0, dialogTop = kScreenHeight, tooClose = 0, nearestGap = kScreenHeight;
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x) {
      if (!Covered(x, y)) continue;
      ++dialogPixels;
      dialogTop = std::min(dialogTop, y);
      // Lettering near this pixel of the dialog, and the nearest above it.
      for (int yy = std::max(0, y - 40); yy <= std::min(kScreenHeight - 1, y + kClearance); ++yy)
        for (int xx = std::max(0, x - kClearance); xx <= std::min(kScreenWidth - 1, x + kClearance); ++xx)
          if (lettering(xx, yy)) {
            if (yy <= y) nearestGap = std::min(nearestGap, y - yy);
            tooClose += std::abs(y - yy) <= kClearance;
          }
    }
  ASSERT_GT(dialogPixels, 2 * 200 * 50) << "the dialog drew no boards";
  std::printf(
      "[ menu     ] title down to row %d; the dialog's boards from row %d; nearest lettering %d rows above a board\n",
      titleBottom, dialogTop, nearestGap);
  EXPECT_EQ(tooClose, 0) << "pixels of the dialog within " << kClearance << " pixels of the title's lettering";
}

// The highlighted answer's filled box sits in the middle of the answers' board:
// the board's rows, in a column beside the box, are centred on the box's rows.
TEST_F(GameDataMenu, AnswersSitInTheMiddleOfTheirBoard) {
  const Pixel brown = PixelFromColor(BoardBrown);
  // The box is the confirming answer's text cell on the left half of the screen:
  // the rows and columns where brown fills more than half of a row's run.
  int boxTop = -1, boxBottom = -1, boxLeft = kScreenWidth;
  for (int y = 0; y < kScreenHeight; ++y) {
    int run = 0, left = -1;
    for (int x = 0; x < kScreenCentreX; ++x)
      if (Covered(x, y) && DialogAt(x, y) == brown) {
        if (left < 0) left = x;
        ++run;
      }
    if (run < 20) continue;
    if (boxTop < 0) boxTop = y;
    boxBottom = y + 1;
    boxLeft = std::min(boxLeft, left);
  }
  ASSERT_GE(boxTop, 0) << "no highlighted answer";
  // The board in a column just left of the box: the run of rows the dialog covers there
  // that holds the box's rows.
  const int x = boxLeft - 4;
  int boardTop = boxTop, boardBottom = boxBottom;
  while (boardTop > 0 && Covered(x, boardTop - 1)) --boardTop;
  while (boardBottom < kScreenHeight && Covered(x, boardBottom)) ++boardBottom;
  const double boxMiddle = (boxTop + boxBottom) / 2.0, boardMiddle = (boardTop + boardBottom) / 2.0;
  std::printf("[ menu     ] answer box rows %d..%d (middle %.1f) on board rows %d..%d (middle %.1f)\n", boxTop,
              boxBottom - 1, boxMiddle, boardTop, boardBottom - 1, boardMiddle);
  EXPECT_GT(boxTop - boardTop, 8) << "the box touches the board's top edge";
  EXPECT_GT(boardBottom - boxBottom, 8) << "the box touches the board's bottom edge";
  EXPECT_LE(std::abs(boxMiddle - boardMiddle), 2.5) << "the answer sits off the middle of its board";
}

}  // namespace

}  // namespace kelpen
