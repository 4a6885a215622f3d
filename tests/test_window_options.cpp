// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// What the desktop does with the player's window options, and the choices
// made from the user's surroundings: the frame's place for each scale, the
// locale's language, the screen picture's file.
#include <gtest/gtest.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>

#include "game/language_file.h"
#include "platform/frame_placement.h"
#include "platform/locale_language.h"
#include "platform/png_file.h"
#include "tests/png_reading.h"
#include "tests/scratch_folder.h"

namespace kelpen {
namespace {

// Checks small helpers against tables and fixed inputs, with no window opened. PlaceFrame fits a
// 1024 by 768 frame into an output size, and LocaleLanguage feeds its code to LanguageOfLocale for
// the game's language number. The picture test writes a PNG into a scratch folder and reads it
// back, then covers refused writes, the choice of folder and the file name.
TEST(FramePlacement, EachScaleOnScreensOfManyShapes) {
  const struct {
    FrameScale scale;
    int outW, outH;
    FramePlace want;
  } cases[] = {
      {FrameScale::Stretch, 1920, 1080, {0, 0, 1920, 1080}},
      {FrameScale::Aspect, 1920, 1080, {240, 0, 1440, 1080}},  // 16:9: bars of 240 left and right
      {FrameScale::Aspect, 1280, 1024, {0, 32, 1280, 960}},    // 5:4: bars above and below
      {FrameScale::Aspect, 1024, 768, {0, 0, 1024, 768}},
      {FrameScale::Aspect, 800, 600, {0, 0, 800, 600}},
      {FrameScale::Integer, 1920, 1080, {448, 156, 1024, 768}},
      {FrameScale::Integer, 2560, 1600, {256, 32, 2048, 1536}},   // twice
      {FrameScale::Integer, 3840, 2160, {896, 312, 2048, 1536}},  // 2160 < 3 * 768: twice
      {FrameScale::Integer, 800, 600, {0, 0, 800, 600}},          // not even once: as aspect
      {FrameScale::Integer, 1000, 500, {167, 0, 666, 500}},
  };
  for (const auto& c : cases) {
    // Aspect takes the largest 4:3 area and centres it: at 1920x1080 the width is 1080 * 1024 /
    // 768 = 1440, and (1920 - 1440) / 2 = 240. Fractions are dropped: 500 high gives 666 wide, at
    // x = 167.
    const FramePlace p = PlaceFrame(c.scale, 1024, 768, c.outW, c.outH);
    const std::string where = std::to_string(c.outW) + "x" + std::to_string(c.outH);
    EXPECT_EQ(p.x, c.want.x) << where;
    EXPECT_EQ(p.y, c.want.y) << where;
    EXPECT_EQ(p.width, c.want.width) << where;
    EXPECT_EQ(p.height, c.want.height) << where;
  }
  // An output without any size gives an empty place.
  const FramePlace empty = PlaceFrame(FrameScale::Aspect, 1024, 768, 0, 0);
  EXPECT_EQ(empty.width, 0);
  EXPECT_EQ(empty.height, 0);
}

// The first variable that is set and not empty decides, even if it names no language: POSIX in the
// first hides fr_FR in the last. Country, character set and @ suffix are cut off. A language the
// game lacks keeps its code but gets number 0, the same as German.
TEST(LocaleLanguage, ThePrecedenceOfTheVariablesAndTheGamesLanguages) {
  const struct {
    const char *lcAll, *lcMessages, *lang;
    const char* code;
    int language;
  } cases[] = {
      {nullptr, nullptr, "fr_FR.UTF-8", "fr", 2}, {"it_IT.UTF-8", "de_DE.UTF-8", "en_GB.UTF-8", "it", 4},
      {"", "es_ES@euro", "de_DE", "es", 3},       {nullptr, nullptr, "de", "de", 0},
      {nullptr, nullptr, "en_US", "en", 1},       {nullptr, nullptr, "C.UTF-8", "", 0},
      {"POSIX", nullptr, "fr_FR", "", 0},         {nullptr, nullptr, "pt_BR.UTF-8", "pt", 0},
      {nullptr, nullptr, nullptr, "", 0},
  };
  for (const auto& c : cases) {
    const std::string code = LocaleLanguage(c.lcAll, c.lcMessages, c.lang);
    EXPECT_EQ(code, c.code) << (c.lang ? c.lang : "(none)");
    EXPECT_EQ(LanguageOfLocale(code), c.language) << code;
  }
}

TEST(ScreenPicture, WrittenAsPngNeverOverAFileAndNamedByTheTime) {
  ScratchFolder folder;
  PixelImage frame(40, 30, PixelRGB(10, 20, 30));
  // Row 5, column 7, in a picture that is not square and with three different colour values:
  // swapped sides or channels would show.
  frame.pixels[5 * 40 + 7] = PixelRGB(200, 100, 50);
  const std::string path = (folder.Path() / "shot.png").string();
  ASSERT_TRUE(WritePng(path, frame));
  const std::optional<PixelImage> read = ReadPngFile(path);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->width, 40);
  EXPECT_EQ(read->height, 30);
  EXPECT_TRUE(read->pixels == frame.pixels) << "every pixel as written";

  EXPECT_FALSE(WritePng(path, PixelImage(2, 2))) << "an existing file is never replaced";
  // The write fails and does not create the folder on the way.
  EXPECT_FALSE(WritePng((folder.Path() / "missing" / "x.png").string(), frame));
  EXPECT_FALSE(std::filesystem::exists(folder.Path() / "missing"));
  PixelImage broken(4, 4);
  // 3 pixels where 4 by 4 needs 16: refused, with no file left behind.
  broken.pixels.resize(3);
  EXPECT_FALSE(WritePng((folder.Path() / "broken.png").string(), broken));
  EXPECT_FALSE(std::filesystem::exists(folder.Path() / "broken.png"));

  EXPECT_EQ(PicturesFolder("/data/pictures", "/home/ann"), "/data/pictures");
  EXPECT_EQ(PicturesFolder(nullptr, "/home/ann"), "/home/ann/Pictures");
  // Only an absolute folder is accepted; a relative one falls back to Pictures under the home
  // folder.
  EXPECT_EQ(PicturesFolder("relative", "/home/ann"), "/home/ann/Pictures");
  EXPECT_EQ(PicturesFolder(nullptr, nullptr), "");
  std::tm t{};
  // Years count from 1900 and months from 0, so 11 is December and appears as 12. Single digits
  // are padded with a zero.
  t.tm_year = 2026 - 1900;
  t.tm_mon = 11;
  t.tm_mday = 17;
  t.tm_hour = 9;
  t.tm_min = 5;
  t.tm_sec = 3;
  EXPECT_EQ(ScreenPictureName(t), "tirvan-kelpen-2026-12-17-09-05-03.png");
}

}  // namespace
}  // namespace kelpen
