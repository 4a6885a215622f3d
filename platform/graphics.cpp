// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// The drawing surface and the pictures it draws.
#include "platform/graphics.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>

#include "platform/bmp_reader.h"
#include "platform/errors.h"
#include "platform/file_reading.h"
#include "platform/text_engine.h"

namespace kelpen {

// ---------------------------------------------------------------- font

void TFont::SetName(const std::string& n) {
  // Setting the same name again keeps the cached face.
  if (n != name_) faceValid_ = false;
  name_ = n;
}

void TFont::SetSize(int points) {
  if (points != size_) faceValid_ = false;
  size_ = points;
}

int TFont::PixelHeight() const {
  const int s = size_ < 0 ? -size_ : size_;
  // Points become pixels at 96 per 72, and the 36 rounds to nearest: size 8 gives 804 / 72 = 11. A
  // negative size counts by its magnitude.
  return (s * 96 + 36) / 72;
}

TextFace* TFont::Face() {
  // The looked-up face is kept until the name, the size or the registry's generation changes. A
  // null answer is kept too, so a failed lookup is not repeated for each text.
  if (!faceValid_ || registryGeneration_ != FontRegistryGeneration()) {
    face_ = FindTextFace(name_, PixelHeight());
    faceValid_ = true;
    registryGeneration_ = FontRegistryGeneration();
  }
  return face_;
}

// ---------------------------------------------------------------- canvas

void TCanvas::FillRect(int x1, int y1, int x2, int y2, Pixel p) {
  Touch();
  x1 = std::max(x1, 0);
  y1 = std::max(y1, 0);
  x2 = std::min(x2, img_.width);
  y2 = std::min(y2, img_.height);
  // After clipping, x2 can lie left of x1; the max turns that into an empty range, where std::fill
  // would otherwise run from a start behind its end.
  for (int y = y1; y < y2; ++y) std::fill(img_.Row(y) + x1, img_.Row(y) + std::max(x1, x2), p);
}

void TCanvas::Draw(int x, int y, const TBitmap* picture) {
  if (!picture || picture->Empty()) return;
  const PixelImage& src = picture->Image();
  // The bounds are columns and rows of the picture, not of the canvas: at x = -3 a picture 10 wide
  // shows at most its columns 3 .. 9.
  const int sx0 = std::max(0, -x), sy0 = std::max(0, -y);
  const int sx1 = std::min(src.width, img_.width - x), sy1 = std::min(src.height, img_.height - y);
  if (sx0 >= sx1 || sy0 >= sy1) return;
  Touch();
  const Pixel key = PixelFromColor(picture->TransparentColor);
  if (picture->Monochrome()) {
    // Dark pixels take the text colour; light ones are the background (white).
    const Pixel ink = PixelFromColor(Font.Color);
    for (int sy = sy0; sy < sy1; ++sy) {
      const Pixel* s = src.Row(sy);
      Pixel* d = img_.Row(y + sy) + x;
      for (int sx = sx0; sx < sx1; ++sx) {
        const Pixel p = s[sx] == 0 ? ink : kWhitePixel;
        // The key is compared with the stored pixel, not with the colour it is about to take, so
        // the text colour cannot make a pixel transparent.
        if (picture->Transparent && s[sx] == key) continue;
        d[sx] = p;
      }
    }
    return;
  }
  if (!picture->Transparent) {
    for (int sy = sy0; sy < sy1; ++sy) std::copy(src.Row(sy) + sx0, src.Row(sy) + sx1, img_.Row(y + sy) + x + sx0);
    return;
  }
  const OpaqueRuns& runs = picture->Runs();
  for (int sy = sy0; sy < sy1; ++sy) {
    const Pixel* s = src.Row(sy);
    Pixel* d = img_.Row(y + sy) + x;
    const std::uint32_t* run = runs.runs.data() + runs.rowStart[static_cast<std::size_t>(sy)];
    const std::uint32_t* end = runs.runs.data() + runs.rowStart[static_cast<std::size_t>(sy) + 1];
    for (; run != end; run += 2) {
      // A run is a start and a length, cut here to the visible columns: start 2, length 5 with sx0
      // = 4 copies columns 4 .. 6. A run wholly outside leaves a >= b.
      const int a = std::max(static_cast<int>(run[0]), sx0), b = std::min(static_cast<int>(run[0] + run[1]), sx1);
      if (a < b) std::copy(s + a, s + b, d + a);
    }
  }
}

void TCanvas::Draw(int x, int y, TJPEGImage* picture) {
  if (!picture || picture->Empty()) return;
  Touch();
  const PixelImage& src = picture->Pixels();
  const int sx0 = std::max(0, -x), sy0 = std::max(0, -y);
  const int sx1 = std::min(src.width, img_.width - x), sy1 = std::min(src.height, img_.height - y);
  if (sx0 >= sx1 || sy0 >= sy1) return;
  if (x == 0 && sx1 == src.width && src.width == img_.width) {
    // Whole rows on both sides: one block copy (a full-screen background every frame).
    std::copy(src.Row(sy0), src.Row(sy1 - 1) + src.width, img_.Row(y + sy0));
    return;
  }
  for (int sy = sy0; sy < sy1; ++sy) std::copy(src.Row(sy) + sx0, src.Row(sy) + sx1, img_.Row(y + sy) + x + sx0);
}

void TCanvas::CopyRect(int dx, int dy, int w, int h, const TBitmap& source, int sx, int sy) {
  const PixelImage& src = source.Image();
  // Clip the rectangle against both pictures, then copy row by row.
  int x0 = 0, y0 = 0, x1 = w, y1 = h;
  // x0 and y0 are offsets inside the rectangle, pushed up until both pictures are entered: dx = -2
  // and sx = -5 give x0 = 5, which is target column 3 and source column 0. The source's
  // transparency plays no part.
  x0 = std::max({x0, -dx, -sx});
  y0 = std::max({y0, -dy, -sy});
  x1 = std::min({x1, img_.width - dx, src.width - sx});
  y1 = std::min({y1, img_.height - dy, src.height - sy});
  if (x0 >= x1 || y0 >= y1) return;
  Touch();
  for (int row = y0; row < y1; ++row)
    std::copy(src.Row(sy + row) + sx + x0, src.Row(sy + row) + sx + x1, img_.Row(dy + row) + dx + x0);
}

namespace {

int Saturated(std::int64_t v) {
  constexpr std::int64_t kLowest = std::numeric_limits<int>::min(), kHighest = std::numeric_limits<int>::max();
  return static_cast<int>(std::clamp(v, kLowest, kHighest));
}

// Blends a glyph's ink over the target, clipped to it.
void DrawGlyph(PixelImage& img, const GlyphImage& g, std::int64_t penX, int lineTop, Pixel ink) {
  // Pen positions in a long text can exceed an int, so the sums stay in 64 bits until they are cut
  // to the glyph's own columns and rows.
  const std::int64_t left = penX + g.left, top = std::int64_t{lineTop} + g.top;
  const int gx0 = static_cast<int>(std::max<std::int64_t>(0, -left));
  const int gy0 = static_cast<int>(std::max<std::int64_t>(0, -top));
  const int gx1 = static_cast<int>(std::clamp<std::int64_t>(img.width - left, 0, g.width));
  const int gy1 = static_cast<int>(std::clamp<std::int64_t>(img.height - top, 0, g.height));
  if (gx0 >= gx1 || gy0 >= gy1) return;
  const unsigned ir = (ink >> 16) & 0xFF, ig = (ink >> 8) & 0xFF, ib = ink & 0xFF;
  for (int gy = gy0; gy < gy1; ++gy) {
    const std::uint8_t* cov = g.coverage.data() + static_cast<std::size_t>(gy) * static_cast<std::size_t>(g.width);
    Pixel* d = img.Row(static_cast<int>(top + gy)) + (left + gx0);
    for (int gx = gx0; gx < gx1; ++gx, ++d) {
      const unsigned a = cov[gx];
      if (a == 0) continue;
      if (a == 255) {
        *d = ink;
        continue;
      }
      const Pixel p = *d;
      // Each channel is a weighted mean, with 127 added to round to nearest: ink 200 over 100 at
      // coverage 128 gives (25600 + 12700 + 127) / 255 = 150.
      const unsigned r = (ir * a + ((p >> 16) & 0xFF) * (255 - a) + 127) / 255;
      const unsigned gr = (ig * a + ((p >> 8) & 0xFF) * (255 - a) + 127) / 255;
      const unsigned b = (ib * a + (p & 0xFF) * (255 - a) + 127) / 255;
      *d = (r << 16) | (gr << 8) | b;
    }
  }
}

}  // namespace

int TCanvas::TextWidth(const std::string& text) {
  TextFace* face = Font.Face();
  return face ? Saturated(face->Width(text)) : 0;
}

int TCanvas::TextHeight(const std::string& text) {
  (void)text;
  // The height belongs to the face, so an empty text is as high as any other.
  TextFace* face = Font.Face();
  return face ? face->LineHeight() : 0;
}

void TCanvas::TextOut(int x, int y, const std::string& text) {
  TextFace* face = Font.Face();
  // Without a face or a text nothing is painted, but the pen still moves to the given point.
  if (!face || text.empty()) {
    PenPos = {x, y};
    return;
  }
  // Only the glyphs that can reach into the picture are drawn; the rest of the
  // text, however long, is only added up for the cell and the pen.
  const GlyphRun run = face->Place(text, x, img_.width);
  const std::int64_t right = std::int64_t{x} + run.width;
  Touch();
  // The cell is filled before the glyphs, so that their soft edges blend with the brush colour.
  // With another brush style they blend with what the canvas already shows.
  if (Brush.Style() == bsSolid)
    FillRect(std::clamp(x, 0, img_.width), y, static_cast<int>(std::clamp<std::int64_t>(right, 0, img_.width)),
             Saturated(std::int64_t{y} + face->LineHeight()), PixelFromColor(Brush.Color()));
  const Pixel ink = PixelFromColor(Font.Color);
  // Drawing starts at the pen of glyph run.first, which is right of x when earlier glyphs were
  // left out.
  std::int64_t pen = run.firstPen;
  for (std::size_t i = run.first; i < run.end; ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    const GlyphImage& glyph = face->Image(byte);
    if (glyph.width > 0) DrawGlyph(img_, glyph, pen, y, ink);
    // A glyph without ink, such as a space, still moves the pen. Advance relies on Place having
    // measured the byte.
    pen += face->Advance(byte);
  }
  // The pen ends behind the whole text, including the glyphs that were not drawn.
  PenPos = {Saturated(right), y};
}

void TCanvas::PenDot(int x, int y, Pixel p) {
  Touch();
  if (Pen.Width <= 1) {
    if (x >= 0 && y >= 0 && x < img_.width && y < img_.height) img_.Row(y)[x] = p;
    return;
  }
  // Width 3 covers x - 1 .. x + 1; an even width such as 4 reaches one further back, x - 2 .. x +
  // 1.
  const int lo = Pen.Width / 2;
  FillRect(x - lo, y - lo, x - lo + Pen.Width, y - lo + Pen.Width, p);
}

void TCanvas::Rectangle(int x1, int y1, int x2, int y2) {
  if (x2 < x1) std::swap(x1, x2);
  if (y2 < y1) std::swap(y1, y2);
  if (Brush.Style() == bsSolid) FillRect(x1, y1, x2, y2, PixelFromColor(Brush.Color()));
  // An empty rectangle gets no outline, however wide the pen is.
  if (x2 - x1 < 1 || y2 - y1 < 1) return;
  // The outline runs along x1 .. x2-1 and y1 .. y2-1 with the pen centred on it.
  const Pixel p = PixelFromColor(Pen.Color);
  // For x1 = 10, x2 = 20 and a pen of 3, l is 9 and r is 21: the left edge covers columns 9 .. 11
  // and the right edge 18 .. 20, centred on 10 and 19.
  const int w = std::max(Pen.Width, 1), lo = w / 2;
  const int l = x1 - lo, t = y1 - lo, r = x2 - 1 - lo + w, b = y2 - 1 - lo + w;
  FillRect(l, t, r, t + w, p);  // top
  FillRect(l, b - w, r, b, p);  // bottom
  FillRect(l, t, l + w, b, p);  // left
  FillRect(r - w, t, r, b, p);  // right
}

void TCanvas::LineTo(int x, int y) {
  // Bresenham from the pen position; the end point itself is not drawn.
  const Pixel p = PixelFromColor(Pen.Color);
  int x0 = PenPos.X, y0 = PenPos.Y;
  const int dx = std::abs(x - x0), sx = x0 < x ? 1 : -1;
  const int dy = -std::abs(y - y0), sy = y0 < y ? 1 : -1;
  // dy is held negative, so err weighs both axes at once, and one step may pass both tests and
  // move diagonally. From (0,0) to (3,1) the dots are (0,0), (1,0) and (2,1).
  int err = dx + dy;
  while (x0 != x || y0 != y) {
    PenDot(x0, y0, p);
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x0 += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y0 += sy;
    }
  }
  // The next LineTo starts by drawing this point, so joined lines paint a shared corner once.
  PenPos = {x, y};
}

