// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
#include "formats/bmp_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "formats/picture_limits.h"
#include "tests/support/hostile_pictures.h"
#include "tests/support/picture_fixtures.h"

namespace kelpen {

namespace {

using fixtures::BmpFile;
using fixtures::PackRows;
using Rows = std::vector<std::vector<std::uint32_t>>;
using Bytes = std::vector<std::uint8_t>;

// Joins the rows in the order given, with nothing between them. The tests compare the result
// directly with PixelImage::pixels, so a decoded picture must hold its top row first and have no
// padding at the row ends.
std::vector<Pixel> Flatten(const std::vector<std::vector<Pixel>>& rows) {
  std::vector<Pixel> all;
  for (const auto& r : rows) all.insert(all.end(), r.begin(), r.end());
  return all;
}

// The refusal test calls DecodeBmp itself instead, because it must pass a null pointer for an
// empty file and data() of an empty vector need not be null.
bool Decode(const Bytes& file, PixelImage& out) { return DecodeBmp(file.data(), file.size(), out); }

// ---------------------------------------------------------------------------
// How the stored bytes map to pixels, written out byte by byte.

struct StoredCase {
  // Width and height are the values stored in the header, so a negative height marks a top-down
  // file. The pixel bytes include the padding of each row to four bytes. A colorsUsed of 0 stands
  // for the full palette of the depth, two entries at 1 bit.
  std::string name;
  std::uint16_t bitCount;
  std::int32_t width;
  std::int32_t height;
  std::vector<Pixel> palette;
  std::uint32_t colorsUsed;
  Bytes pixels;
  std::vector<std::vector<Pixel>> expectTopFirst;
};

// The expected pixels are worked out by hand, without PackRows, so a mistake in that helper cannot
// hide one in the decoder. In the 1-bit case 0xA0 is 101 from the left, giving b a b for the
// bottom row, and 0x60 is 011, giving a b b for the top row. In the 16-bit case the bytes 0x21
// 0x84 form 0x8421: without the top bit each channel is 1 of 31, which widens to 8, hence
// 0x080808.
TEST(BmpReader, StoredBytesBecomeTheRightPixels) {
  const Pixel a = 0x112233, b = 0xAABBCC, c = 0x00FF7F, d = 0x406080;
  // One case per line reads as a table.
  // clang-format off
  const std::vector<StoredCase> cases = {
      {"1 bit: high bit is the left pixel, bottom row stored first", 1, 3, 2, {a, b}, 0,
       {0xA0, 0, 0, 0, 0x60, 0, 0, 0}, {{a, b, b}, {b, a, b}}},
      {"4 bit: high nibble is the left pixel", 4, 3, 1, {a, b, c, d}, 4, {0x12, 0x30, 0, 0}, {{b, c, d}}},
      {"8 bit: index past a short palette is black", 8, 3, 1, {a, b}, 2, {1, 0, 7, 0}, {{b, a, 0}}},
      {"16 bit: 5-5-5, full channels are 255, top bit ignored", 16, 5, 1, {}, 0,
       {0x00, 0x7C, 0xE0, 0x03, 0x1F, 0x00, 0xFF, 0x7F, 0x21, 0x84, 0, 0},
       {{0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF, 0x080808}}},
      {"24 bit: blue, green, red; rows padded to 4 bytes", 24, 1, 2, {}, 0,
       {0x33, 0x22, 0x11, 0, 0xCC, 0xBB, 0xAA, 0}, {{b}, {a}}},
      {"24 bit top-down: top row stored first", 24, 1, -2, {}, 0,
       {0x33, 0x22, 0x11, 0, 0xCC, 0xBB, 0xAA, 0}, {{a}, {b}}},
      {"32 bit: the fourth byte is not colour", 32, 2, 1, {}, 0,
       {0x33, 0x22, 0x11, 0xFF, 0xFF, 0xFF, 0xFF, 0x80}, {{a, 0xFFFFFF}}},
  };
  // clang-format on
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.name);
    BmpFile f;
    f.width = tc.width;
    f.height = tc.height;
    f.bitCount = tc.bitCount;
    f.palette = tc.palette;
    f.colorsUsed = tc.colorsUsed;
    f.pixels = tc.pixels;
    PixelImage img;
    // A fatal assertion leaves the whole test, so the cases after a failed one do not run. The
    // checks below it need a decoded picture to mean anything.
    ASSERT_TRUE(Decode(f.Bytes(), img));
    EXPECT_EQ(img.width, tc.width);
    // The sign of the stored height tells the row order and does not reach the picture, whose
    // height is positive.
    EXPECT_EQ(img.height, tc.height < 0 ? -tc.height : tc.height);
    EXPECT_EQ(img.pixels, Flatten(tc.expectTopFirst));
  }
}

