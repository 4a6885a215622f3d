// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// Text drawn glyph by glyph: widths are sums of advances, only what reaches into
// the picture is drawn, a text of any length costs no more than its visible part
// in pixels, and a face keeps at most one glyph per byte of the code page.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "graphics/graphics.h"
#include "graphics/text_engine.h"

namespace kelpen {

namespace {

const std::string kFontFile = KELPEN_DATA_DIR "/AnuDaw.ttf";
constexpr Pixel kGround = 0x204060;

void Clear(TBitmap& b, int w, int h) {
  b.SetSize(w, h);
  for (Pixel& p : b.Image().pixels) p = kGround;
}

testing::AssertionResult SamePixels(const PixelImage& got, const PixelImage& want) {
  if (got.width != want.width || got.height != want.height) return testing::AssertionFailure() << "sizes differ";
  int differing = 0;
  std::string first;
  for (int y = 0; y < got.height; ++y)
    for (int x = 0; x < got.width; ++x)
      if (got.Row(y)[x] != want.Row(y)[x] && differing++ == 0)
        first = "first at (" + std::to_string(x) + ", " + std::to_string(y) + ")";
  if (differing == 0) return testing::AssertionSuccess();
  return testing::AssertionFailure() << differing << " pixels differ, " << first;
}

int InkPixels(const PixelImage& img) {
  int n = 0;
  for (Pixel p : img.pixels) n += p != kGround;
  return n;
}

// Bytes of the whole code page in a fixed random order, NUL and controls included.
std::string Scramble(std::size_t length, unsigned seed) {
  std::mt19937 random(seed);
  std::string s(length, '\0');
  for (char& c : s) c = static_cast<char>(random() & 0xFF);
  return s;
}

// A line of ordinary words at least `width` pixels wide.
std::string WordsWiderThan(TCanvas& c, int width) {
  std::string s;
  while (c.TextWidth(s) <= width) s += "Fischers Fritz f\xE4ngt jeden Hecht, Quappe & Wels! ";
  return s;
}

// The game's own typeface when it is there, else the system's substitute.
class TextGlyphs : public ::testing::Test {
 protected:
  void SetUp() override {
    gameFace_ = std::filesystem::exists(kFontFile) && AddFontFile(kFontFile);
    if (!Face(b_.Canvas(), 16)) GTEST_SKIP() << "no typeface on this machine";
  }
  void TearDown() override {
    if (gameFace_) RemoveFontFile(kFontFile);
  }
  static TextFace* Face(TCanvas& c, int points) {
    c.Font.SetName("AnuDaw");
    c.Font.SetSize(points);
    c.Font.Color = clWhite;
    return c.Font.Face();
  }
  // The text drawn into a fresh picture of w x h.
  static void Draw(TBitmap& b, int w, int h, int points, bool solid, int x, int y, const std::string& text) {
    Clear(b, w, h);
    TCanvas& c = b.Canvas();
    Face(c, points);
    if (solid)
      c.Brush.SetColor(clBlue);
    else
      c.Brush.SetStyle(bsClear);
    c.TextOut(x, y, text);
  }

