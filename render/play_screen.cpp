// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// The match on screen. Bottom to top: lake, score panel, angler bodies, buoy
// with ripples, level label, each angler's pose with line and hook, the big
// fish, the small fish in slot order, both scores and the edition label.
#include <string>

#include "render/fixed_texts.h"
#include "render/screen_helpers.h"
#include "render/screens.h"

namespace kelpen {

namespace {

// The buoy floats on this row of the picture: its foot and the ripples' tops.
constexpr int kBuoyWaterLineY = 312;

// A text whose right end lies at x.
void TextRightAligned(TCanvas& c, int x, int y, const std::string& text) { c.TextOut(x - c.TextWidth(text), y, text); }

}  // namespace

void DrawPlayScreen(const Scene& s) {
  const GameState& G = s.G;
  PictureTables& Pics = s.pics;
  TCanvas& c = Pics.BackBuffer->Canvas();
  c.Draw(0, 0, Pics.Backgrounds[1].get());
  c.Draw(0, 0, Pics.ScoreImage.get());
  c.Draw(70, 170, Pics.AnglerImages[0].get());
  c.Draw(887, 173, Pics.AnglerImages[1].get());

  c.Font.Color = clBlack;
  c.Font.SetSize(18);
  c.Pen.Color = clBlack;
  c.Pen.Width = 1;

  if (G.Match == msRunning) {
    const TBitmap* buoy = Pics.BuoyImage.get();
    const int halfBuoy = WidthOf(buoy) / 2;
    c.Draw(kScreenCentreX - halfBuoy, kBuoyWaterLineY - HeightOf(buoy), buoy);
    if (G.RippleFrame < kRippleFrames) {
      const int leftPiece = 2 * G.RippleFrame;
      const TBitmap* leftRipple = Pics.RippleFrames[leftPiece].get();
      const TBitmap* rightRipple = Pics.RippleFrames[leftPiece + 1].get();
      c.Draw(kScreenCentreX - halfBuoy, kBuoyWaterLineY, leftRipple);
      c.Draw(kScreenCentreX + halfBuoy - WidthOf(rightRipple), kBuoyWaterLineY, rightRipple);
    }
    const std::string label = TextOf(s.texts, G.Language, TextLine::LevelLabel) + " " + std::to_string(G.Level);
    c.TextOut(CentredX(c.TextWidth(label)), 226, label);
  }

  for (int a = 0; a < kAnglers; ++a) {
    const TAngler& angler = G.Anglers[a];
    const int hookX = kCellPixels * angler.HookX, hookY = kCellPixels * angler.HookY;
    if (angler.Pose < kPoses) {
      const TPoseEntry& pose = PoseTable[a][angler.Pose];
      c.Draw(pose.SpriteX, pose.SpriteY, Pics.PoseImages[a][angler.Pose].get());
      c.MoveTo(pose.RodTipX, pose.RodTipY);
      c.LineTo(hookX, hookY);
    }
    // Two-coloured: its dark pixels come out in the text colour, black.
    c.Draw(hookX - 1, hookY - 2, Pics.HookImage.get());
  }

  if (G.GiantKind < kGiantKinds && G.GiantFrame < kGiantFrames) {
    const int frame = G.GiantDX < 0 ? G.GiantFrame + kGiantFrames : G.GiantFrame;
    c.Draw(kCellPixels * G.GiantX, kCellPixels * kSurfaceRow, Pics.GiantFrames[G.GiantKind][frame].get());
  }

  if (G.FishFrame < kFishFrames) {
    for (const TFish& fish : G.Fish) {
      if (fish.State == fsGone || fish.Kind >= kFishKinds) continue;
      const int frame = fish.DX < 0 ? G.FishFrame + kFishFrames : G.FishFrame;
      c.Draw(kCellPixels * fish.X, kCellPixels * fish.Y, Pics.FishFrames[fish.Kind][frame].get());
    }
  }

  TextRightAligned(c, 280, 20, std::to_string(G.Anglers[0].Score));
  TextRightAligned(c, 950, 16, std::to_string(G.Anglers[1].Score));
  c.Font.SetSize(36);
  TextRightAligned(c, 630, 16, kEditionLabel);
}

}  // namespace kelpen