// ---------------------------------------------------------------------------
// Every header form with every depth it allows, both row orders, odd width.

std::vector<Pixel> Palette(int entries) {
  std::vector<Pixel> p;
  p.reserve(entries);
  // The blue byte is 3 * i modulo 256, which does not repeat within 256 entries, so two different
  // indices cannot give the same colour and a wrong index shows up. Entry 1 is 0x410203 and entry
  // 2 is 0x820406. Entry 0 is black, which the run-length tests see wherever nothing was drawn.
  // The mask keeps the top byte clear when the sum grows past 24 bits.
  for (int i = 0; i < entries; ++i) p.push_back(static_cast<Pixel>(0x010203 * i + 0x400000 * (i % 3)) & 0xFFFFFF);
  return p;
}

// Builds each picture twice, as stored values and as expected colours, and compares the decoded
// file with the second. That makes 64 pictures: 4 for the 12-byte header and 60 for the other
// five. The width of 5 leaves a row that does not end on a four-byte boundary at each depth below
// 32; at 24 bits, for example, 15 bytes need one byte of padding.
TEST(BmpReader, EveryHeaderFormDepthAndRowOrder) {
  constexpr int kW = 5, kH = 3;
  for (std::uint32_t headerSize : {12u, 40u, 52u, 56u, 108u, 124u}) {
    for (int depth : {1, 4, 8, 16, 24, 32}) {
      const auto bits = static_cast<std::uint16_t>(depth);
      if (headerSize == 12 && (bits == 16 || bits == 32)) continue;  // the core form has no such depths
      for (bool topDown : {false, true}) {
        if (headerSize == 12 && topDown) continue;  // nor a way to say top-down
        SCOPED_TRACE("header " + std::to_string(headerSize) + ", " + std::to_string(bits) + " bits, " +
                     (topDown ? "top-down" : "bottom-up"));
        const std::vector<Pixel> palette = bits <= 8 ? Palette(1 << bits) : std::vector<Pixel>{};
        Rows stored(kH);  // stored values, top row first
        std::vector<Pixel> expect;
        for (int y = 0; y < kH; ++y) {
          for (int x = 0; x < kW; ++x) {
            const int n = y * kW + x;
            std::uint32_t v = 0;
            Pixel want = 0;
            if (bits <= 8) {
              // 37 is odd, so at 4 and 8 bits the 15 pixels all get different indices, and at 1
              // bit the two indices alternate. At 4 bits the row starts with 3, 8, 13, 2.
              v = static_cast<std::uint32_t>((n * 37 + 3) % (1 << bits));
              want = palette[v];
            } else if (bits == 16) {  // channels at 0 or full
              // The low three bits of n switch red, green and blue, so n = 3 stores 0x7FE0 and
              // expects 0xFFFF00. Values between none and full are left to the tests with
              // hand-written pixels, since their result depends on how a channel is widened.
              v = ((n & 1) ? 0x7C00u : 0u) | ((n & 2) ? 0x03E0u : 0u) | ((n & 4) ? 0x001Fu : 0u);
              want = ((n & 1) ? 0xFF0000u : 0u) | ((n & 2) ? 0x00FF00u : 0u) | ((n & 4) ? 0x0000FFu : 0u);
            } else {
              want = static_cast<Pixel>(n * 0x0B1D2F + 0x102030) & 0xFFFFFF;
              // The fourth byte of a 32-bit pixel is filled with 0xA5 and must not appear in the
              // decoded pixel, because the expected value has a clear top byte.
              v = want | (bits == 32 ? 0xA5000000u : 0u);
            }
            stored[static_cast<std::size_t>(y)].push_back(v);
            expect.push_back(want);
          }
        }
        // A positive height means the bottom row is stored first. The expected pixels stay top row
        // first in both orders, so this is done to the stored rows alone.
        if (!topDown) std::reverse(stored.begin(), stored.end());
        BmpFile f;
        f.headerSize = headerSize;
        f.width = kW;
        f.height = topDown ? -kH : kH;
        f.bitCount = bits;
        f.palette = palette;
        // These masks name red as the low byte, the reverse of the plain 32-bit layout. A decoder
        // that applied them without bit-field compression would swap red and blue.
        f.masks = {0x0000FF, 0x00FF00, 0xFF0000};  // present in the larger headers, unused without bit fields
        f.pixels = PackRows(bits, stored);
        PixelImage img;
        ASSERT_TRUE(Decode(f.Bytes(), img));
        ASSERT_EQ(img.width, kW);
        ASSERT_EQ(img.height, kH);
        EXPECT_EQ(img.pixels, expect);
      }
    }
  }
}