TColor TCanvas::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= img_.width || y >= img_.height) return 0;
  return ColorFromPixel(img_.Row(y)[x]);
}

void TCanvas::SetPixel(int x, int y, TColor c) {
  if (x < 0 || y < 0 || x >= img_.width || y >= img_.height) return;
  Touch();
  img_.Row(y)[x] = PixelFromColor(c);
}

// ---------------------------------------------------------------- bitmap

void TBitmap::SetSize(int w, int h) {
  // The old pixels are dropped, not scaled or kept; negative sizes become 0.
  img_ = PixelImage(std::max(w, 0), std::max(h, 0));
  pixelsChanged_ = true;
}

void TBitmap::Assign(PixelImage image) {
  img_ = std::move(image);
  // Cleared so that a later SetMonochrome(true) converts the new pixels.
  monochrome_ = false;
  pixelsChanged_ = true;
}

const OpaqueRuns& TBitmap::Runs() const {
  const Pixel key = PixelFromColor(TransparentColor);
  // The runs are rebuilt only after a pixel change or for another key colour.
  if (runsValid_ && !pixelsChanged_ && runs_.key == key) return runs_;
  runs_.key = key;
  // rowStart gets one entry more than there are rows, so row y's numbers lie between entries y and
  // y + 1. A first row of key, A, A, key, A stores 1, 2, 4, 1 and makes rowStart 0, 4.
  runs_.rowStart.assign(1, 0);
  runs_.runs.clear();
  for (int y = 0; y < img_.height; ++y) {
    const Pixel* row = img_.Row(y);
    int x = 0;
    while (x < img_.width) {
      while (x < img_.width && row[x] == key) ++x;
      const int start = x;
      while (x < img_.width && row[x] != key) ++x;
      if (x > start) {
        runs_.runs.push_back(static_cast<std::uint32_t>(start));
        runs_.runs.push_back(static_cast<std::uint32_t>(x - start));
      }
    }
    runs_.rowStart.push_back(static_cast<std::uint32_t>(runs_.runs.size()));
  }
  runsValid_ = true;
  pixelsChanged_ = false;
  return runs_;
}

