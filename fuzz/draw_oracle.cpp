// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
#include "fuzz/draw_oracle.h"

#include <algorithm>
#include <vector>

#include "fuzz/broken_rule.h"

namespace kelpen {

namespace {

constexpr int kCanvasW = 48;
constexpr int kCanvasH = 36;
// Neither black nor white, so a monochrome bitmap drawn without the font colour shows up as a
// difference.
constexpr TColor kInk = 0x2050A0;

// A ground where neighbouring pixels differ, so that a shifted copy shows.
void PaintGround(TBitmap& canvas) {
  PixelImage& img = canvas.Image();
  // Pixel (0, 0) is 0x0A0B0C, a step right adds 0x010203 and a step down 0x030201: (1, 0) is
  // 0x0B0D0F and (0, 1) is 0x0D0D0D. The mask keeps larger canvases within 24 bits.
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x)
      img.Row(y)[x] = (0x0A0B0Cu + static_cast<Pixel>(x) * 0x010203u + static_cast<Pixel>(y) * 0x030201u) & 0xFFFFFFu;
}

struct Place {
  int x, y;
};

// Corners of the canvas, a shift past the top-left edge, and the picture's own
// bottom-right corner brought into view.
std::vector<Place> Placements(int w, int h, int canvasW, int canvasH) {
  // A 100x80 picture on the 48x36 canvas goes to (0, 0), (-3, -2), (43, 32), (-50, -43), (-93, 5)
  // and (6, -77). The fourth place puts its corner 2 columns and 1 row past the canvas's; the last
  // two leave 7 columns and 3 rows in view.
  return {{0, 0},        {-3, -2},     {canvasW - 5, canvasH - 4}, {canvasW - w + 2, canvasH - h + 1},
          {-(w - 7), 5}, {6, -(h - 3)}};
}

// Where the canvas pixel (cx, cy) falls on a picture drawn at `at`, if it does.
bool SourceOf(const PixelImage& src, Place at, int cx, int cy, int& sx, int& sy) {
  // Both are written even when the answer is false, so a caller may use them only after a true
  // result.
  sx = cx - at.x;
  sy = cy - at.y;
  return sx >= 0 && sy >= 0 && sx < src.width && sy < src.height;
}

Pixel Expected(const TBitmap& picture, Pixel ground, Pixel source, Pixel ink) {
  // The key is compared with the source pixel before any ink is applied, and it goes first: a
  // monochrome bitmap keyed on white keeps the ground under its white pixels and draws only the
  // black ones.
  const bool keyed = picture.Transparent && source == PixelFromColor(picture.TransparentColor);
  if (keyed) return ground;
  if (picture.Monochrome()) return source == 0 ? ink : kWhitePixel;
  return source;
}

bool DrawOnce(const TBitmap& picture, Place at) {
  TBitmap canvas;
  canvas.SetSize(kCanvasW, kCanvasH);
  PaintGround(canvas);
  // This must be a copy taken before the draw, because the canvas image itself changes.
  const PixelImage ground = canvas.Image();
  canvas.Canvas().Font.Color = kInk;
  canvas.Canvas().Draw(at.x, at.y, &picture);
  const PixelImage& src = picture.Image();
  const PixelImage& out = canvas.Image();
  for (int cy = 0; cy < kCanvasH; ++cy) {
    for (int cx = 0; cx < kCanvasW; ++cx) {
      int sx = 0, sy = 0;
      const Pixel g = ground.Row(cy)[cx];
      const Pixel want =
          SourceOf(src, at, cx, cy, sx, sy) ? Expected(picture, g, src.Row(sy)[sx], PixelFromColor(kInk)) : g;
      // The whole canvas is compared, so a pixel written outside the picture's area counts as a
      // difference too.
      if (out.Row(cy)[cx] != want) return false;
    }
  }
  return true;
}

}  // namespace

bool DrawsByTheRules(const TBitmap& picture) {
  for (const Place& at : Placements(picture.Width(), picture.Height(), kCanvasW, kCanvasH)) {
    // Monochrome is asked first, since such a bitmap may also be keyed and would otherwise be
    // reported under the wrong rule.
    if (!Require(DrawOnce(picture, at), picture.Monochrome()  ? "a monochrome bitmap draws by its rules"
                                        : picture.Transparent ? "a keyed bitmap leaves its key colour undrawn"
                                                              : "a plain bitmap draws its pixels"))
      return false;
  }
  return true;
}