// ---------------------------------------------------------------------------
// Bit-field masks: after a 40-byte header or inside the larger ones.

struct MaskCase {
  // One picture of a single row: values holds the stored pixels from left to right and expect
  // their colours. The masks are in the order red, green, blue.
  std::string name;
  std::uint32_t headerSize;
  std::uint16_t bitCount;
  std::array<std::uint32_t, 3> masks;
  std::vector<std::uint32_t> values;
  std::vector<Pixel> expect;
};

// Channels narrower or wider than 8 bits must come out on the full range 0 to 255. With 5-6-5
// masks 0x8410 holds red 16 of 31, green 32 of 63 and blue 16 of 31, which become 0x84, 0x82 and
// 0x84; scaling by 255 / 31 and cutting off the fraction would give 0x83 for red. A 10-bit channel
// at 0x200 becomes 0x80.
TEST(BmpReader, BitFieldMasksPickAndWidenTheChannels) {
  // One case per line reads as a table.
  // clang-format off
  const std::vector<MaskCase> cases = {
      {"16 bit 5-6-5 after a 40-byte header", 40, 16, {0xF800, 0x07E0, 0x001F},
       {0xF800, 0x07E0, 0x001F, 0xFFFF, 0x0020, 0x8410},
       {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF, 0x000400, 0x848284}},
      {"16 bit 5-5-5 inside a 124-byte header", 124, 16, {0x7C00, 0x03E0, 0x001F},
       {0x7C00, 0x7FFF, 0x4210}, {0xFF0000, 0xFFFFFF, 0x848484}},
      {"32 bit with the channels in reverse order, 108-byte header", 108, 32,
       {0x000000FF, 0x0000FF00, 0x00FF0000}, {0x44332211, 0x00FFFFFF}, {0x112233, 0xFFFFFF}},
      {"32 bit with 10-bit channels", 56, 32, {0x3FF00000, 0x000FFC00, 0x000003FF},
       {0x3FFFFFFF, 0x20000000, 0x00000200}, {0xFFFFFF, 0x800000, 0x000080}},
      {"a zero mask gives a zero channel", 40, 16, {0, 0x03E0, 0x001F}, {0xFFFF}, {0x00FFFF}},
  };
  // clang-format on
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.name);
    BmpFile f;
    f.headerSize = tc.headerSize;
    // The height is left at the fixture's default. The expected pixels fill one row, so the test
    // relies on that default being 1.
    f.width = static_cast<std::int32_t>(tc.values.size());
    f.bitCount = tc.bitCount;
    f.compression = 3;
    f.masks = tc.masks;
    f.pixels = PackRows(tc.bitCount, {tc.values});
    PixelImage img;
    ASSERT_TRUE(Decode(f.Bytes(), img));
    EXPECT_EQ(img.pixels, tc.expect);
  }
}

// ---------------------------------------------------------------------------
// Palette sizes and where the pixel data starts.

