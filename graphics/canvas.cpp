// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// The drawing surface. Every drawing call becomes one operation with its
// settings resolved; drawn straight away, or recorded and played back later,
// possibly inside a clipping box, by the same code, so that a frame redrawn in
// pieces has exactly the pixels of a frame drawn whole.
#include <algorithm>
#include <cstdlib>
#include <limits>

#include "graphics/graphics.h"
#include "graphics/text_engine.h"

namespace kelpen {

namespace {

// Brings a 64-bit sum back into int range by stopping at the nearer limit: 2147483647 + 10 stays
// 2147483647 instead of wrapping round to a negative coordinate.
int Saturated(std::int64_t v) {
  constexpr std::int64_t kLowest = std::numeric_limits<int>::min(), kHighest = std::numeric_limits<int>::max();
  return static_cast<int>(std::clamp(v, kLowest, kHighest));
}

// The box of w x h pixels at (x, y), without overflow for any int.
TRect BoxAt(int x, int y, std::int64_t w, std::int64_t h) { return {x, y, Saturated(x + w), Saturated(y + h)}; }

// Blends a glyph's ink over the target, inside the box.
void DrawGlyph(PixelImage& img, const TRect& box, const GlyphImage& g, std::int64_t penX, int lineTop, Pixel ink) {
  const std::int64_t left = penX + g.left, top = std::int64_t{lineTop} + g.top;
  // The box is moved into the glyph's own columns and rows and cut to its size. With the glyph's
  // left edge at 95, a width of 10 and a box from 100, columns 5 to 9 are drawn.
  const int gx0 = static_cast<int>(std::clamp<std::int64_t>(box.Left - left, 0, g.width));
  const int gy0 = static_cast<int>(std::clamp<std::int64_t>(box.Top - top, 0, g.height));
  const int gx1 = static_cast<int>(std::clamp<std::int64_t>(box.Right - left, 0, g.width));
  const int gy1 = static_cast<int>(std::clamp<std::int64_t>(box.Bottom - top, 0, g.height));
  if (gx0 >= gx1 || gy0 >= gy1) return;
  const unsigned ir = (ink >> 16) & 0xFF, ig = (ink >> 8) & 0xFF, ib = ink & 0xFF;
  for (int gy = gy0; gy < gy1; ++gy) {
    const std::uint8_t* cov = g.coverage.data() + static_cast<std::size_t>(gy) * static_cast<std::size_t>(g.width);
    Pixel* d = img.Row(static_cast<int>(top + gy)) + (left + gx0);
    for (int gx = gx0; gx < gx1; ++gx, ++d) {
      // Coverage 0 and 255 are the common cases, and skipping the sums changes no colour: the
      // formula below would give the old colour and the ink.
      const unsigned a = cov[gx];
      if (a == 0) continue;
      if (a == 255) {
        *d = ink;
        continue;
      }
      const Pixel p = *d;
      // Each channel is a weighted mean, and adding 127 before dividing by 255 rounds it to the
      // nearest value. Ink 200 over 100 at coverage 128 gives (25600 + 12700 + 127) / 255 = 150.
      const unsigned r = (ir * a + ((p >> 16) & 0xFF) * (255 - a) + 127) / 255;
      const unsigned gr = (ig * a + ((p >> 8) & 0xFF) * (255 - a) + 127) / 255;
      const unsigned b = (ib * a + (p & 0xFF) * (255 - a) + 127) / 255;
      *d = (r << 16) | (gr << 8) | b;
    }
  }
}

// The square a pen of width w puts round the point (x, y).
TRect PenSquare(int x, int y, int w) {
  if (w <= 1) return {x, y, x + 1, y + 1};
  // An even width cannot be centred and reaches one pixel further left and up: width 2 covers x-1
  // and x, width 3 covers x-1 to x+1.
  const int lo = w / 2;
  return {x - lo, y - lo, x - lo + w, y - lo + w};
}

}  // namespace

// ---------------------------------------------------------------- clip and recording

void TCanvas::SetClip(const TRect& box) { clip_ = box; }
void TCanvas::ResetClip() { clip_ = {0, 0, 1 << 30, 1 << 30}; }

// The list is neither owned nor cleared: operations are added after those it already holds, and it
// has to outlive the recording.
void TCanvas::StartRecording(DrawList& list) { recording_ = &list; }
void TCanvas::StopRecording() { recording_ = nullptr; }

// Hands out the slot a drawing call fills in: the list's next one while recording, otherwise the
// one scratch operation. The reference may point into the list's growing storage, so each call has
// to fill it in and pass it to Finish before asking for another.
DrawOp& TCanvas::NextOp(DrawOp::Kind kind) {
  DrawOp& op = recording_ ? recording_->Append() : scratch_;
  // A reused slot keeps nothing of its last operation but the text's storage.
  op.kind = kind;
  // Operations are compared field by field, so a value left over from an earlier frame would make
  // two equal operations look different.
  op.x = op.y = op.x2 = op.y2 = op.sx = op.sy = 0;
  op.penWidth = 1;
  op.ink = op.fill = 0;
  op.opaque = false;
  op.bitmap = nullptr;
  op.jpeg = nullptr;
  op.face = nullptr;
  op.text.clear();
  op.bounds = {};
  return op;
}

void TCanvas::Finish(DrawOp& op) {
  // Without a list the operation is drawn at once, and its bounds stay empty; PerformLine relies
  // on that to know it must work them out itself.
  if (!recording_) {
    Perform(op);
    return;
  }
  op.bounds = BoundsOf(op);
  // An operation that cannot touch the picture is taken back. DropLast removes the newest slot,
  // which is this one only as long as no other was asked for in between.
  if (op.bounds.Empty()) recording_->DropLast();
}

TRect TCanvas::BoundsOf(const DrawOp& op) const {
  TRect box;
  switch (op.kind) {
    case DrawOp::Kind::Picture: box = BoxAt(op.x, op.y, op.bitmap->Width(), op.bitmap->Height()); break;
    case DrawOp::Kind::Jpeg: box = BoxAt(op.x, op.y, op.jpeg->Width(), op.jpeg->Height()); break;
    case DrawOp::Kind::Copy: {
      // Only the part of the source box that lies on the bitmap is copied, and it keeps its
      // offset. With sx = -5, a width of 20 and x = 100, source columns 0 to 14 land at 105 to
      // 119.
      const TRect from =
          Intersection(BoxAt(op.sx, op.sy, op.x2, op.y2), {0, 0, op.bitmap->Width(), op.bitmap->Height()});
      box = BoxAt(Saturated(std::int64_t{op.x} + from.Left - op.sx), Saturated(std::int64_t{op.y} + from.Top - op.sy),
                  from.Width(), from.Height());
      if (from.Empty()) box = {};
      break;
    }
    case DrawOp::Kind::Text: {
      // Place picks the stretch of glyphs that can reach into the picture's width, so a long text
      // costs no more than its visible part here.
      const GlyphRun run = op.face->Place(op.text, op.x, img_.width);
      if (op.opaque)
        box = {op.x, op.y, Saturated(op.x + run.width), Saturated(std::int64_t{op.y} + op.face->LineHeight())};
      // Each glyph's ink box is joined to the cell, because ink may stick out of it; without an
      // opaque cell the ink boxes are all there is. Glyphs without width add nothing but still
      // move the pen.
      std::int64_t pen = run.firstPen;
      for (std::size_t i = run.first; i < run.end; ++i) {
        const auto byte = static_cast<unsigned char>(op.text[i]);
        const GlyphImage& g = op.face->Image(byte);
        if (g.width > 0)
          box = Union(box, BoxAt(Saturated(pen + g.left), Saturated(std::int64_t{op.y} + g.top), g.width, g.height));
        pen += op.face->Advance(byte);
      }
      break;
    }
    case DrawOp::Kind::Fill: box = {op.x, op.y, op.x2, op.y2}; break;
    case DrawOp::Kind::Line:
      // The pen squares at the smallest and largest corner enclose the line whichever way it runs.
      // From (10, 50) to (40, 20) with width 1 the box is (10, 20) to (41, 51), which counts the
      // undrawn end point too.
      box = Union(PenSquare(std::min(op.x, op.x2), std::min(op.y, op.y2), op.penWidth),
                  PenSquare(std::max(op.x, op.x2), std::max(op.y, op.y2), op.penWidth));
      break;
    case DrawOp::Kind::Dot: box = {op.x, op.y, op.x + 1, op.y + 1}; break;
  }
  const TRect inside = Intersection(box, Whole());
  return inside.Empty() ? TRect{} : inside;
}

// ---------------------------------------------------------------- the calls

void TCanvas::Draw(int x, int y, const TBitmap* picture) {
  if (!picture || picture->Empty()) return;
  DrawOp& op = NextOp(DrawOp::Kind::Picture);
  op.x = x;
  op.y = y;
  // Only the address is kept, so a recorded picture has to stay alive, with its pixels unchanged,
  // until the list has been played back.
  op.bitmap = picture;
  // The text colour is stored only where it is used; otherwise changing the font colour would make
  // an unchanged colour picture compare as different.
  if (picture->Monochrome()) op.ink = PixelFromColor(Font.Color);
  Finish(op);
}

void TCanvas::Draw(int x, int y, TJPEGImage* picture) {
  if (!picture || picture->Empty()) return;
  DrawOp& op = NextOp(DrawOp::Kind::Jpeg);
  op.x = x;
  op.y = y;
  op.jpeg = picture;
  Finish(op);
}

void TCanvas::CopyRect(int dx, int dy, int w, int h, const TBitmap& source, int sx, int sy) {
  if (w <= 0 || h <= 0) return;
  DrawOp& op = NextOp(DrawOp::Kind::Copy);
  op.x = dx;
  op.y = dy;
  op.x2 = w;
  op.y2 = h;
  op.sx = sx;
  op.sy = sy;
  op.bitmap = &source;
  Finish(op);
}

int TCanvas::TextWidth(const std::string& text) {
  TextFace* face = Font.Face();
  return face ? Saturated(face->Width(text)) : 0;
}

int TCanvas::TextHeight(const std::string& text) {
  (void)text;
  // The height depends on the typeface alone, so an empty text is as high as any other.
  TextFace* face = Font.Face();
  return face ? face->LineHeight() : 0;
}

void TCanvas::TextOut(int x, int y, const std::string& text) {
  TextFace* face = Font.Face();
  if (!face || text.empty()) {
    // With nothing to draw, the pen still moves to the start point, and a following LineTo begins
    // there.
    PenPos = {x, y};
    return;
  }
  DrawOp& op = NextOp(DrawOp::Kind::Text);
  op.x = x;
  op.y = y;
  op.face = face;
  op.text = text;
  op.ink = PixelFromColor(Font.Color);
  op.opaque = Brush.Style() == bsSolid;
  if (op.opaque) op.fill = PixelFromColor(Brush.Color());
  Finish(op);
  // The pen ends behind the text even when the operation was dropped for lying outside the
  // picture, so the position does not depend on what is visible.
  PenPos = {Saturated(x + face->Width(text)), y};
}

void TCanvas::Emit(int x1, int y1, int x2, int y2, Pixel p) {
  if (x2 <= x1 || y2 <= y1) return;
  DrawOp& op = NextOp(DrawOp::Kind::Fill);
  op.x = x1;
  op.y = y1;
  op.x2 = x2;
  op.y2 = y2;
  op.ink = p;
  Finish(op);
}

void TCanvas::Rectangle(int x1, int y1, int x2, int y2) {
  if (x2 < x1) std::swap(x1, x2);
  if (y2 < y1) std::swap(y1, y2);
  // The inside goes first, since the outline is painted over its edge.
  if (Brush.Style() == bsSolid) Emit(x1, y1, x2, y2, PixelFromColor(Brush.Color()));
  if (x2 - x1 < 1 || y2 - y1 < 1) return;
  // The outline runs along x1 .. x2-1 and y1 .. y2-1 with the pen centred on it.
  const Pixel p = PixelFromColor(Pen.Color);
  // For corners (10, 10) and (20, 20) with pen width 3, lo is 1, l is 9 and r is 21: the left
  // strip covers columns 9 to 11 and the right one 18 to 20, centred on 10 and 19. The strips
  // overlap at the corners, which does no harm in one colour.
  const int w = std::max(Pen.Width, 1), lo = w / 2;
  const int l = x1 - lo, t = y1 - lo, r = x2 - 1 - lo + w, b = y2 - 1 - lo + w;
  Emit(l, t, r, t + w, p);  // top
  Emit(l, b - w, r, b, p);  // bottom
  Emit(l, t, l + w, b, p);  // left
  Emit(r - w, t, r, b, p);  // right
}

void TCanvas::LineTo(int x, int y) {
  // The end point is left out of a line, so one without length has no points; joined lines do not
  // draw their shared point twice.
  if (PenPos.X != x || PenPos.Y != y) {
    DrawOp& op = NextOp(DrawOp::Kind::Line);
    op.x = PenPos.X;
    op.y = PenPos.Y;
    op.x2 = x;
    op.y2 = y;
    op.penWidth = Pen.Width;
    op.ink = PixelFromColor(Pen.Color);
    Finish(op);
  }
  PenPos = {x, y};
}

TColor TCanvas::GetPixel(int x, int y) const {
  // Reads the picture as it is now: operations that are only recorded do not show here until they
  // are played back. Points outside give 0.
  if (x < 0 || y < 0 || x >= img_.width || y >= img_.height) return 0;
  return ColorFromPixel(img_.Row(y)[x]);
}

void TCanvas::SetPixel(int x, int y, TColor c) {
  DrawOp& op = NextOp(DrawOp::Kind::Dot);
  op.x = x;
  op.y = y;
  op.ink = PixelFromColor(c);
  Finish(op);
}

// ---------------------------------------------------------------- drawing an operation

void TCanvas::FillRect(int x1, int y1, int x2, int y2, Pixel p) {
  const TRect box = Intersection({x1, y1, x2, y2}, Clip());
  if (box.Empty()) return;
  Touch();
  for (int y = box.Top; y < box.Bottom; ++y) std::fill(img_.Row(y) + box.Left, img_.Row(y) + box.Right, p);
}

void TCanvas::Perform(const DrawOp& op) {
  switch (op.kind) {
    case DrawOp::Kind::Picture:
    case DrawOp::Kind::Jpeg:
    case DrawOp::Kind::Copy: PerformPicture(op); break;
    case DrawOp::Kind::Text: PerformText(op); break;
    case DrawOp::Kind::Fill: FillRect(op.x, op.y, op.x2, op.y2, op.ink); break;
    case DrawOp::Kind::Line: PerformLine(op); break;
    case DrawOp::Kind::Dot: FillRect(op.x, op.y, op.x + 1, op.y + 1, op.ink); break;
  }
}

void TCanvas::PerformPicture(const DrawOp& op) {
  const bool jpeg = op.kind == DrawOp::Kind::Jpeg;
  const PixelImage& src = jpeg ? op.jpeg->Pixels() : op.bitmap->Image();
  // The source's box that lands inside the clip, in source coordinates.
  TRect from = {0, 0, src.width, src.height};
  int x = op.x, y = op.y;
  if (op.kind == DrawOp::Kind::Copy) {
    from = Intersection(BoxAt(op.sx, op.sy, op.x2, op.y2), from);
    // From here on (x, y) is where the source's pixel (0, 0) would land, so every loop below can
    // use the target column x + sx. Copying from sx = 30 to 100 gives x = 70.
    x = Saturated(std::int64_t{op.x} - op.sx);
    y = Saturated(std::int64_t{op.y} - op.sy);
  }
  const TRect clip = Clip();
  // Moving the clip into source coordinates cuts all four sides in one step. x and y may be
  // negative, but afterwards x + sx and y + sy lie inside the clip.
  from = Intersection(from, {Saturated(std::int64_t{clip.Left} - x), Saturated(std::int64_t{clip.Top} - y),
                             Saturated(std::int64_t{clip.Right} - x), Saturated(std::int64_t{clip.Bottom} - y)});
  if (from.Empty()) return;
  Touch();
  const int sx0 = from.Left, sx1 = from.Right;
  // Only a Picture honours the transparent colour; a Copy takes all pixels, even from a bitmap
  // marked transparent.
  if (op.kind != DrawOp::Kind::Picture || !op.bitmap->Transparent) {
    if (op.kind == DrawOp::Kind::Picture && op.bitmap->Monochrome()) {
      // Dark pixels take the text colour; light ones are the background (white).
      for (int sy = from.Top; sy < from.Bottom; ++sy) {
        const Pixel* s = src.Row(sy);
        Pixel* d = img_.Row(y + sy) + x;
        for (int sx = sx0; sx < sx1; ++sx) d[sx] = s[sx] == 0 ? op.ink : kWhitePixel;
      }
      return;
    }
    // One block copy is right only if rows follow each other without a gap on both sides, hence
    // the equal widths and the full row from column 0.
    if (x == 0 && sx0 == 0 && sx1 == src.width && src.width == img_.width) {
      // Whole rows on both sides: one block copy (a full-screen background).
      std::copy(src.Row(from.Top), src.Row(from.Bottom - 1) + src.width, img_.Row(y + from.Top));
      return;
    }
    for (int sy = from.Top; sy < from.Bottom; ++sy)
      std::copy(src.Row(sy) + sx0, src.Row(sy) + sx1, img_.Row(y + sy) + x + sx0);
    return;
  }
  if (op.bitmap->Monochrome()) {
    // The pixels here are black or white, so the key hides one of the two; with another key colour
    // nothing is skipped.
    const Pixel key = PixelFromColor(op.bitmap->TransparentColor);
    for (int sy = from.Top; sy < from.Bottom; ++sy) {
      const Pixel* s = src.Row(sy);
      Pixel* d = img_.Row(y + sy) + x;
      for (int sx = sx0; sx < sx1; ++sx) {
        if (s[sx] == key) continue;
        d[sx] = s[sx] == 0 ? op.ink : kWhitePixel;
      }
    }
    return;
  }
  const OpaqueRuns& runs = op.bitmap->Runs();
  for (int sy = from.Top; sy < from.Bottom; ++sy) {
    const Pixel* s = src.Row(sy);
    Pixel* d = img_.Row(y + sy) + x;
    // The runs of all rows lie in one array as pairs of start and length; the entries for sy and
    // sy + 1 in rowStart mark where this row's pairs begin and end.
    const std::uint32_t* run = runs.runs.data() + runs.rowStart[static_cast<std::size_t>(sy)];
    const std::uint32_t* end = runs.runs.data() + runs.rowStart[static_cast<std::size_t>(sy) + 1];
    for (; run != end; run += 2) {
      // Each run is cut to the visible columns: start 10 and length 20 with columns 15 to 24
      // visible copies just those ten.
      const int a = std::max(static_cast<int>(run[0]), sx0), b = std::min(static_cast<int>(run[0] + run[1]), sx1);
      if (a < b) std::copy(s + a, s + b, d + a);
    }
  }
}

void TCanvas::PerformText(const DrawOp& op) {
  const TRect clip = Clip();
  if (clip.Empty()) return;
  // Only the glyphs that can reach into the clip are drawn; the rest of the
  // text, however long, is only added up for the cell.
  const GlyphRun run = op.face->Place(op.text, std::int64_t{op.x} - clip.Left, clip.Width());
  if (op.opaque)
    FillRect(op.x, op.y, Saturated(std::int64_t{op.x} + run.width),
             Saturated(std::int64_t{op.y} + op.face->LineHeight()), op.fill);
  Touch();
  // Place was given the pen measured from the clip's left edge, so that edge is added back to get
  // picture coordinates.
  std::int64_t pen = run.firstPen + clip.Left;
  for (std::size_t i = run.first; i < run.end; ++i) {
    const auto byte = static_cast<unsigned char>(op.text[i]);
    const GlyphImage& glyph = op.face->Image(byte);
    if (glyph.width > 0) DrawGlyph(img_, clip, glyph, pen, op.y, op.ink);
    pen += op.face->Advance(byte);
  }
}

// Keeps the points of recently drawn lines, so a frame played back box by box walks each line once
// as long as its slot lasts. Slots are reused in turn, and the returned reference holds only until
// its slot is.
const std::vector<TPoint>& TCanvas::PointsOf(const DrawOp& op) {
  for (const LinePoints& l : lines_)
    if (l.x0 == op.x && l.y0 == op.y && l.x1 == op.x2 && l.y1 == op.y2 && !l.points.empty()) return l.points;
  LinePoints& l = lines_[nextLine_++ % std::size(lines_)];
  // Moving the old vector through the new value keeps its storage; its old points still have to be
  // cleared before the walk adds new ones.
  l = {op.x, op.y, op.x2, op.y2, std::move(l.points)};
  l.points.clear();
  WalkLine(op.x, op.y, op.x2, op.y2, [&l](int x, int y) { l.points.push_back({x, y}); });
  return l.points;
}

void TCanvas::PerformLine(const DrawOp& op) {
  const TRect clip = Clip();
  // A recorded line brings its bounds along, one drawn at once does not. The test comes before
  // PointsOf, so a line outside the clip takes no slot.
  if (Intersection(op.bounds.Empty() ? BoundsOf(op) : op.bounds, clip).Empty()) return;
  const std::vector<TPoint>& points = PointsOf(op);
  if (points.empty()) return;
  Touch();
  // The points run one way along each axis, so those whose pen square can
  // meet the clip's rows (for a steep line) or columns form one stretch.
  const int w = std::max(op.penWidth, 1), lo = op.penWidth <= 1 ? 0 : op.penWidth / 2;
  const bool steep = std::abs(op.y2 - op.y) >= std::abs(op.x2 - op.x);
  // A pen square covers p - lo to p - lo + w - 1, which limits the points that can matter. With
  // width 3 and a clip from 100 to 200, first is 99 and last is 201: the square round 99 still
  // reaches column 100.
  const int first = (steep ? clip.Top : clip.Left) + lo - w + 1, last = (steep ? clip.Bottom : clip.Right) + lo;
  auto along = [steep](const TPoint& p) { return steep ? p.Y : p.X; };
  const bool rising = along(points.back()) >= along(points.front());
  auto begin = points.begin(), end = points.end();
  if (rising) {
    begin = std::partition_point(points.begin(), points.end(), [&](const TPoint& p) { return along(p) < first; });
    end = std::partition_point(begin, points.end(), [&](const TPoint& p) { return along(p) < last; });
  } else {
    // On a falling line the large coordinates come first, so the tests are turned round;
    // partition_point needs all points that pass to stand before those that fail.
    begin = std::partition_point(points.begin(), points.end(), [&](const TPoint& p) { return along(p) >= last; });
    end = std::partition_point(begin, points.end(), [&](const TPoint& p) { return along(p) >= first; });
  }
  for (auto p = begin; p != end; ++p) {
    if (w == 1) {
      // The stretch was chosen along one axis only, so the other still has to be tested for each
      // point.
      if (p->X >= clip.Left && p->X < clip.Right && p->Y >= clip.Top && p->Y < clip.Bottom)
        img_.Row(p->Y)[p->X] = op.ink;
      continue;
    }
    const TRect dot = Intersection(PenSquare(p->X, p->Y, op.penWidth), clip);
    for (int row = dot.Top; row < dot.Bottom; ++row)
      std::fill(img_.Row(row) + dot.Left, img_.Row(row) + std::max(dot.Left, dot.Right), op.ink);
  }
}

}  // namespace kelpen
