// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// The program's own copy of the game's typeface: the game folder's file byte for
// byte, taken only when neither a registered face nor the substitute opens, and
// then drawing every text as the file does, with one line on standard error.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include "graphics/built_in_face.h"
#include "graphics/graphics.h"
#include "graphics/text_engine.h"

namespace kelpen {

namespace {

const std::string kFontFile = KELPEN_DATA_DIR "/AnuDaw.ttf";
const std::string kLine =
    "TIRVAN Kelpen: no typeface could be opened (AnuDaw.ttf in the game folder, or a face of the system); "
    "the texts are drawn in the program's own copy of AnuDaw\n";
constexpr Pixel kGround = 0x204060;

std::vector<std::uint8_t> FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A line of text at each size the game draws in, asked for by a family name.
PixelImage Drawn(const std::string& family) {
  TBitmap b;
  b.SetSize(420, 150);
  for (Pixel& p : b.Image().pixels) p = kGround;
  TCanvas& c = b.Canvas();
  c.Font.SetName(family);
  c.Font.Color = clWhite;
  c.Brush.SetStyle(bsClear);
  int y = 0;
  for (int points : {12, 14, 16, 24}) {
    c.Font.SetSize(points);
    c.TextOut(4, y,
              "Fischers Fritz f\xE4ngt \x84Wels\x93 & \xC9"
              "clair!");
    y += 36;
  }
  return b.Image();
}

int InkPixels(const PixelImage& img) {
  return static_cast<int>(std::count_if(img.pixels.begin(), img.pixels.end(), [](Pixel p) { return p != kGround; }));
}

}  // namespace

TEST(BuiltInFace, IsTheGameFoldersTypefaceByteForByte) {
  const std::vector<std::uint8_t> file = FileBytes(kFontFile);
  ASSERT_FALSE(file.empty()) << kFontFile;
  const std::span<const std::uint8_t> copy = BuiltInFaceBytes();
  EXPECT_EQ(copy.size(), file.size());
  EXPECT_TRUE(std::equal(copy.begin(), copy.end(), file.begin(), file.end()));
}

// Whatever keeps the substitute from opening, and whatever family is asked for,
// the texts come out as the game folder's typeface draws them; the line is said
// the first time, and never again in the run, though the faces are closed and
// opened anew.
TEST(BuiltInFace, DrawsAsTheFileDoesWhenNoFaceOpensAndSaysSoOnce) {
  ASSERT_TRUE(AddFontFile(kFontFile));
  const PixelImage file = Drawn("AnuDaw");
  ASSERT_TRUE(RemoveFontFile(kFontFile));
  ASSERT_GT(InkPixels(file), 0) << "the file draws the text";
  const struct {
    const char* name;
    std::string substitute;
  } cases[] = {
      {"the system offers none", ""},
      {"its file is missing", KELPEN_DATA_DIR "/no such face.ttf"},
      {"its file is no font", KELPEN_SOURCE_DIR "/LICENSE"},
      {"it is a folder", KELPEN_DATA_DIR "/Grafik"},
  };
  for (const auto& c : cases) {
    const ScopedSubstituteFace substitute(c.substitute);
    testing::internal::CaptureStderr();
    const PixelImage asked = Drawn("AnuDaw");
    const PixelImage other = Drawn("A Family Nobody Has");
    ReleaseAllTextFaces();
    const PixelImage again = Drawn("AnuDaw");
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(asked.pixels == file.pixels) << c.name;
    EXPECT_TRUE(other.pixels == file.pixels) << c.name << ": any family";
    EXPECT_TRUE(again.pixels == file.pixels) << c.name << ": opened anew";
    EXPECT_EQ(said, kLine) << c.name;
  }
}

// A registered face comes first, then the substitute, and the built-in copy
// only when both fail: the line tells which was taken.
TEST(BuiltInFace, ComesOnlyAfterTheRegisteredFaceAndTheSubstitute) {
  const struct {
    const char* name;
    bool registered;
    std::string substitute;
    bool builtIn;
  } cases[] = {
      {"registered, no substitute", true, "", false},
      {"registered, a substitute that opens", true, kFontFile, false},
      {"not registered, a substitute that opens", false, kFontFile, false},
      {"not registered, a substitute that does not open", false, KELPEN_SOURCE_DIR "/LICENSE", true},
      {"not registered, no substitute", false, "", true},
  };
  for (const auto& c : cases) {
    const ScopedSubstituteFace substitute(c.substitute);
    if (c.registered) {
      ASSERT_TRUE(AddFontFile(kFontFile)) << c.name;
    }
    testing::internal::CaptureStderr();
    TBitmap b;
    b.Canvas().Font.SetName("AnuDaw");
    b.Canvas().Font.SetSize(16);
    TextFace* face = b.Canvas().Font.Face();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(face != nullptr && face->FamilyName() == "AnuDaw") << c.name;
    EXPECT_EQ(said, c.builtIn ? kLine : "") << c.name;
    if (c.registered) RemoveFontFile(kFontFile);
  }
}

}  // namespace kelpen