TEST(BmpReader, PaletteSizeAndPixelOffset) {
  const std::vector<Pixel> sixteen = Palette(16);
  {
    SCOPED_TRACE("more colours claimed than the depth allows: the depth's full palette");
    BmpFile f;
    f.width = 2;
    f.bitCount = 4;
    // A 4-bit pixel can reach 16 entries, so the count is cut to 16 instead of the file being
    // refused. The byte 0xF1 then picks entries 15 and 1. A count that fits the depth is taken at
    // its word, as the refusal case with 200 colours at 8 bits shows.
    f.colorsUsed = 300;
    f.palette = sixteen;
    f.pixels = {0xF1, 0, 0, 0};
    PixelImage img;
    ASSERT_TRUE(Decode(f.Bytes(), img));
    EXPECT_EQ(img.pixels, (std::vector<Pixel>{sixteen[15], sixteen[1]}));
  }
  {
    SCOPED_TRACE("the stored offset is followed past filler bytes");
    BmpFile f;
    f.width = 2;
    f.bitCount = 8;
    f.colorsUsed = 3;
    f.palette = {0x0000FF, 0x00FF00, 0xFF0000};
    // Reading straight after the palette would take 9 as the first index. That lies past the three
    // colours and would give black instead of the red expected here.
    f.gap = {9, 9, 9, 9, 9, 9, 9};
    f.pixels = {2, 0, 0, 0};
    PixelImage img;
    ASSERT_TRUE(Decode(f.Bytes(), img));
    EXPECT_EQ(img.pixels, (std::vector<Pixel>{0xFF0000, 0x0000FF}));
  }
  {
    SCOPED_TRACE("24 bit with a palette of hints: the palette is skipped");
    BmpFile f;
    f.width = 1;
    // The depth is left at the fixture's default, which has to be 24 bits here. Taking the palette
    // for pixel data would give its colours instead of 0x030201, the three stored bytes in the
    // order blue, green, red.
    f.colorsUsed = 2;
    f.palette = {0x123456, 0x654321};
    f.pixels = {0x01, 0x02, 0x03, 0};
    PixelImage img;
    ASSERT_TRUE(Decode(f.Bytes(), img));
    EXPECT_EQ(img.pixels, (std::vector<Pixel>{0x030201}));
  }
}

// ---------------------------------------------------------------------------
// The run-length forms. Expected pictures are palette indices, top row first.

struct RunLengthCase {
  // The stream holds the raw codes that follow the palette. An empty expectTopFirst is a marker,
  // not an empty picture: it selects the separate checks for the widest row, which is too long to
  // write out.
  std::string name;
  std::uint32_t compression;  // 1 RLE8, 2 RLE4
  std::int32_t width;
  std::int32_t height;
  Bytes stream;
  Rows expectTopFirst;
};

// Damage inside a run-length stream does not make the decoder refuse the file: what was drawn so
// far is kept and the rest stays at index 0. So 0 4 5 6, which promises four pixels and brings
// two, gives 5 6 0 0. A delta of five rows up in a picture of two ends it, and the 9 after it is
// not drawn. In RLE4 each run begins with the high nibble of its own byte wherever it starts in
// the row, so 3 0xE1 at x = 1 gives 14 1 14.
TEST(BmpReader, RunLengthStreams) {
  // One case per line reads as a table.
  // clang-format off
  const std::vector<RunLengthCase> cases = {
      {"RLE8: run, padded absolute run, end of line, delta, clipped run, end of bitmap", 1, 6, 4,
       {3, 1, 0, 3, 2, 3, 2, 0,  // bottom row: 1 1 1, then 2 3 2 and a pad byte
        0, 0,                    // end of line
        1, 4,                    // second row: 4
        0, 2, 2, 1,              // delta: 2 right, 1 up, to x = 3 of the third row
        2, 3, 0, 0,              // 3 3, end of line
        8, 2,                    // eight pixels of 2 in a row of six
        0, 1,                    // end of bitmap
        4, 3},                   // ignored
       {{2, 2, 2, 2, 2, 2}, {0, 0, 0, 3, 3, 0}, {4, 0, 0, 0, 0, 0}, {1, 1, 1, 2, 3, 2}}},
      {"RLE4: padded absolute run, alternating nibbles, data ends without end of bitmap", 2, 7, 2,
       {0, 5, 0x34, 0x56, 0x70, 0,  // bottom row: 3 4 5 6 7 and a pad byte
        2, 0x9A, 0, 0,              // 9 10, end of line
        3, 0xBC},                   // 11 12 11, then the data ends
       {{11, 12, 11, 0, 0, 0, 0}, {3, 4, 5, 6, 7, 9, 10}}},
      {"RLE4: a run that starts in mid-row", 2, 4, 1, {1, 0x50, 3, 0xE1}, {{5, 14, 1, 14}}},
      {"RLE8: absolute run cut by the end of the data keeps its first pixels", 1, 4, 1,
       {0, 4, 5, 6}, {{5, 6, 0, 0}}},
      {"RLE8: delta above the top row ends the picture", 1, 2, 2, {1, 7, 0, 2, 0, 5, 1, 9},
       {{0, 0}, {7, 0}}},
      {"RLE8: no data at all leaves index 0", 1, 3, 1, {}, {{0, 0, 0}}},
      {"RLE8: a row as wide as allowed", 1, static_cast<std::int32_t>(kMaxPictureSide), 1, {255, 4, 0, 1}, {}},
  };
  // clang-format on
  const std::vector<Pixel> palette = Palette(256);
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.name);
    BmpFile f;
    f.width = tc.width;
    f.height = tc.height;
    f.compression = tc.compression;
    // RLE8 goes with 8 bits and RLE4 with 4; the refusal test has a file where the two disagree.
    f.bitCount = tc.compression == 1 ? 8 : 4;
    f.palette.assign(palette.begin(), palette.begin() + (tc.compression == 1 ? 256 : 16));
    f.pixels = tc.stream;
    PixelImage img;
    ASSERT_TRUE(Decode(f.Bytes(), img));
    ASSERT_EQ(img.width, tc.width);
    ASSERT_EQ(img.height, tc.height);
    // A count byte reaches 255 at most, so the one run covers pixels 0 to 254. Pixel 255 is the
    // first one left alone.
    if (tc.expectTopFirst.empty()) {  // the wide row: 255 pixels of index 4, the rest index 0
      EXPECT_EQ(img.pixels[254], palette[4]);
      EXPECT_EQ(img.pixels[255], palette[0]);
      EXPECT_EQ(img.pixels.back(), palette[0]);
      continue;
    }
    std::vector<Pixel> expect;
    for (const auto& row : tc.expectTopFirst)
      for (std::uint32_t i : row) expect.push_back(palette[i]);
    EXPECT_EQ(img.pixels, expect);
  }
}

