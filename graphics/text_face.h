// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
#pragma once
// One typeface at one pixel size, drawn glyph by glyph. Each byte of the
// Windows-1252 code page has one glyph: its metrics are read when the byte is
// first measured and its picture is rasterised when it is first drawn, and both
// are kept, so a face never holds more than 256 glyphs whatever it has drawn.
// Glyphs stand side by side at their advances without kerning, as the classic
// text output places them, so a text is as wide as the sum of its advances and
// its drawing can start anywhere along it without looking at what lies before.
// A long text has the whole code page measured at once, and then its advances
// are added two bytes at a time from a table of all 65536 pairs.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "graphics/font_handles.h"

namespace kelpen {

// The ink of a glyph, placed relative to its pen position on the top of the line.
struct GlyphImage {
  int left = 0;   // first ink column; negative when the glyph reaches back
  int top = 0;    // first ink row; negative above the line
  int width = 0;  // 0 x 0 for a glyph without ink
  int height = 0;
  std::vector<std::uint8_t> coverage;  // width * height, 0 = none, 255 = full
};

// A text laid out from a pen position: its width, and the stretch of glyphs
// whose ink may reach into the columns 0 .. clipWidth - 1.
struct GlyphRun {
  std::int64_t width = 0;     // sum of the advances of the whole text
  std::size_t first = 0;      // the first glyph that may show
  std::size_t end = 0;        // one past the last glyph that may show
  std::int64_t firstPen = 0;  // the pen position of glyph `first`
};

class TextFace {
 public:
  explicit TextFace(TtfFontPtr font);
  ~TextFace();
  TextFace(const TextFace&) = delete;
  TextFace& operator=(const TextFace&) = delete;

  int LineHeight() const { return lineHeight_; }
  std::string FamilyName() const;
  bool HasGlyph(char32_t codePoint) const;

  // Sum of the advances; 64 bits, so no text can overflow it.
  std::int64_t Width(std::string_view cp1252);
  // Lays out the text with its pen starting at x. Only the glyphs it names need
  // drawing; everything outside them falls beside the columns 0 .. clipWidth - 1.
  GlyphRun Place(std::string_view cp1252, std::int64_t x, int clipWidth);
  // The advance of a byte that Width or Place has measured.
  int Advance(unsigned char byte) const { return static_cast<int>(advance_[byte]); }
  // The glyph's ink, rasterised on its first use.
  const GlyphImage& Image(unsigned char byte);

  // What the face keeps: rasterised glyphs and the bytes of their coverage.
  std::size_t GlyphImagesHeld() const;
  std::size_t CoverageBytesHeld() const;

 private:
  // Texts this long make measuring every byte and the table of pairs pay.
  static constexpr std::size_t kLongText = 4096;
  int Learn(unsigned char byte);
  void MeasureCodePage();
  TtfFontPtr font_;
  int lineHeight_ = 0;
  int ascent_ = 0;
  std::array<std::int64_t, 256> advance_{};  // -1 until the byte is first measured
  std::array<int, 256> inkLeft_{};           // columns the ink may cover, relative to the pen:
  std::array<int, 256> inkRight_{};          //   inkLeft .. inkRight - 1
  int leftmostInk_ = 0;                      // the smallest inkLeft measured, never above 0
  int rightOverhang_ = 0;                    // the most any ink measured reaches past its advance
  bool codePageMeasured_ = false;
  std::vector<std::uint16_t> pairAdvance_;  // advance of two bytes together, indexed by both; empty until built
  std::array<std::unique_ptr<GlyphImage>, 256> images_;
};

}  // namespace kelpen
