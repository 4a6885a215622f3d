// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
#pragma once
// A started game on the headless desktop, for looking at what the screens draw
// into the back buffer: the small game folder (or the real data folder) with the
// game's typeface, and probes that compare drawn pixels with what should be there.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/form1.h"
#include "platform/headless/headless_desktop.h"
#include "tests/support/game_folder_fixture.h"

namespace kelpen {

namespace screens {

// Colours of the small game folder's pictures, as WriteGameFolder makes them
// (0x00RRGGBB). Frames of a sheet count up from the sheet's base colour; every
// sheet frame has two white columns at its right edge.
constexpr Pixel kMenuLake = 0x808080;  // HG0.jpg
constexpr Pixel kLake = 0x4080C0;      // HG1.jpg
constexpr Pixel kBoard = 0x203040;     // Brett.bmp, 640 x 470
constexpr Pixel kScorePanel = 0xE0C090;
constexpr Pixel kBuoy = 0xE02020;        // 40 x 56
constexpr Pixel kAnglerBody = 0x605040;  // 100 x 140, both anglers
constexpr Pixel kWhite = 0xFFFFFF;
constexpr Pixel kBlack = 0x000000;
constexpr int kBuoyW = 40, kBuoyH = 56;
constexpr int kBoardH = 470;
constexpr int kAnglerW = 100;
constexpr int kPoseW = 240, kPoseH = 100;
constexpr int kFlagW = 250, kFlagH = 150;
constexpr Pixel Pose(int p) { return 0x302010 + static_cast<Pixel>(p); }
constexpr Pixel Ripple(int i) { return 0x405080 + static_cast<Pixel>(i); }
constexpr Pixel Flag(int l) { return 0x102030 + static_cast<Pixel>(l); }
constexpr Pixel MenuBoard(int i) { return 0xD0A060 + static_cast<Pixel>(i); }
constexpr Pixel FishColour(int kind, int frame) {
  return fixture::kFishColour + (static_cast<Pixel>(kind) << 8) + static_cast<Pixel>(frame);
}
constexpr Pixel GiantColour(int kind, int frame) {
  return 0x106010 + (static_cast<Pixel>(kind) << 16) + static_cast<Pixel>(frame);
}

// Channels within `tolerance` of each other (JPEG backgrounds are not exact).
bool Near(Pixel a, Pixel b, int tolerance = 4);

class Screens {
 public:
  // Starts the game in a fresh small game folder holding the game's typeface
  // (when data/AnuDaw.ttf exists), or, with a path, in that game folder.
  explicit Screens(const std::filesystem::path& gameFolder = {});
  ~Screens();
  Screens(const Screens&) = delete;
  Screens& operator=(const Screens&) = delete;

  bool started = false;
  bool hasTypeface = false;  // the back buffer's font is the game's own face

  // The back buffer and its canvas.
  TBitmap& Buffer() { return *f.Pics.BackBuffer; }
  TCanvas& Canvas() { return Buffer().Canvas(); }
  Pixel At(int x, int y) const;
  void Fill(Pixel p);
  void Paint() { f.PaintBox1Paint(); }
  // Width of a text at a size in the buffer's typeface (the canvas keeps its size).
  int TextWidth(const std::string& text, int points);
  int LineHeight(int points);

  // The text was drawn with its cell's top-left corner at (x, y), at `points`,
  // in `ink`: every pixel the glyphs cover fully is `ink`, and no pixel within
  // 6 pixels of the cell is `ink` where the glyphs do not reach.
  testing::AssertionResult TextAt(const std::string& text, int x, int y, int points, TColor ink);

 private:
  std::optional<GameFolder> folder_;
  std::optional<ScopedCurrentDir> here_;

 public:
  HeadlessDesktop desk;
  TForm1 f{desk};
  GameState& g = f.G;
};

// The text probes need the game's typeface; without it they are skipped.
#define SKIP_WITHOUT_TYPEFACE(screens) \
  if (!(screens).hasTypeface) GTEST_SKIP() << "data/AnuDaw.ttf is not there"

}  // namespace screens

}  // namespace kelpen