// ---------------------------------------------------------------------------
// Files that must be refused, leaving the output untouched.

Bytes EightBitFile() {  // 4 x 2, 8 bits, four colours
  // With a 40-byte info header the palette starts at byte 54, the pixels at 70, and the file ends
  // at 78. Rows of four bytes need no padding, so taking away a single byte already leaves a row
  // incomplete. The refusal cases patch header fields at fixed offsets, such as the width at 18,
  // the height at 22 and the colour count at 46; another header size here would move some of these
  // fields.
  BmpFile f;
  f.width = 4;
  f.height = 2;
  f.bitCount = 8;
  f.colorsUsed = 4;
  f.palette = Palette(4);
  f.pixels = {0, 1, 2, 3, 3, 2, 1, 0};
  return f.Bytes();
}

Bytes SixteenBitFieldsFile() {  // 2 x 1, 16 bits, 5-6-5 masks after a 40-byte header
  // The red, green and blue masks lie at bytes 54, 58 and 62, with the pixels after them at 66.
  // Cutting the file to 60 bytes therefore ends it inside the green mask.
  BmpFile f;
  f.width = 2;
  f.bitCount = 16;
  f.compression = 3;
  f.masks = {0xF800, 0x07E0, 0x001F};
  f.pixels = {0xFF, 0xFF, 0, 0};
  return f.Bytes();
}