void TBitmap::LoadFromFile(const std::string& name) {
  const std::vector<std::uint8_t> bytes = ReadWholeFile(name);
  PixelImage decoded;
  // Decoding goes into a separate image, so a file that fails leaves the bitmap unchanged.
  if (!DecodeBmp(bytes.data(), bytes.size(), decoded)) throw EPlatformError("Bitmap image is not valid");
  Assign(std::move(decoded));
}

void TBitmap::SetMonochrome(bool on) {
  // Only the change from off to on converts pixels; switching off does not bring the colours back.
  if (on && !monochrome_) {
    for (Pixel& p : img_.pixels) {
      const unsigned r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
      // The weights add up to 1000, so luma stays within 0 .. 255: full red gives 76 and turns
      // black, full green gives 149 and turns white.
      const unsigned luma = (r * 299 + g * 587 + b * 114) / 1000;
      p = luma < 128 ? 0 : kWhitePixel;
    }
    pixelsChanged_ = true;
  }
  monochrome_ = on;
}

// ---------------------------------------------------------------- JPEG

void TJPEGImage::LoadFromFile(const std::string& name) {
  std::vector<std::uint8_t> bytes = ReadWholeFile(name);
  const int error = decoder_.ReadHeader(std::move(bytes));
  // Any nonzero answer from the decoder becomes an exception carrying its number.
  if (error != 0) throw EPlatformError("JPEG error #" + std::to_string(error));
}

}  // namespace kelpen