bool CopiesExactly(const TBitmap& picture) {
  const int w = picture.Width(), h = picture.Height();
  struct Copy {
    int dx, dy, cw, ch, sx, sy;
  };
  // The second case starts past the top-left edge and asks for more than the source has: of its
  // last 5 columns and 4 rows, 3 columns and 1 row land on the canvas. In the last case source
  // pixel (0, 0) lands on (4, 6).
  const Copy copies[] = {
      {2, 3, 20, 15, 1, 1}, {-2, -3, 60, 50, w - 5, h - 4}, {10, 7, w, h, 0, 0}, {0, 0, kCanvasW, kCanvasH, -4, -6}};
  for (const Copy& c : copies) {
    TBitmap canvas;
    canvas.SetSize(kCanvasW, kCanvasH);
    PaintGround(canvas);
    const PixelImage ground = canvas.Image();
    canvas.Canvas().CopyRect(c.dx, c.dy, c.cw, c.ch, picture, c.sx, c.sy);
    const PixelImage& src = picture.Image();
    bool same = true;
    for (int cy = 0; cy < kCanvasH && same; ++cy) {
      for (int cx = 0; cx < kCanvasW; ++cx) {
        const int col = cx - c.dx, row = cy - c.dy, sx = c.sx + col, sy = c.sy + row;
        // A pixel is copied only if it lies in the requested rectangle and on the source; the
        // loops already keep it on the canvas.
        const bool copied = col >= 0 && row >= 0 && col < c.cw && row < c.ch && sx >= 0 && sy >= 0 && sx < w && sy < h;
        if (canvas.Image().Row(cy)[cx] != (copied ? src.Row(sy)[sx] : ground.Row(cy)[cx])) {
          same = false;
          // This leaves only the row; `same` in the outer loop's condition ends the rest.
          break;
        }
      }
    }
    if (!Require(same, "CopyRect copies exactly the rectangle that lies on both pictures")) return false;
  }
  return true;
}

bool DrawsItsDecodedPixels(TJPEGImage& picture) {
  const int w = picture.Width(), h = picture.Height();
  // A canvas as wide as the picture takes whole rows at once; the small one takes pieces.
  const int wideRows = std::min(h, 3);
  struct Case {
    int canvasW, canvasH;
    Place at;
  };
  std::vector<Case> cases;
  for (const Place& at : Placements(w, h, kCanvasW, kCanvasH)) cases.push_back({kCanvasW, kCanvasH, at});
  // With a height of 100 the picture goes to y = -97, so the canvas shows rows 97 to 99.
  cases.push_back({w, wideRows, {0, -(h - wideRows)}});
  // One row down, canvas row 0 must stay ground while row 1 takes the picture's first row.
  cases.push_back({w, wideRows, {0, 1}});
  for (const Case& c : cases) {
    TBitmap canvas;
    canvas.SetSize(c.canvasW, c.canvasH);
    PaintGround(canvas);
    const PixelImage ground = canvas.Image();
    canvas.Canvas().Draw(c.at.x, c.at.y, &picture);
    if (!Require(picture.Decoded(), "the first draw decodes a JPEG picture")) return false;
    const PixelImage& src = picture.Pixels();
    // This has to come before the comparison: SourceOf trusts the width and height, and a pixel
    // buffer smaller than they claim would be read past its end.
    if (!Require(src.width == w && src.height == h &&
                     src.pixels.size() == static_cast<std::size_t>(w) * static_cast<std::size_t>(h),
                 "a decoded JPEG picture has the size its header claims"))
      return false;
    bool same = true;
    for (int cy = 0; cy < c.canvasH && same; ++cy) {
      for (int cx = 0; cx < c.canvasW; ++cx) {
        int sx = 0, sy = 0;
        const Pixel want = SourceOf(src, c.at, cx, cy, sx, sy) ? src.Row(sy)[sx] : ground.Row(cy)[cx];
        if (canvas.Image().Row(cy)[cx] != want) {
          same = false;
          break;
        }
      }
    }
    if (!Require(same, "a JPEG picture draws its decoded pixels")) return false;
  }
  return true;
}

}  // namespace kelpen