void SetU32(Bytes& b, std::size_t at, std::uint32_t v) { fixtures::PatchU32(b, at, v); }
// Writes the low byte first, as BMP stores its numbers. Nothing checks the range, so at + 1 must
// lie inside the file.
void SetU16(Bytes& b, std::size_t at, std::uint16_t v) {
  b[at] = static_cast<std::uint8_t>(v);
  b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

// make builds a fresh file for each case, so the damage done in one does not carry over to the
// next.
struct BadCase {
  std::string name;
  std::function<Bytes()> make;
};

// Nearly all cases start from one of the two good files above and change one thing. Three rows of
// four bytes need 12 where 8 are stored; 200 palette entries need 800 bytes after byte 54 in a
// file of 78. The height 0x80000000 matters because its positive counterpart does not fit in 32
// signed bits, so a plain negation would overflow.
TEST(BmpReader, RefusesDamagedAndAbsurdFiles) {
  // One case per line reads as a table.
  // clang-format off
  const std::vector<BadCase> cases = {
      {"no bytes", [] { return Bytes{}; }},
      {"file header only", [] { auto b = EightBitFile(); b.resize(14); return b; }},
      {"wrong magic", [] { auto b = EightBitFile(); b[1] = 'A'; return b; }},
      {"info header cut short", [] { auto b = EightBitFile(); b.resize(40); return b; }},
      {"unknown header size", [] { auto b = EightBitFile(); SetU32(b, 14, 64); return b; }},
      {"width 0", [] { auto b = EightBitFile(); SetU32(b, 18, 0); return b; }},
      {"negative width", [] { auto b = EightBitFile(); SetU32(b, 18, static_cast<std::uint32_t>(-4)); return b; }},
      {"height 0", [] { auto b = EightBitFile(); SetU32(b, 22, 0); return b; }},
      {"one wider than the longest side", [] { auto b = EightBitFile(); SetU32(b, 18, static_cast<std::uint32_t>(kMaxPictureSide + 1)); return b; }},
      {"top-down, one taller than the longest side",
       [] { auto b = EightBitFile(); SetU32(b, 22, static_cast<std::uint32_t>(-(kMaxPictureSide + 1))); return b; }},
      {"most negative height", [] { auto b = EightBitFile(); SetU32(b, 22, 0x80000000u); return b; }},
      {"far more pixels than allowed, run-length form",
       [] {
         BmpFile f;
         f.width = 16384;
         f.height = 4097;
         f.bitCount = 8;
         f.compression = 1;
         f.palette = Palette(256);
         // The stream is a lone end-of-bitmap code, which is valid for any size, so missing pixel
         // data cannot be the cause of the refusal.
         f.pixels = {0, 1};
         return f.Bytes();
       }},
      {"2 bits per pixel", [] { auto b = EightBitFile(); SetU16(b, 28, 2); return b; }},
      {"0 bits per pixel", [] { auto b = EightBitFile(); SetU16(b, 28, 0); return b; }},
      {"JPEG compression", [] { auto b = EightBitFile(); SetU32(b, 30, 4); return b; }},
      {"PNG compression", [] { auto b = EightBitFile(); SetU32(b, 30, 5); return b; }},
      {"unknown compression 7", [] { auto b = EightBitFile(); SetU32(b, 30, 7); return b; }},
      {"RLE4 on an 8-bit file", [] { auto b = EightBitFile(); SetU32(b, 30, 2); return b; }},
      {"bit fields on an 8-bit file", [] { auto b = EightBitFile(); SetU32(b, 30, 3); return b; }},
      {"bit fields on a 24-bit file",
       [] { auto b = SixteenBitFieldsFile(); SetU16(b, 28, 24); return b; }},
      {"RLE8 stored top-down",
       [] { auto b = EightBitFile(); SetU32(b, 30, 1); SetU32(b, 22, static_cast<std::uint32_t>(-2)); return b; }},
      {"pixel data one byte short", [] { auto b = EightBitFile(); b.pop_back(); return b; }},
      {"height larger than the rows stored", [] { auto b = EightBitFile(); SetU32(b, 22, 3); return b; }},
      {"pixel offset past the end", [] { auto b = EightBitFile(); SetU32(b, 10, static_cast<std::uint32_t>(b.size() + 1)); return b; }},
      {"pixel offset inside the header", [] { auto b = EightBitFile(); SetU32(b, 10, 20); return b; }},
      {"palette runs past the end", [] { auto b = EightBitFile(); SetU32(b, 46, 200); return b; }},
      {"masks cut off", [] { auto b = SixteenBitFieldsFile(); b.resize(60); return b; }},
      {"mask in two pieces", [] { auto b = SixteenBitFieldsFile(); SetU32(b, 54, 0xF0F0); return b; }},
      {"16-bit mask wider than the pixel", [] { auto b = SixteenBitFieldsFile(); SetU32(b, 62, 0x1F0000); return b; }},
  };
  // clang-format on
  PixelImage sanity;
  // Both starting files must decode undamaged; otherwise the refusals below would prove nothing
  // about the damage.
  ASSERT_TRUE(Decode(EightBitFile(), sanity));
  ASSERT_TRUE(Decode(SixteenBitFieldsFile(), sanity));
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.name);
    const Bytes file = tc.make();
    // A picture of one known pixel, so that a decoder that resizes or clears its output before it
    // refuses the file is noticed.
    PixelImage out(1, 1, 0x123456);
    EXPECT_FALSE(DecodeBmp(file.empty() ? nullptr : file.data(), file.size(), out));
    EXPECT_EQ(out.width, 1);
    EXPECT_EQ(out.height, 1);
    EXPECT_EQ(out.pixels, std::vector<Pixel>{0x123456});
  }
}

