#pragma once
// The loaded pictures. Filled once at start, read-only while the game runs,
// freed once at the end. Two-dimensional tables are indexed kind (or angler) first.
#include <memory>

#include "platform/graphics.h"

struct PictureTables {
  std::unique_ptr<TBitmap> BackBuffer;
  std::unique_ptr<TBitmap> HookImage;
  std::unique_ptr<TBitmap> BoardImage;
  std::unique_ptr<TBitmap> ScoreImage;
  std::unique_ptr<TBitmap> BuoyImage;
  std::unique_ptr<TJPEGImage> Backgrounds[3];    // 0 menu, 1 lake, 2 splash
  std::unique_ptr<TBitmap> GiantFrames[3][12];   // 6..11 mirror 0..5
  std::unique_ptr<TBitmap> FishFrames[5][6];     // 3..5 mirror 0..2
  std::unique_ptr<TBitmap> MenuBoards[4];
  std::unique_ptr<TBitmap> AnglerImages[2];
  std::unique_ptr<TBitmap> PoseImages[2][3];
  std::unique_ptr<TBitmap> RippleFrames[6];      // 2r left piece, 2r+1 right piece
  std::unique_ptr<TBitmap> FlagImages[5];
};

constexpr int kLanguages = 5;
constexpr int kLinesPerLanguage = 37;
