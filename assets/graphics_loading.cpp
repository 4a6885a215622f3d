// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// Loading, slicing and mirroring every picture of the game, and freeing them.
#include "assets/graphics_loading.h"

#include <string>

#include "game/geometry.h"

namespace kelpen {

namespace {

// Fills the picture tables from the folder Grafik, measures the fish frames and releases
// everything again. Sheets pass through one reused bitmap, from which CutSlice and CutRect copy
// the pieces into bitmaps of their own, so the next load may overwrite the sheet. MeasureFrames
// reads the loaded frames and therefore belongs between LoadPictures and FreePictures. The file
// names are relative, so the game folder must be the current directory while loading.
std::unique_ptr<TBitmap> LoadKeyed(const std::string& file) {
  auto b = std::make_unique<TBitmap>();
  b->LoadFromFile(file);
  b->TransparentColor = clWhite;
  b->Transparent = true;
  return b;
}

// Slice s of a sheet of n frames stacked from the top, white transparent.
std::unique_ptr<TBitmap> CutSlice(const TBitmap& sheet, int s, int n) {
  auto b = std::make_unique<TBitmap>();
  // The division drops a remainder: a sheet 102 high with 4 frames gives slices of 25, and the
  // last 2 rows go unused. Slice 2 then starts at row 50.
  b->SetSize(sheet.Width(), sheet.Height() / n);
  b->Canvas().CopyRect(0, 0, b->Width(), b->Height(), sheet, 0, s * b->Height());
  b->TransparentColor = clWhite;
  b->Transparent = true;
  return b;
}

// A fixed-size rectangle of a sheet at (0, y).
std::unique_ptr<TBitmap> CutRect(const TBitmap& sheet, int y, int w, int h) {
  auto b = std::make_unique<TBitmap>();
  // No transparent colour is set here; a caller that needs one sets it on the result.
  b->SetSize(w, h);
  b->Canvas().CopyRect(0, 0, w, h, sheet, 0, y);
  return b;
}

}  // namespace

void VertikalSpiegeln(TBitmap& bitmap) {
  TCanvas& c = bitmap.Canvas();
  const int w = bitmap.Width(), h = bitmap.Height();
  // Only half the columns are visited, because each step swaps a pair and going on would swap them
  // back. At width 5 the pairs are 0 with 4 and 1 with 3, and column 2 stays.
  for (int i = 0; i < w / 2; ++i) {
    for (int j = 0; j < h; ++j) {
      // Both pixels are read before either is written, or one side would be lost.
      const TColor left = c.GetPixel(i, j);
      const TColor right = c.GetPixel(w - 1 - i, j);
      c.SetPixel(i, j, right);
      c.SetPixel(w - 1 - i, j, left);
    }
  }
}

void LoadPictures(PictureTables& Pics) {
  Pics.BackBuffer = std::make_unique<TBitmap>();
  Pics.BackBuffer->SetSize(kScreenWidth, kScreenHeight);
  Pics.BackBuffer->Canvas().Brush.SetStyle(bsClear);

  TBitmap sheet;

  // Loaded step by step and not through LoadKeyed, because the picture is made monochrome before
  // its transparent colour is set.
  Pics.HookImage = std::make_unique<TBitmap>();
  Pics.HookImage->LoadFromFile("Grafik/Haken.bmp");
  Pics.HookImage->SetMonochrome(true);
  Pics.HookImage->TransparentColor = clWhite;
  Pics.HookImage->Transparent = true;
  Pics.BoardImage = LoadKeyed("Grafik/Brett.bmp");
  Pics.ScoreImage = LoadKeyed("Grafik/Score.bmp");
  Pics.BuoyImage = LoadKeyed("Grafik/Boje.bmp");

  for (int k = 0; k < kFishKinds; ++k) {
    sheet.LoadFromFile("Grafik/Fisch" + std::to_string(k) + ".bmp");
    for (int f = 0; f < kFishFrames; ++f) Pics.FishFrames[k][f] = CutSlice(sheet, f, kFishFrames);
    // Mirroring left to right leaves every frame in its own rows, so the whole sheet is turned
    // once and then cut at the same places as before.
    VertikalSpiegeln(sheet);
    // Mirrored frames fill the second half of the row: with 4 frames, the mirror of frame 1 is at
    // index 5. Code that picks a frame relies on this offset.
    for (int f = 0; f < kFishFrames; ++f) Pics.FishFrames[k][f + kFishFrames] = CutSlice(sheet, f, kFishFrames);
  }
  for (int k = 0; k < kGiantKinds; ++k) {
    sheet.LoadFromFile("Grafik/BigFish" + std::to_string(k) + ".bmp");
    for (int f = 0; f < kGiantFrames; ++f) Pics.GiantFrames[k][f] = CutSlice(sheet, f, kGiantFrames);
    VertikalSpiegeln(sheet);
    // The big fish use the same layout, with `kGiantFrames` as the offset.
    for (int f = 0; f < kGiantFrames; ++f) Pics.GiantFrames[k][f + kGiantFrames] = CutSlice(sheet, f, kGiantFrames);
  }

  sheet.LoadFromFile("Grafik/Bretter.bmp");
  for (int i = 0; i < kMenuBoards; ++i) Pics.MenuBoards[i] = CutSlice(sheet, i, kMenuBoards);

  sheet.LoadFromFile("Grafik/Boje_Ani.bmp");
  // The strips are 56 wide and 6 high, so strip 3 starts at row 18. The sheet must hold both
  // halves, `2 * kRippleFrames` strips in all.
  for (int i = 0; i < 2 * kRippleFrames; ++i) {
    Pics.RippleFrames[i] = CutRect(sheet, 6 * i, 56, 6);
    Pics.RippleFrames[i]->TransparentColor = clWhite;
    Pics.RippleFrames[i]->Transparent = true;
  }

  sheet.LoadFromFile("Grafik/Flaggen.bmp");
  // Flags are 150 rows apart, so flag 2 starts at row 300; they get no transparent colour and
  // their white is drawn.
  for (int i = 0; i < kLanguages; ++i) Pics.FlagImages[i] = CutRect(sheet, 150 * i, 250, 150);

  for (int a = 0; a < kAnglers; ++a) Pics.AnglerImages[a] = LoadKeyed("Grafik/Angler" + std::to_string(a) + ".bmp");

  // Angler 1 in pose 2 comes from "Move1_2.bmp".
  for (int a = 0; a < kAnglers; ++a)
    for (int p = 0; p < kPoses; ++p)
      Pics.PoseImages[a][p] = LoadKeyed("Grafik/Move" + std::to_string(a) + "_" + std::to_string(p) + ".bmp");

  for (int i = 0; i < kBackgrounds; ++i) {
    Pics.Backgrounds[i] = std::make_unique<TJPEGImage>();
    Pics.Backgrounds[i]->BestQuality = true;
    Pics.Backgrounds[i]->LoadFromFile("Grafik/HG" + std::to_string(i) + ".jpg");
  }
}

namespace {
FrameSize SizeOf(const std::unique_ptr<TBitmap>& frame) {
  // An empty slot gives a default FrameSize instead of reading through a null pointer.
  return frame ? FrameSize{frame->Width(), frame->Height()} : FrameSize{};
}
}  // namespace

FrameSizes MeasureFrames(const PictureTables& pics) {
  FrameSizes sizes;
  // The doubled count takes in the mirrored frames, which are measured like the others.
  for (int k = 0; k < kFishKinds; ++k)
    for (int f = 0; f < 2 * kFishFrames; ++f) sizes.fish[k][f] = SizeOf(pics.FishFrames[k][f]);
  for (int k = 0; k < kGiantKinds; ++k)
    for (int f = 0; f < 2 * kGiantFrames; ++f) sizes.giant[k][f] = SizeOf(pics.GiantFrames[k][f]);
  return sizes;
}

// Resetting an empty pointer does nothing, so this also works after a load that stopped halfway,
// or when called twice. A picture added to LoadPictures needs its reset here too.
void FreePictures(PictureTables& Pics) {
  Pics.BackBuffer.reset();
  Pics.HookImage.reset();
  Pics.BoardImage.reset();
  Pics.ScoreImage.reset();
  Pics.BuoyImage.reset();
  for (auto& kind : Pics.FishFrames)
    for (auto& frame : kind) frame.reset();
  for (auto& kind : Pics.GiantFrames)
    for (auto& frame : kind) frame.reset();
  for (auto& b : Pics.MenuBoards) b.reset();
  for (auto& b : Pics.AnglerImages) b.reset();
  for (auto& angler : Pics.PoseImages)
    for (auto& pose : angler) pose.reset();
  for (auto& b : Pics.RippleFrames) b.reset();
  for (auto& b : Pics.FlagImages) b.reset();
  for (auto& b : Pics.Backgrounds) b.reset();
}

}  // namespace kelpen