// ---------------------------------------------------------------------------
// The size limits, checked at the header: the run-length forms claim any size in
// a few bytes, so a refusal there is the only thing between a tiny file and a
// picture of gigabytes.

struct SizeLimitCase {
  // accepted tells whether the decoder must take the file. Where it must not, the test also checks
  // that the output kept its old pixel.
  std::string name;
  std::int32_t width;
  std::int32_t height;  // negative: top-down
  bool runLength;       // otherwise 24 bits per pixel with every row stored
  bool accepted;
};

// Two limits apply on their own: the longest side and the number of pixels. 1024 x 1024 is 1048576
// pixels and passes, while 1025 x 1024 is 1024 pixels too many although both sides are short. A
// picture one pixel wide and one taller than the longest side has few pixels and fails on its side
// alone.
TEST(BmpReader, SizeLimitsAreCheckedAtTheHeader) {
  const auto side = static_cast<std::int32_t>(kMaxPictureSide);
  Bytes kilobyteOfRuns;  // about 1 KB of runs, as a hostile file would carry
  // 512 runs of 255 make 130560 pixels with no end of line between them, so they all fall on the
  // bottom row and fill even the widest one accepted here.
  for (int i = 0; i < 512; ++i) kilobyteOfRuns.insert(kilobyteOfRuns.end(), {255, 7});
  const std::vector<SizeLimitCase> cases = {
      {"8192 x 8192", 8192, 8192, true, false},
      {"exactly the pixel limit, 1024 x 1024", 1024, 1024, true, true},
      {"one column more, 1025 x 1024", 1025, 1024, true, false},
      {"one row more, 1024 x 1025", 1024, 1025, true, false},
      {"the longest side at the pixel limit", side, 128, true, true},
      {"one pixel wider than the longest side", side + 1, 1, true, false},
      {"one pixel taller than the longest side", 1, side + 1, true, false},
      {"top-down, as tall as allowed, every row stored", 1, -side, false, true},
      {"top-down, one taller than allowed, every row stored", 1, -(side + 1), false, false},
  };
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.name);
    Bytes file;
    if (tc.runLength) {
      file = hostile::RunLengthBitmap(tc.width, tc.height, kilobyteOfRuns);
    } else {
      BmpFile f;
      f.width = tc.width;
      f.height = tc.height;
      // A row of one 24-bit pixel takes three bytes and one of padding, hence four per row. The
      // negation expects a top-down height, as both cases without run lengths have; a positive one
      // would turn into an enormous size. All rows are present, so the taller case can be refused
      // for its height but not for missing data.
      f.pixels.assign(static_cast<std::size_t>(4) * static_cast<std::size_t>(-tc.height), 0x40);
      file = f.Bytes();
    }
    PixelImage out(1, 1, 0x123456);
    ASSERT_EQ(Decode(file, out), tc.accepted);
    if (!tc.accepted) {
      EXPECT_EQ(out.pixels, std::vector<Pixel>{0x123456});
      continue;
    }
    const int height = tc.height < 0 ? -tc.height : tc.height;
    EXPECT_EQ(out.width, tc.width);
    EXPECT_EQ(out.height, height);
    // Fatal, because the checks below index into the rows and would read outside a picture of the
    // wrong size.
    ASSERT_EQ(out.pixels.size(), static_cast<std::size_t>(tc.width) * static_cast<std::size_t>(height));
    if (tc.runLength) {  // the runs fill the bottom row from the left, clipped at its end
      const Pixel* bottom = out.Row(height - 1);
      // Index 7 is expected as 0x070707 and index 0 as black, so this relies on the palette that
      // hostile::RunLengthBitmap writes.
      EXPECT_EQ(bottom[0], 0x070707u);
      EXPECT_EQ(bottom[tc.width - 1], 0x070707u);
      // The accepted run-length pictures have at least 128 rows, so the top row is a different one
      // from the bottom row and must still be black: a run that is too long does not spill into
      // the rows above.
      EXPECT_EQ(out.Row(0)[0], 0u);
    } else {
      EXPECT_EQ(out.Row(height - 1)[0], 0x404040u);
    }
  }
}

}  // namespace

}  // namespace kelpen
