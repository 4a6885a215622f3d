// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// The drawing rules the screens rely on.
#include <gtest/gtest.h>

#include <utility>

#include "formats/code_page.h"
#include "graphics/graphics.h"
#include "graphics/text_engine.h"

namespace kelpen {

namespace {

constexpr TColor kBoardBrown = 0x172D51;

// A bitmap filled with one colour.
struct Filled : TBitmap {
  Filled(int w, int h, TColor fill) {
    SetSize(w, h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) Canvas().SetPixel(x, y, fill);
  }
};

}  // namespace

TEST(Canvas, ColoursAreKeptAsBlueGreenRed) {
  TBitmap b;
  b.SetSize(2, 1);
  b.Canvas().SetPixel(0, 0, clBlue);
  EXPECT_EQ(b.Image().pixels[0], 0x0000FFu);  // blue in the low byte of the 0x00RRGGBB pixel
  EXPECT_EQ(b.Canvas().GetPixel(0, 0), clBlue);
  b.Canvas().SetPixel(1, 0, kBoardBrown);
  EXPECT_EQ(b.Image().pixels[1], 0x512D17u);
}

TEST(Canvas, BrushRules) {
  TBrush brush;
  brush.SetStyle(bsClear);
  EXPECT_EQ(brush.Color(), clWhite);
  brush.SetColor(clGray);  // a colour on a clear brush makes it solid
  EXPECT_EQ(brush.Style(), bsSolid);
  EXPECT_EQ(brush.Color(), clGray);
  brush.SetStyle(bsClear);  // clearing makes the colour white again
  EXPECT_EQ(brush.Color(), clWhite);
  EXPECT_EQ(brush.Style(), bsClear);
}

TEST(Canvas, TransparentPicturesLeaveOnlyPureWhiteUndrawn) {
  Filled target(4, 1, clBlack);
  Filled sprite(4, 1, clWhite);
  sprite.Canvas().SetPixel(1, 0, 0xFEFFFF);  // almost white is drawn
  sprite.Canvas().SetPixel(2, 0, clBlue);
  sprite.Transparent = true;
  target.Canvas().Draw(0, 0, &sprite);
  EXPECT_EQ(target.Canvas().GetPixel(0, 0), clBlack);
  EXPECT_EQ(target.Canvas().GetPixel(1, 0), 0xFEFFFFu);
  EXPECT_EQ(target.Canvas().GetPixel(2, 0), clBlue);
  sprite.Transparent = false;  // opaque pictures cover with their white
  target.Canvas().Draw(0, 0, &sprite);
  EXPECT_EQ(target.Canvas().GetPixel(0, 0), clWhite);
}

TEST(Canvas, DrawingIsClippedAtTheEdges) {
  Filled target(3, 3, clBlack);
  Filled sprite(2, 2, clBlue);
  target.Canvas().Draw(-1, -1, &sprite);
  target.Canvas().Draw(2, 2, &sprite);
  target.Canvas().Draw(100, -100, &sprite);
  target.Canvas().Draw(0, 0, static_cast<const TBitmap*>(nullptr));
  EXPECT_EQ(target.Canvas().GetPixel(0, 0), clBlue);
  EXPECT_EQ(target.Canvas().GetPixel(1, 1), clBlack);
  EXPECT_EQ(target.Canvas().GetPixel(2, 2), clBlue);
}

TEST(Canvas, MonochromePictureDrawsDarkPixelsInTheTextColour) {
  Filled hook(3, 1, clWhite);
  hook.Canvas().SetPixel(0, 0, 0x202020);  // dark grey becomes black
  hook.Canvas().SetPixel(1, 0, 0xC0C0C0);  // light grey becomes white
  hook.SetMonochrome(true);
  hook.Transparent = true;
  EXPECT_EQ(hook.Canvas().GetPixel(0, 0), clBlack);
  EXPECT_EQ(hook.Canvas().GetPixel(1, 0), clWhite);
  Filled target(3, 1, clGray);
  target.Canvas().Font.Color = clBlue;
  target.Canvas().Draw(0, 0, &hook);
  EXPECT_EQ(target.Canvas().GetPixel(0, 0), clBlue);
  EXPECT_EQ(target.Canvas().GetPixel(1, 0), clGray);
  EXPECT_EQ(target.Canvas().GetPixel(2, 0), clGray);
}

TEST(Canvas, RectangleCentresThePenOnTheOutline) {
  Filled b(40, 40, clBlack);
  TCanvas& c = b.Canvas();
  c.Brush.SetStyle(bsClear);
  c.Pen.Color = clWhite;
  c.Pen.Width = 9;
  c.Rectangle(10, 10, 30, 30);  // outline along 10 and 29, 4 pixels either side
  EXPECT_EQ(c.GetPixel(5, 15), clBlack);
  EXPECT_EQ(c.GetPixel(6, 15), clWhite);
  EXPECT_EQ(c.GetPixel(14, 15), clWhite);
  EXPECT_EQ(c.GetPixel(15, 15), clBlack);  // clear brush: inside untouched
  EXPECT_EQ(c.GetPixel(25, 15), clWhite);
  EXPECT_EQ(c.GetPixel(33, 15), clWhite);
  EXPECT_EQ(c.GetPixel(34, 15), clBlack);
  EXPECT_EQ(c.GetPixel(15, 6), clWhite);
  EXPECT_EQ(c.GetPixel(15, 5), clBlack);
  EXPECT_EQ(c.GetPixel(15, 33), clWhite);
  EXPECT_EQ(c.GetPixel(15, 34), clBlack);
}

TEST(Canvas, RectangleWithThinPenAndSolidBrush) {
  Filled b(10, 10, clBlack);
  TCanvas& c = b.Canvas();
  c.Brush.SetColor(clGray);
  c.Pen.Color = clBlue;
  c.Rectangle(2, 2, 6, 6);  // x2, y2 lie just outside
  EXPECT_EQ(c.GetPixel(2, 2), clBlue);
  EXPECT_EQ(c.GetPixel(5, 5), clBlue);
  EXPECT_EQ(c.GetPixel(3, 3), clGray);
  EXPECT_EQ(c.GetPixel(6, 6), clBlack);
  EXPECT_EQ(c.GetPixel(1, 1), clBlack);
}

TEST(Canvas, LineToLeavesTheEndPointUndrawn) {
  Filled b(12, 12, clWhite);
  TCanvas& c = b.Canvas();
  c.Pen.Color = clBlack;
  c.MoveTo(1, 1);
  c.LineTo(8, 1);
  EXPECT_EQ(c.GetPixel(1, 1), clBlack);
  EXPECT_EQ(c.GetPixel(7, 1), clBlack);
  EXPECT_EQ(c.GetPixel(8, 1), clWhite);
  EXPECT_EQ(c.PenPos.X, 8);
  c.MoveTo(2, 3);
  c.LineTo(5, 9);  // steep line: one pixel per row, the last row left out
  for (int y = 3; y < 9; ++y) {
    int dark = 0;
    for (int x = 0; x < 12; ++x) dark += c.GetPixel(x, y) == clBlack;
    EXPECT_EQ(dark, 1) << "row " << y;
  }
  EXPECT_EQ(c.GetPixel(5, 9), clWhite);
}

class CanvasText : public ::testing::Test {
 protected:
  void SetUp() override {
    c.Font.SetName("any sans face");  // the system's substitute
    c.Font.SetSize(24);
    if (!c.Font.Face()) GTEST_SKIP() << "no typeface on this machine";
  }
  Filled b{200, 60, clBlack};
  TCanvas& c = b.Canvas();
};

TEST_F(CanvasText, PixelHeightFollowsPoints) {
  const int expected[][2] = {{12, 16}, {14, 19}, {16, 21}, {18, 24}, {22, 29}, {24, 32}, {36, 48}};
  for (const auto& e : expected) {
    c.Font.SetSize(e[0]);
    EXPECT_EQ(c.Font.PixelHeight(), e[1]);
  }
}

TEST_F(CanvasText, SolidBrushFillsTheTextCell) {
  c.Brush.SetColor(kBoardBrown);
  c.Font.Color = clWhite;
  const int w = c.TextWidth("Nein");
  const int h = c.TextHeight("Nein");
  ASSERT_GT(w, 10);
  ASSERT_GE(h, 32);
  c.TextOut(10, 5, "Nein");
  EXPECT_EQ(c.PenPos.X, 10 + w);
  EXPECT_EQ(c.GetPixel(10, 5), kBoardBrown);
  EXPECT_EQ(c.GetPixel(10 + w - 1, 5 + h - 1), kBoardBrown);
  EXPECT_EQ(c.GetPixel(10 + w, 5), clBlack);
  EXPECT_EQ(c.GetPixel(10, 5 + h), clBlack);
  int white = 0;
  for (int y = 5; y < 5 + h; ++y)
    for (int x = 10; x < 10 + w; ++x) white += c.GetPixel(x, y) == clWhite;
  EXPECT_GT(white, 20);  // the glyphs themselves
}

TEST_F(CanvasText, ClearBrushDrawsOnlyTheGlyphs) {
  c.Brush.SetStyle(bsClear);
  c.Font.Color = clWhite;
  c.TextOut(10, 5, "Ja");
  const int w = c.TextWidth("Ja"), h = c.TextHeight("Ja");
  int black = 0, white = 0;
  for (int y = 5; y < 5 + h; ++y)
    for (int x = 10; x < 10 + w; ++x) {
      black += c.GetPixel(x, y) == clBlack;
      white += c.GetPixel(x, y) == clWhite;
    }
  EXPECT_GT(black, w * h / 2);
  EXPECT_GT(white, 10);
}

TEST_F(CanvasText, WindowsCodePageTextIsShown) {
  // Bytes reach the font library as the characters of Windows-1252.
  const std::pair<unsigned char, char32_t> bytes[] = {
      {'A', U'A'},       {0xE7, U'\u00E7'}, {0x80, U'\u20AC'}, {0x9F, U'\u0178'}, {0x8A, U'\u0160'},
      {0xA0, U'\u00A0'}, {0xFF, U'\u00FF'}, {0x81, U'\uFFFD'}, {0x9D, U'\uFFFD'}, {0, 0}};
  for (const auto& [byte, codePoint] : bytes) EXPECT_EQ(Cp1252CodePoint(byte), codePoint) << int(byte);
  EXPECT_GT(c.TextWidth("\xE7"), 0);
  EXPECT_EQ(c.TextWidth(""), 0);
}

TEST(Canvas, KeyedPictureRedrawsWhatChangedSinceItsLastDraw) {
  Filled target(4, 2, clBlack);
  Filled sprite(4, 2, clWhite);
  sprite.Transparent = true;
  sprite.Canvas().SetPixel(1, 1, clBlue);
  target.Canvas().Draw(0, 0, &sprite);
  EXPECT_EQ(target.Canvas().GetPixel(1, 1), clBlue);
  EXPECT_EQ(target.Canvas().GetPixel(2, 1), clBlack);
  sprite.Canvas().SetPixel(2, 1, clGray);  // changed after a draw
  sprite.Canvas().SetPixel(1, 1, clWhite);
  target.Canvas().Draw(0, 0, &sprite);
  EXPECT_EQ(target.Canvas().GetPixel(2, 1), clGray);
  EXPECT_EQ(target.Canvas().GetPixel(1, 1), clBlue);  // white is left out again
  sprite.TransparentColor = clGray;                   // another key
  Filled fresh(4, 2, clBlack);
  fresh.Canvas().Draw(0, 0, &sprite);
  EXPECT_EQ(fresh.Canvas().GetPixel(2, 1), clBlack);
  EXPECT_EQ(fresh.Canvas().GetPixel(0, 0), clWhite);
}

TEST(Canvas, CopyRectIsExactAndClippedOnBothSides) {
  Filled source(4, 3, clBlack);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x) source.Canvas().SetPixel(x, y, static_cast<TColor>(0x010000 * (y + 1) + x + 1));
  struct Case {
    int dx, dy, w, h, sx, sy;
    int probeX, probeY;  // a target pixel and what it must hold (0: untouched)
    TColor expected;
  };
  // One case per line reads as a table.
  // clang-format off
  const Case cases[] = {
      {0, 0, 4, 3, 0, 0, 3, 2, 0x030004},   // whole picture
      {2, 1, 2, 2, 1, 1, 3, 2, 0x030003},   // a part, placed elsewhere
      {-1, -1, 4, 3, 0, 0, 0, 0, 0x020002}, // target left and above
      {4, 3, 4, 3, 0, 0, 4, 3, 0x010001},   // target right and below, cut at the edge
      {0, 0, 4, 3, 2, 1, 1, 1, 0x030004},   // source rectangle partly outside
      {0, 0, 4, 3, 2, 1, 2, 0, clGray},     // ... and what lies beyond it is not copied
      {0, 0, 2, 2, -5, -5, 0, 0, clGray},   // source wholly outside: nothing
  };
  // clang-format on
  for (const Case& c : cases) {
    Filled target(6, 5, clGray);
    target.Canvas().CopyRect(c.dx, c.dy, c.w, c.h, source, c.sx, c.sy);
    EXPECT_EQ(target.Canvas().GetPixel(c.probeX, c.probeY), c.expected)
        << c.dx << "," << c.dy << " from " << c.sx << "," << c.sy;
  }
}

}  // namespace kelpen