  TBitmap b_;
  bool gameFace_ = false;
};

TEST_F(TextGlyphs, WidthIsTheSumOfTheAdvancesWithoutKerning) {
  TCanvas& c = b_.Canvas();
  // Short texts and texts long enough to be added up two bytes at a time, of odd
  // and even length, with every byte of the code page. The \347 of "Fran\347ais"
  // is octal because an octal escape ends after three digits; \xE7 would take
  // the "a" that follows into it.
  const std::string texts[] = {"AV",
                               "To",
                               "Mitwirkende",
                               "Fran\347ais",
                               "W\xC4LDER \x84quoted\x93",
                               std::string("a\0b", 3),
                               "\x81\x8D\x8F\x90\x9D",
                               "   ",
                               Scramble(10'001, 3),
                               Scramble(1 << 16, 4),
                               WordsWiderThan(c, 40'000) + "!"};
  for (int points : {12, 16, 24, 36}) {
    Face(c, points);
    int advance[256];
    for (int byte = 0; byte < 256; ++byte) advance[byte] = c.TextWidth(std::string(1, static_cast<char>(byte)));
    EXPECT_EQ(advance[0], 0) << "NUL shows nothing";
    for (const std::string& text : texts) {
      std::int64_t sum = 0;
      for (unsigned char byte : text) sum += advance[byte];
      EXPECT_EQ(c.TextWidth(text), sum)
          << text.size() << " bytes \"" << text.substr(0, 20) << "\" at " << points << " pt";
      EXPECT_GT(sum, 0) << "\"" << text.substr(0, 20) << "\"";
    }
  }
}

TEST_F(TextGlyphs, OpaqueCellIsTheWidthAndTheLineAndThePenEndsThere) {
  // Letters with plain side bearings: their ink stays inside the cell, so with
  // ink of the brush's colour the drawing is exactly the cell.
  for (int points : {12, 16, 24}) {
    TBitmap b;
    Clear(b, 300, 60);
    TCanvas& c = b.Canvas();
    Face(c, points);
    c.Brush.SetColor(clBlue);
    c.Font.Color = clBlue;
    const std::string text = "HIH HIIH";
    const int x = 7, y = 3, w = c.TextWidth(text), h = c.TextHeight(text);
    c.TextOut(x, y, text);
    EXPECT_EQ(c.PenPos.X, x + w);
    EXPECT_EQ(c.PenPos.Y, y);
    int cell = 0, outside = 0;
    for (int py = 0; py < b.Height(); ++py)
      for (int px = 0; px < b.Width(); ++px) {
        const bool inCell = px >= x && px < x + w && py >= y && py < y + h;
        const bool blue = c.GetPixel(px, py) == clBlue;
        cell += inCell && blue;
        outside += !inCell && c.GetPixel(px, py) != ColorFromPixel(kGround);
      }
    EXPECT_EQ(cell, w * h) << points << " pt";
    EXPECT_EQ(outside, 0) << points << " pt";
  }
}

TEST_F(TextGlyphs, ClippedAnywhereItDrawsWhatTheWholeTextShowsThere) {
  // The same text drawn whole into a large picture with a margin, and cut by the
  // edges of a small one: every pixel of the small picture must be the pixel
  // of the large one at the same place in the text.
  TCanvas& c = b_.Canvas();
  Face(c, 24);
  const std::string text = "jaguar fjord \xC5ngstr\xF6m Wij \xBF?";
  const int w = c.TextWidth(text), lineH = c.TextHeight(text), margin = lineH;
  constexpr int kW = 120, kH = 30;
  // Every glyph crosses each side edge pixel by pixel; a few heights cut the top and bottom.
  std::vector<std::pair<int, int>> places;
  for (int x = -w - 3; x <= kW + 3; ++x)
    for (int y : {-10, 4}) places.emplace_back(x, y);
  for (int x : {-w / 2, -1, 0, kW - 20})
    for (int y : {-lineH - 2, -lineH + 3, -1, 0, kH - 5, kH - 1, kH}) places.emplace_back(x, y);
  for (bool solid : {false, true}) {
    TBitmap whole;
    Draw(whole, w + 2 * margin, lineH + 2 * margin, 24, solid, margin, margin, text);
    ASSERT_GT(InkPixels(whole.Image()), 0);
    int failures = 0;
    for (const auto& [x, y] : places) {
      TBitmap cut;
      Draw(cut, kW, kH, 24, solid, x, y, text);
      PixelImage want(kW, kH, kGround);
      for (int py = 0; py < kH; ++py)
        for (int px = 0; px < kW; ++px) {
          const int wx = px - x + margin, wy = py - y + margin;
          if (wx >= 0 && wy >= 0 && wx < whole.Width() && wy < whole.Height())
            want.Row(py)[px] = whole.Image().Row(wy)[wx];
        }
      const testing::AssertionResult same = SamePixels(cut.Image(), want);
      EXPECT_TRUE(same) << "at (" << x << ", " << y << "), solid " << solid;
      if (!same && ++failures == 5) break;
    }
  }
}

TEST_F(TextGlyphs, ATextFarLongerThanThePictureDrawsAsItsVisibleBeginning) {
  TCanvas& c = b_.Canvas();
  Face(c, 16);
  constexpr int kW = 200, kH = 40;
  const std::string visible = WordsWiderThan(c, kW + 2 * c.TextHeight("X"));
  const std::string longText = visible + Scramble(1 << 20, 7);
  for (bool solid : {false, true}) {
    TBitmap got, want;
    Draw(got, kW, kH, 16, solid, 5, 8, longText);
    Draw(want, kW, kH, 16, solid, 5, 8, visible);
    EXPECT_TRUE(SamePixels(got.Image(), want.Image())) << "solid " << solid;
    EXPECT_GT(InkPixels(got.Image()), 100);
    EXPECT_EQ(got.Canvas().PenPos.X, 5 + got.Canvas().TextWidth(longText));
  }
}

TEST_F(TextGlyphs, ATextStartingFarLeftDrawsItsVisibleEnd) {
  // A centred line of a megabyte starts millions of pixels left of the picture.
  // Whatever precedes the blanks ends left of it; the blanks' cell comes in from the edge.
  TCanvas& c = b_.Canvas();
  Face(c, 16);
  constexpr int kW = 200, kH = 40;
  const std::string visible = WordsWiderThan(c, kW);
  std::string blanks;
  while (c.TextWidth(blanks) < 10 + c.TextHeight(blanks)) blanks += ' ';
  const std::string shown = blanks + visible;
  const int shownX = 10 - c.TextWidth(blanks);
  for (std::size_t length : {std::size_t{1}, std::size_t{4096}, std::size_t{1} << 20}) {
    const std::string before = Scramble(length, static_cast<unsigned>(length));
    const int x = shownX - c.TextWidth(before);
    for (bool solid : {false, true}) {
      TBitmap got, want;
      Draw(got, kW, kH, 16, solid, x, 8, before + shown);
      Draw(want, kW, kH, 16, solid, shownX, 8, shown);
      EXPECT_TRUE(SamePixels(got.Image(), want.Image())) << length << " bytes before, solid " << solid;
      EXPECT_GT(InkPixels(got.Image()), 100);
    }
  }
}

TEST_F(TextGlyphs, EveryByteOfTheCodePageDrawsWithoutFault) {
  std::string all;
  for (int byte = 0; byte < 256; ++byte) all += static_cast<char>(byte);
  for (int points : {8, 16, 36}) {
    TBitmap b;
    Clear(b, 64, 64);
    TCanvas& c = b.Canvas();
    TextFace* face = Face(c, points);
    int sum = 0;
    for (char ch : all) {
      const std::string one(1, ch);
      const int w = c.TextWidth(one);
      EXPECT_GE(w, 0);
      sum += w;
      c.TextOut(20, 20, one);  // each alone, overhangs cut at every edge
      c.TextOut(-w + 1, 60, one);
    }
    EXPECT_EQ(c.TextWidth(all), sum);
    for (int x : {0, -sum / 2, -sum + 3, 60}) c.TextOut(x, 10, all);
    EXPECT_GT(InkPixels(b.Image()), 0);
    EXPECT_LE(face->GlyphImagesHeld(), 256u);
  }
}

TEST_F(TextGlyphs, SoftHyphenShowsAsTheHyphenItIsMeasuredAs) {
  // Shaped alone it would vanish while still taking its advance.
  TBitmap soft, hard;
  Draw(soft, 60, 40, 24, false, 10, 5, "a\xAD");
  Draw(hard, 60, 40, 24, false, 10, 5, "a-");
  EXPECT_EQ(soft.Canvas().TextWidth("\xAD"), hard.Canvas().TextWidth("-"));
  EXPECT_TRUE(SamePixels(soft.Image(), hard.Image()));
}

TEST_F(TextGlyphs, DistinctLongTextsAddNothingToTheFace) {
  TBitmap b;
  Clear(b, 1024, 100);
  TCanvas& c = b.Canvas();
  TextFace* face = Face(c, 16);
  // Every glyph made once, visibly.
  for (int byte = 0; byte < 256; ++byte) c.TextOut(100, 10, std::string(1, static_cast<char>(byte)));
  const std::size_t glyphs = face->GlyphImagesHeld(), bytes = face->CoverageBytesHeld();
  EXPECT_LE(glyphs, 256u);
  EXPECT_GT(bytes, 0u);
  for (unsigned seed = 1; seed <= 40; ++seed) {
    const std::string text = Scramble(100'000, seed);
    c.TextOut(512 - c.TextWidth(text) / 2, 30, text);
  }
  EXPECT_EQ(face->GlyphImagesHeld(), glyphs);
  EXPECT_EQ(face->CoverageBytesHeld(), bytes);
}

TEST_F(TextGlyphs, WidthsOfHugeTextsSaturateAndTheirVisiblePartStillDraws) {
  // 64 MB of a wide letter at a large size is far more than 2^31 pixels.
  TCanvas& c = b_.Canvas();
  TextFace* face = Face(c, 72);
  const std::string huge(std::size_t{64} << 20, 'W');
  const std::int64_t advance = c.TextWidth("W");
  ASSERT_GT(advance, 0);
  EXPECT_EQ(face->Width(huge), advance * static_cast<std::int64_t>(huge.size()));
  ASSERT_GT(advance * static_cast<std::int64_t>(huge.size()), std::int64_t{INT_MAX});
  EXPECT_EQ(c.TextWidth(huge), INT_MAX);

  constexpr int kW = 300, kH = 120;
  TBitmap got, want;
  Draw(got, kW, kH, 72, false, 0, 0, huge);
  EXPECT_EQ(got.Canvas().PenPos.X, INT_MAX);
  Draw(want, kW, kH, 72, false, 0, 0, std::string(kW / advance + 2, 'W'));
  EXPECT_TRUE(SamePixels(got.Image(), want.Image())) << "from the left edge";

  // Started as far left as a pen can be, the letters arrive on the pen's grid.
  const std::int64_t far = INT_MIN;
  const std::int64_t steps = (-far) / advance - 1;  // letters wholly left of the picture
  const int firstShown = static_cast<int>(far + steps * advance);
  ASSERT_LE(firstShown, -advance);
  Draw(got, kW, kH, 72, false, INT_MIN, 0, huge);
  Draw(want, kW, kH, 72, false, firstShown, 0, std::string(kW / advance + 4, 'W'));
  EXPECT_TRUE(SamePixels(got.Image(), want.Image())) << "from " << INT_MIN;
  EXPECT_GT(InkPixels(got.Image()), 0);
}

TEST_F(TextGlyphs, AtAGiantSizeLongTextsStillAddUp) {
  // Advances beyond what a pair of bytes can hold in the table of pairs.
  TCanvas& c = b_.Canvas();
  if (!Face(c, 30000)) GTEST_SKIP() << "no face at 30000 pt";
  const int advance = c.TextWidth("W"), spaceAdvance = c.TextWidth(" ");
  if (advance <= 0x7FFF) GTEST_SKIP() << "advance of W only " << advance;
  std::string text;
  for (int i = 0; i < 5000; ++i) text += i % 2 ? "W" : " ";
  const std::int64_t width = 2500 * (std::int64_t{advance} + spaceAdvance);
  EXPECT_EQ(c.Font.Face()->Width(text), width);
  c.TextOut(-10, -10, text);  // glyphs far too large to rasterise are left out, nothing fails
  EXPECT_EQ(c.PenPos.X, -10 + width);
}

}  // namespace

}  // namespace kelpen
