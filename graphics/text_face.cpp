// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// Glyph metrics and pictures of one typeface at one size, on SDL2_ttf.
#include "graphics/text_face.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <utility>

#include "formats/code_page.h"

namespace kelpen {

namespace {

// The character whose glyph stands for a byte. The shaping library hides a soft
// hyphen drawn alone, but the classic text output shows it as a hyphen.
char32_t DrawnCodePoint(unsigned char byte) { return byte == 0xAD ? U'-' : Cp1252CodePoint(byte); }

struct Box {
  int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
};

// The outline's box and advance; nothing for NUL or a glyph the library cannot load.
Box MetricsOf(TTF_Font* font, char32_t codePoint) {
  Box b;
  if (codePoint == 0 ||
      TTF_GlyphMetrics32(font, static_cast<Uint32>(codePoint), &b.minx, &b.maxx, &b.miny, &b.maxy, &b.advance) != 0)
    return {};
  b.advance = std::max(b.advance, 0);  // a pen that never moves back keeps the layout one pass
  return b;
}

// Copies the inked part of a glyph rendered alone. The library starts such a
// picture where the ink starts when the glyph reaches back left of its pen, and
// where the ink starts when it rises above the line; otherwise at the pen and
// the top of the line.
GlyphImage InkOf(SDL_Surface* argb, const Box& box, int ascent) {
  GlyphImage g;
  const int penX = std::max(0, -box.minx), lineTop = std::max(0, box.maxy - ascent);
  auto alpha = [argb](int x, int y) {
    const auto* bytes = static_cast<const std::uint8_t*>(argb->pixels) + std::ptrdiff_t{y} * argb->pitch;
    const auto* row = reinterpret_cast<const std::uint32_t*>(bytes);
    return static_cast<std::uint8_t>(row[x] >> 24);
  };
  int x0 = argb->w, x1 = -1, y0 = argb->h, y1 = -1;
  for (int y = 0; y < argb->h; ++y)
    for (int x = 0; x < argb->w; ++x)
      if (alpha(x, y) != 0) {
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
        y0 = std::min(y0, y);
        y1 = std::max(y1, y);
      }
  if (x1 < 0) return g;
  g.left = x0 - penX;
  g.top = y0 - lineTop;
  g.width = x1 - x0 + 1;
  g.height = y1 - y0 + 1;
  g.coverage.resize(static_cast<std::size_t>(g.width) * static_cast<std::size_t>(g.height));
  for (int y = 0; y < g.height; ++y)
    for (int x = 0; x < g.width; ++x)
      g.coverage[static_cast<std::size_t>(y) * static_cast<std::size_t>(g.width) + static_cast<std::size_t>(x)] =
          alpha(x0 + x, y0 + y);
  return g;
}

GlyphImage Rasterise(TTF_Font* font, char32_t codePoint, int ascent) {
  if (codePoint == 0) return {};
  const Box box = MetricsOf(font, codePoint);
  const SDL_Color white{255, 255, 255, 255};
  const GlyphSurfacePtr rendered(TTF_RenderGlyph32_Blended(font, static_cast<Uint32>(codePoint), white));
  if (!rendered) return {};  // a glyph without ink or advance
  SDL_Surface* argb = rendered.get();
  GlyphSurfacePtr converted;
  if (rendered->format->format != SDL_PIXELFORMAT_ARGB8888) {
    converted.reset(SDL_ConvertSurfaceFormat(rendered.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    argb = converted.get();
  }
  GlyphImage g;
  if (argb && SDL_LockSurface(argb) == 0) {
    g = InkOf(argb, box, ascent);
    SDL_UnlockSurface(argb);
  }
  return g;
}

}  // namespace

TextFace::TextFace(TtfFontPtr font) : font_(std::move(font)) {
  // Widths are sums of advances; the library must not move pairs closer when
  // it draws or measures.
  TTF_SetFontKerning(font_.get(), 0);
  lineHeight_ = TTF_FontHeight(font_.get());
  ascent_ = TTF_FontAscent(font_.get());
  advance_.fill(-1);
}

TextFace::~TextFace() = default;

std::string TextFace::FamilyName() const {
  const char* family = TTF_FontFaceFamilyName(font_.get());
  return family ? family : "";
}

bool TextFace::HasGlyph(char32_t codePoint) const {
  return TTF_GlyphIsProvided32(font_.get(), static_cast<Uint32>(codePoint)) != 0;
}

int TextFace::Learn(unsigned char byte) {
  const Box box = MetricsOf(font_.get(), DrawnCodePoint(byte));
  advance_[byte] = box.advance;
  // A column of slack either side: anti-aliasing may tint a pixel beyond the outline.
  inkLeft_[byte] = box.maxx > box.minx ? box.minx - 1 : 0;
  inkRight_[byte] = box.maxx > box.minx ? box.maxx + 1 : 0;
  leftmostInk_ = std::min(leftmostInk_, inkLeft_[byte]);
  rightOverhang_ = std::max(rightOverhang_, inkRight_[byte] - box.advance);
  return box.advance;
}

std::int64_t TextFace::Width(std::string_view cp1252) {
  if (cp1252.size() >= kLongText) MeasureCodePage();
  const auto* s = reinterpret_cast<const unsigned char*>(cp1252.data());
  const std::size_t n = cp1252.size();
  std::size_t i = 0;
  if (!pairAdvance_.empty()) {
    // Two bytes per look-up, four look-ups side by side so that the additions
    // do not wait on each other. A pair's advance is the same either way round.
    std::uint64_t sum[4] = {0, 0, 0, 0};
    for (; i + 8 <= n; i += 8) {
      std::uint64_t eight = 0;
      std::memcpy(&eight, s + i, 8);
      sum[0] += pairAdvance_[eight & 0xFFFF];
      sum[1] += pairAdvance_[(eight >> 16) & 0xFFFF];
      sum[2] += pairAdvance_[(eight >> 32) & 0xFFFF];
      sum[3] += pairAdvance_[eight >> 48];
    }
    std::int64_t total = static_cast<std::int64_t>(sum[0] + sum[1] + sum[2] + sum[3]);
    for (; i < n; ++i) total += advance_[s[i]];
    return total;
  }
  // An unmeasured byte (-1) is noticed once at the end, not tested for at every byte.
  std::int64_t sum[4] = {0, 0, 0, 0}, unmeasured = 0;
  for (; i + 4 <= n; i += 4) {
    const std::int64_t a = advance_[s[i]], b = advance_[s[i + 1]], c = advance_[s[i + 2]], d = advance_[s[i + 3]];
    sum[0] += a;
    sum[1] += b;
    sum[2] += c;
    sum[3] += d;
    unmeasured |= a | b | c | d;
  }
  for (; i < n; ++i) {
    sum[0] += advance_[s[i]];
    unmeasured |= advance_[s[i]];
  }
  if (unmeasured >= 0) return sum[0] + sum[1] + sum[2] + sum[3];
  for (i = 0; i < n; ++i)
    if (advance_[s[i]] < 0) Learn(s[i]);
  return Width(cp1252);
}

void TextFace::MeasureCodePage() {
  if (codePageMeasured_) return;
  codePageMeasured_ = true;
  std::int64_t widest = 0;
  for (int byte = 0; byte < 256; ++byte) {
    if (advance_[byte] < 0) Learn(static_cast<unsigned char>(byte));
    widest = std::max(widest, advance_[byte]);
  }
  if (2 * widest > 0xFFFF) return;  // a giant size: byte by byte it is
  pairAdvance_.resize(0x10000);
  for (std::size_t pair = 0; pair < pairAdvance_.size(); ++pair)
    pairAdvance_[pair] = static_cast<std::uint16_t>(advance_[pair & 0xFF] + advance_[pair >> 8]);
}

GlyphRun TextFace::Place(std::string_view cp1252, std::int64_t x, int clipWidth) {
  if (cp1252.size() >= kLongText) MeasureCodePage();
  const auto* s = reinterpret_cast<const unsigned char*>(cp1252.data());
  const std::size_t n = cp1252.size();
  auto measured = [this](unsigned char b) {
    if (advance_[b] < 0) Learn(b);
    return b;
  };
  GlyphRun run;
  std::size_t i = 0;
  std::int64_t pen = x;
  // Glyphs whose ink ends left of the first column: whole blocks at the speed of
  // a sum while even the last glyph's overhang stays left of it, then one by one.
  constexpr std::size_t kBlock = 256;
  while (n - i >= kBlock) {
    const std::int64_t blockEnd = pen + Width(cp1252.substr(i, kBlock));  // measures the block
    if (blockEnd + rightOverhang_ > 0) break;
    pen = blockEnd;
    i += kBlock;
  }
  for (; i < n; ++i) {
    const unsigned char b = measured(s[i]);
    if (pen + inkRight_[b] > 0) break;
    pen += advance_[b];
  }
  run.first = i;
  run.firstPen = pen;
  // Then on until no glyph measured so far could reach back into the columns.
  auto showing = [&] {
    for (; i < n; ++i) {
      const unsigned char b = measured(s[i]);
      if (pen + leftmostInk_ >= clipWidth) break;
      pen += advance_[b];
    }
  };
  showing();
  const int reach = leftmostInk_;
  const std::size_t end = i;
  const std::int64_t endPen = pen;
  run.width = endPen - x + Width(cp1252.substr(end));
  run.end = end;
  if (leftmostInk_ < reach) {
    // A glyph first measured in the rest reaches back further than any before it.
    i = end;
    pen = endPen;
    showing();
    run.end = i;
  }
  return run;
}

const GlyphImage& TextFace::Image(unsigned char byte) {
  std::unique_ptr<GlyphImage>& slot = images_[byte];
  if (slot) return *slot;
  if (advance_[byte] < 0) Learn(byte);
  slot = std::make_unique<GlyphImage>(Rasterise(font_.get(), DrawnCodePoint(byte), ascent_));
  if (slot->width > 0) {
    // Should the ink spread beyond the outline's box, later layouts allow for it.
    inkLeft_[byte] = std::min(inkLeft_[byte], slot->left);
    inkRight_[byte] = std::max(inkRight_[byte], slot->left + slot->width);
    leftmostInk_ = std::min(leftmostInk_, inkLeft_[byte]);
    rightOverhang_ = std::max(rightOverhang_, inkRight_[byte] - Advance(byte));
  }
  return *slot;
}

std::size_t TextFace::GlyphImagesHeld() const {
  std::size_t held = 0;
  for (const auto& g : images_) held += g != nullptr;
  return held;
}

std::size_t TextFace::CoverageBytesHeld() const {
  std::size_t bytes = 0;
  for (const auto& g : images_)
    if (g) bytes += g->coverage.size();
  return bytes;
}

}  // namespace kelpen
