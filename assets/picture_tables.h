// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
#pragma once
// The loaded pictures. Filled once at start, read-only while the game runs,
// freed once at the end; only the splash goes as soon as the game has left it.
// Two-dimensional tables are indexed kind (or angler) first.
#include <memory>

#include "game/game_state.h"
#include "game/language_file.h"
#include "graphics/graphics.h"

namespace kelpen {

inline constexpr int kBackgrounds = 3;  // 0 menu, 1 lake, 2 splash
inline constexpr int kSplashBackground = 2;
inline constexpr int kMenuBoards = 4;

struct PictureTables {
  std::unique_ptr<TBitmap> BackBuffer;
  std::unique_ptr<TBitmap> HookImage;
  std::unique_ptr<TBitmap> BoardImage;
  std::unique_ptr<TBitmap> ScoreImage;
  std::unique_ptr<TBitmap> BuoyImage;
  std::unique_ptr<TJPEGImage> Backgrounds[kBackgrounds];
  std::unique_ptr<TBitmap> GiantFrames[kGiantKinds][2 * kGiantFrames];  // the second half mirrors the first
  std::unique_ptr<TBitmap> FishFrames[kFishKinds][2 * kFishFrames];     // likewise
  std::unique_ptr<TBitmap> MenuBoards[kMenuBoards];
  std::unique_ptr<TBitmap> AnglerImages[kAnglers];
  std::unique_ptr<TBitmap> PoseImages[kAnglers][kPoses];
  std::unique_ptr<TBitmap> RippleFrames[2 * kRippleFrames];  // 2r left piece, 2r+1 right piece
  std::unique_ptr<TBitmap> FlagImages[kLanguages];
};

}  // namespace kelpen