namespace kelpen {

namespace {

// Every kind of drawing call, reaching over the picture's edges: keyed,
// two-colour and plain pictures, an exact copy, texts with and without a
// cell, a wide-pen rectangle and slanted lines of both pen widths, a pixel.
void DrawEverything(TCanvas& c, const TBitmap& keyed, const TBitmap& mono, const TBitmap& plain) {
  c.Draw(-3, 5, &plain);
  c.Draw(20, -4, &keyed);
  c.Font.Color = clBlue;
  c.Draw(70, 30, &mono);
  c.CopyRect(90, 40, 30, 30, plain, -5, 2);
  c.Font.SetSize(18);
  c.Font.Color = 0x00A0FF;
  c.TextOut(-7, 2, "Angel \xE4 Wels");
  c.Brush.SetColor(kBoardBrown);
  c.TextOut(60, 35, "Ja");
  c.Brush.SetStyle(bsClear);
  c.Pen.Width = 9;
  c.Pen.Color = clWhite;
  c.Rectangle(10, 10, 150, 58);
  c.MoveTo(-20, 70);
  c.LineTo(130, -10);
  c.Pen.Width = 1;
  c.Pen.Color = clGray;
  c.LineTo(5, 55);
  c.SetPixel(199, 59, clBlue);
}

}  // namespace

TEST_F(CanvasText, RecordedDrawingPlayedBackInAnyBoxEqualsDrawingStraightAway) {
  Filled keyed(40, 30, clWhite), mono(30, 20, clWhite), plain(60, 40, 0x336699);
  for (int i = 0; i < 40; ++i) {
    keyed.Canvas().SetPixel(i, i % 30, 0x2040C0);
    mono.Canvas().SetPixel(i % 30, i % 20, clBlack);
    plain.Canvas().SetPixel(i, (3 * i) % 40, clWhite);
  }
  keyed.Transparent = true;
  mono.Transparent = true;
  mono.SetMonochrome(true);
  DrawEverything(c, keyed, mono, plain);
  const PixelImage straight = std::as_const(b).Image();

  Filled played(200, 60, clBlack);
  TCanvas& p = played.Canvas();
  p.Font.SetName("any sans face");
  DrawList list;
  p.StartRecording(list);
  DrawEverything(p, keyed, mono, plain);
  p.StopRecording();
  EXPECT_TRUE(std::as_const(played).Image().pixels == PixelImage(200, 60, 0).pixels) << "recording drew";
  ASSERT_GE(list.size(), 12u);
  // Boxes of every size and place, edges and corners included: inside each,
  // the playback gives the pixels drawn straight away, and nothing outside.
  const TRect boxes[] = {{0, 0, 200, 60},  {0, 0, 32, 32},    {32, 0, 64, 32},   {7, 3, 8, 4},    {150, 20, 200, 60},
                         {60, 30, 95, 55}, {-10, -10, 5, 70}, {100, 0, 101, 60}, {0, 59, 200, 60}};
  for (const TRect& box : boxes) {
    SCOPED_TRACE(std::to_string(box.Left) + "," + std::to_string(box.Top));
    for (Pixel& q : played.Image().pixels) q = 0;
    p.SetClip(box);
    for (const DrawOp& op : list)
      if (op.bounds.Intersects(box)) p.Perform(op);
    p.ResetClip();
    const TRect in = Intersection(box, {0, 0, 200, 60});
    int wrong = 0, outside = 0;
    for (int y = 0; y < 60; ++y)
      for (int x = 0; x < 200; ++x) {
        const Pixel got = std::as_const(played).Image().Row(y)[x];
        const bool inside = x >= in.Left && x < in.Right && y >= in.Top && y < in.Bottom;
        if (inside && got != straight.Row(y)[x]) ++wrong;
        if (!inside && got != 0) ++outside;
      }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(outside, 0);
  }
  // Every operation's box holds all it drew.
  for (const DrawOp& op : list) {
    for (Pixel& q : played.Image().pixels) q = 0x123456;
    p.Perform(op);
    for (int y = 0; y < 60; ++y)
      for (int x = 0; x < 200; ++x) {
        if (std::as_const(played).Image().Row(y)[x] == 0x123456) continue;
        ASSERT_TRUE(x >= op.bounds.Left && x < op.bounds.Right && y >= op.bounds.Top && y < op.bounds.Bottom)
            << "operation " << static_cast<int>(op.kind) << " drew (" << x << ", " << y << ") outside its box";
      }
  }
}

}  // namespace kelpen
