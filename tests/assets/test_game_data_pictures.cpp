// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// The pictures of the game folder (data/Grafik), read with the game's own loaders:
// everything the program relies on when it loads, cuts and draws them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/game_state.h"
#include "graphics/graphics.h"

namespace kelpen {

namespace {

const std::string kGrafik = std::string(KELPEN_DATA_DIR) + "/Grafik/";
// Coverage masks written by the picture build beside the drawings: black where
// the drawing covers a pixel, white where it leaves it out.
const std::string kMasks = std::string(KELPEN_SOURCE_DIR) + "/datasrc/pictures/masks/";

std::unique_ptr<TBitmap> LoadBitmap(const std::string& path) {
  auto bitmap = std::make_unique<TBitmap>();
  bitmap->LoadFromFile(path);
  return bitmap;
}

Pixel At(const PixelImage& image, int x, int y) { return image.Row(y)[x] & 0xFFFFFFu; }

double Luma(Pixel p) {
  return 0.299 * static_cast<double>((p >> 16) & 0xFF) + 0.587 * static_cast<double>((p >> 8) & 0xFF) +
         0.114 * static_cast<double>(p & 0xFF);
}

// Every picture with the white colour key.
const char* const kKeyed[] = {
    "Haken.bmp",   "Brett.bmp",    "Score.bmp",   "Boje.bmp",     "Fisch0.bmp",   "Fisch1.bmp",
    "Fisch2.bmp",  "Fisch3.bmp",   "Fisch4.bmp",  "BigFish0.bmp", "BigFish1.bmp", "BigFish2.bmp",
    "Bretter.bmp", "Boje_Ani.bmp", "Angler0.bmp", "Angler1.bmp",  "Move0_0.bmp",  "Move0_1.bmp",
    "Move0_2.bmp", "Move1_0.bmp",  "Move1_1.bmp", "Move1_2.bmp",
};

TEST(GameDataPictures, EveryPictureLoads) {
  for (const char* name : kKeyed) {
    SCOPED_TRACE(name);
    std::unique_ptr<TBitmap> bitmap;
    ASSERT_NO_THROW(bitmap = LoadBitmap(kGrafik + name));
    EXPECT_FALSE(bitmap->Empty());
  }
  std::unique_ptr<TBitmap> flags;
  ASSERT_NO_THROW(flags = LoadBitmap(kGrafik + "Flaggen.bmp"));
  EXPECT_GE(flags->Width(), 250);
  EXPECT_GE(flags->Height(), 750);

  for (const char* name : {"HG0.jpg", "HG1.jpg", "HG2.jpg"}) {
    SCOPED_TRACE(name);
    TJPEGImage background;
    ASSERT_NO_THROW(background.LoadFromFile(kGrafik + name));
    EXPECT_EQ(background.Width(), 1024);
    EXPECT_EQ(background.Height(), 768);
    const PixelImage& pixels = background.Pixels();
    EXPECT_EQ(pixels.width, 1024);
    EXPECT_EQ(pixels.height, 768);
  }
}

// Frame sizes of the sheets: whole frames, in the game's 4-pixel cells, within the ranges
// the lake has room for.
TEST(GameDataPictures, SheetsCutIntoFramesThatFitTheLake) {
  struct Sheet {
    const char* name;
    int frames, minW, maxW, minH, maxH;
  };
  const Sheet sheets[] = {
      {"Fisch0.bmp", 3, 48, 92, 24, 56},     {"Fisch1.bmp", 3, 48, 92, 24, 56},
      {"Fisch2.bmp", 3, 48, 92, 24, 56},     {"Fisch3.bmp", 3, 48, 92, 24, 56},
      {"Fisch4.bmp", 3, 48, 92, 24, 56},     {"BigFish0.bmp", 6, 160, 240, 56, 88},
      {"BigFish1.bmp", 6, 160, 240, 56, 88}, {"BigFish2.bmp", 6, 160, 240, 56, 88},
      {"Bretter.bmp", 4, 296, 296, 80, 80},
  };
  for (const Sheet& s : sheets) {
    SCOPED_TRACE(s.name);
    auto sheet = LoadBitmap(kGrafik + s.name);
    EXPECT_EQ(sheet->Height() % s.frames, 0) << "rows left over below the last frame";
    const int w = sheet->Width(), h = sheet->Height() / s.frames;
    EXPECT_EQ(w % 4, 0);
    EXPECT_EQ(h % 4, 0);
    EXPECT_GE(w, s.minW);
    EXPECT_LE(w, s.maxW);
    EXPECT_GE(h, s.minH);
    EXPECT_LE(h, s.maxH);
  }
  auto ripples = LoadBitmap(kGrafik + "Boje_Ani.bmp");
  EXPECT_GE(ripples->Width(), 56);
  EXPECT_GE(ripples->Height(), 36);
}

// Level set-up draws GiantX = Random(159 - BW) + 48 and a fish row from
// Random(109 - (BH + FH) div 4): both ranges must hold at least one value for every pairing.
TEST(GameDataPictures, EveryBigFishAndFishPairingLeavesRoomForALevel) {
  for (int giant = 0; giant < 3; ++giant) {
    auto big = LoadBitmap(kGrafik + "BigFish" + std::to_string(giant) + ".bmp");
    const int bw = big->Width() / 4, bh = big->Height() / 6;
    EXPECT_GE(159 - bw, 1) << "big fish " << giant;
    for (int kind = 0; kind < 5; ++kind) {
      auto fish = LoadBitmap(kGrafik + "Fisch" + std::to_string(kind) + ".bmp");
      const int fh = fish->Height() / 3;
      EXPECT_GE(109 - (bh + fh) / 4, 1) << "big fish " << giant << ", fish " << kind;
    }
  }
}

TEST(GameDataPictures, HookIsBlackAndWhiteWithTheLineTiedAtItsEye) {
  auto hook = LoadBitmap(kGrafik + "Haken.bmp");
  const PixelImage& img = hook->Image();
  ASSERT_GE(img.width, 2);
  ASSERT_GE(img.height, 3);
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      const Pixel p = At(img, x, y);
      EXPECT_TRUE(p == 0x000000 || p == 0xFFFFFF) << "(" << x << ", " << y << ")";
    }
  EXPECT_EQ(At(img, 1, 2), 0x000000u);
}

// The fishing line is drawn from the rod tip of the pose table: that pixel of the pose
// picture must be part of the rod, and dark.
TEST(GameDataPictures, RodTipsSitOnTheRods) {
  for (int a = 0; a < 2; ++a)
    for (int p = 0; p < 3; ++p) {
      const std::string name = "Move" + std::to_string(a) + "_" + std::to_string(p) + ".bmp";
      SCOPED_TRACE(name);
      auto pose = LoadBitmap(kGrafik + name);
      const TPoseEntry& e = PoseTable[a][p];
      const int x = e.RodTipX - e.SpriteX, y = e.RodTipY - e.SpriteY;
      ASSERT_LT(x, pose->Width());
      ASSERT_LT(y, pose->Height());
      const Pixel tip = At(pose->Image(), x, y);
      EXPECT_NE(tip, 0xFFFFFFu);
      EXPECT_LT(Luma(tip), 100.0);
    }
}

// Pure white is the transparent key: it must stand exactly where the drawing leaves the
// picture empty (a drawn white would become a hole), and the drawn pixels next to the key
// must not be pale (a pale rim shows over the dark lake).
TEST(GameDataPictures, KeyedPicturesHaveHardDarkEdgesAndNoDrawnWhite) {
  for (const char* name : kKeyed) {
    SCOPED_TRACE(name);
    auto picture = LoadBitmap(kGrafik + name);
    auto mask = LoadBitmap(kMasks + name);
    const PixelImage& img = picture->Image();
    const PixelImage& m = mask->Image();
    ASSERT_EQ(img.width, m.width);
    ASSERT_EQ(img.height, m.height);
    int drawnWhite = 0, undrawnColour = 0, paleEdge = 0;
    for (int y = 0; y < img.height; ++y)
      for (int x = 0; x < img.width; ++x) {
        const bool key = At(img, x, y) == 0xFFFFFF;
        const bool drawn = At(m, x, y) == 0x000000;
        drawnWhite += drawn && key;
        undrawnColour += !drawn && !key;
        if (key || Luma(At(img, x, y)) < 200.0) continue;
        const int nx[4] = {x - 1, x + 1, x, x}, ny[4] = {y, y, y - 1, y + 1};
        for (int i = 0; i < 4; ++i)
          if (nx[i] >= 0 && nx[i] < img.width && ny[i] >= 0 && ny[i] < img.height &&
              At(img, nx[i], ny[i]) == 0xFFFFFF) {
            ++paleEdge;
            break;
          }
      }
    EXPECT_EQ(drawnWhite, 0) << "drawn pixels that come out as the key";
    EXPECT_EQ(undrawnColour, 0) << "undrawn pixels that are not the key";
    EXPECT_EQ(paleEdge, 0) << "pale pixels on the key's edge";
  }
}

}  // namespace

}  // namespace kelpen
