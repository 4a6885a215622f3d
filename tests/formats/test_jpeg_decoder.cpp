// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
#include "formats/jpeg_decoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include <jerror.h>

#include "tests/support/hostile_pictures.h"
#include "tests/support/picture_fixtures.h"

namespace kelpen {

namespace {

using Bytes = std::vector<std::uint8_t>;
using fixtures::EncodeJpeg;
using fixtures::JpegPicture;

// Decodes small JPEG files, sound, damaged and oversized, and checks pixels and error numbers.
// ReadHeader comes first and returns 0 or an error number; Pixels then decodes on demand and keeps
// the picture, with grey 0x808080 where data is missing. Exact results are compared with
// ReferenceDecode, which drives libjpeg directly, while flat colours are compared within a
// tolerance because JPEG is lossy. The later tests lower or exceed the limits on size, scans,
// warnings and library memory.
int Channel(Pixel p, int shift) { return static_cast<int>((p >> shift) & 0xFFu); }

// Largest difference of one colour channel between two pixels.
int ColourDistance(Pixel a, Pixel b) {
  int worst = 0;
  // The shifts pick blue, green and red; the top byte is ignored. 0xFF0000 against 0xFA0300 gives
  // max(0, 3, 5) = 5.
  for (int s : {0, 8, 16}) worst = std::max(worst, std::abs(Channel(a, s) - Channel(b, s)));
  return worst;
}

// Six flat 16 x 16 fields: red, green, blue / white, black, yellow.
constexpr Pixel kFields[6] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF, 0x000000, 0xFFFF00};

JpegPicture FieldPicture() {
  JpegPicture pic{48, 32, 3, {}};
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 48; ++x) {
      // Integer division turns a position into a field: x = 40, y = 20 gives 1 * 3 + 2 = 5,
      // yellow. Fields of 16 x 16 also match the largest usual JPEG coding unit, so no unit mixes
      // two colours.
      const Pixel p = kFields[(y / 16) * 3 + x / 16];
      pic.samples.push_back(static_cast<std::uint8_t>(p >> 16));
      pic.samples.push_back(static_cast<std::uint8_t>(p >> 8));
      pic.samples.push_back(static_cast<std::uint8_t>(p));
    }
  }
  return pic;
}

// What libjpeg itself makes of a file with the given transform, for comparison.
std::vector<Pixel> ReferenceDecode(const Bytes& file, J_DCT_METHOD method) {
  jpeg_decompress_struct c{};
  jpeg_error_mgr err{};
  // The standard error_exit ends the whole process, so files passed to this function must decode
  // without a fatal error. Warnings are counted and decoding goes on.
  c.err = jpeg_std_error(&err);
  jpeg_create_decompress(&c);
  jpeg_mem_src(&c, file.data(), static_cast<unsigned long>(file.size()));
  jpeg_read_header(&c, TRUE);
  // Both settings belong between these two calls: jpeg_read_header fills in defaults that would
  // overwrite earlier values, and jpeg_start_decompress acts on them.
  c.dct_method = method;
  // RGB fixes three samples per pixel, which the row buffer below relies on. libjpeg converts grey
  // and YCbCr to it, but not CMYK.
  c.out_color_space = JCS_RGB;
  jpeg_start_decompress(&c);
  std::vector<JSAMPLE> row(std::size_t{c.output_width} * 3);
  std::vector<Pixel> out;
  // jpeg_read_scanlines advances output_scanline, which is what ends this loop.
  while (c.output_scanline < c.output_height) {
    JSAMPROW r = row.data();
    jpeg_read_scanlines(&c, &r, 1);
    for (std::size_t x = 0; x < c.output_width; ++x)
      out.push_back(PixelRGB(row[3 * x], row[3 * x + 1], row[3 * x + 2]));
  }
  jpeg_finish_decompress(&c);
  jpeg_destroy_decompress(&c);
  return out;
}

// Offset of the first marker `code` (the byte after 0xFF) at or after `from`.
std::size_t FindMarker(const Bytes& file, std::uint8_t code, std::size_t from = 2) {
  for (std::size_t i = from; i + 1 < file.size(); ++i)
    if (file[i] == 0xFF && file[i + 1] == code) return i;
  // The file's size means that no such marker was found; callers test for it before they use the
  // offset.
  return file.size();
}

TEST(JpegDecoder, HeaderGivesSizeAndPixelsComeOnceInTheirColours) {
  JpegDecoder jpeg;
  // The encoded bytes are a temporary that is gone after this statement, so the decoder has to
  // keep what Pixels needs later.
  ASSERT_EQ(jpeg.ReadHeader(EncodeJpeg(FieldPicture())), 0);
  EXPECT_TRUE(jpeg.HeaderRead());
  EXPECT_EQ(jpeg.Width(), 48);
  EXPECT_EQ(jpeg.Height(), 32);
  EXPECT_FALSE(jpeg.Decoded());

  const PixelImage& img = jpeg.Pixels();
  EXPECT_TRUE(jpeg.Decoded());
  ASSERT_EQ(img.width, 48);
  ASSERT_EQ(img.height, 32);
  ASSERT_EQ(img.pixels.size(), 48u * 32u);
  for (int f = 0; f < 6; ++f) {
    // The centre of the field, away from its edges: f = 4 gives cx = 24 and cy = 24, inside the
    // black one.
    const int cx = (f % 3) * 16 + 8, cy = (f / 3) * 16 + 8;
    SCOPED_TRACE("field " + std::to_string(f));
    EXPECT_LE(ColourDistance(img.Row(cy)[cx], kFields[f]), 6);
    // The top byte has to be zero, since other tests compare whole pixels with values such as
    // 0x808080.
    EXPECT_EQ(img.Row(cy)[cx] >> 24, 0u);
  }
  EXPECT_EQ(&jpeg.Pixels(), &img);  // kept, not decoded afresh
  EXPECT_EQ(jpeg.DecodeError(), 0);
}

TEST(JpegDecoder, UsesTheAccurateTransform) {
  const Bytes file = EncodeJpeg(fixtures::BusyPicture(64, 48), {.quality = 98});
  const std::vector<Pixel> accurate = ReferenceDecode(file, JDCT_ISLOW);
  ASSERT_NE(accurate, ReferenceDecode(file, JDCT_IFAST)) << "the picture must tell the transforms apart";
  JpegDecoder jpeg;
  ASSERT_EQ(jpeg.ReadHeader(file), 0);
  // Compared without a tolerance: the transforms differ by small amounts that a tolerance could
  // hide.
  EXPECT_EQ(jpeg.Pixels().pixels, accurate);
}

TEST(JpegDecoder, GreyAndCmykFilesComeOutInColour) {
  {
    SCOPED_TRACE("grey");
    JpegPicture pic{16, 8, 1, {}};
    // Each half is one 8 x 8 block of a single value, so the columns sampled below, 3 and 12, lie
    // inside flat blocks.
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 16; ++x) pic.samples.push_back(x < 8 ? 0x30 : 0xD0);
    JpegDecoder jpeg;
    ASSERT_EQ(jpeg.ReadHeader(EncodeJpeg(pic)), 0);
    const PixelImage& img = jpeg.Pixels();
    ASSERT_EQ(img.pixels.size(), 16u * 8u);
    EXPECT_LE(ColourDistance(img.Row(4)[3], 0x303030), 3);
    EXPECT_LE(ColourDistance(img.Row(4)[12], 0xD0D0D0), 3);
    for (Pixel p : img.pixels) EXPECT_TRUE(Channel(p, 0) == Channel(p, 8) && Channel(p, 8) == Channel(p, 16));
  }
  // CMYK as Adobe's programs store it, inks inverted (255 = no ink), with their
  // marker; once plain and once as YCCK.
  for (J_COLOR_SPACE stored : {JCS_CMYK, JCS_YCCK}) {
    SCOPED_TRACE(stored == JCS_CMYK ? "CMYK" : "YCCK");
    const std::uint8_t inks[3][4] = {
        {0, 255, 255, 0},  // red: cyan none, magenta and yellow full
        {255, 255, 0, 0},  // blue
        {0, 0, 0, 128},    // half black
    };
    // A channel is what its ink and black let through. For the third field, black 128 leaves 255 -
    // 128 = 127, or 0x7F, in all three channels.
    const Pixel expect[3] = {0xFF0000, 0x0000FF, 0x7F7F7F};
    JpegPicture pic{24, 8, 4, {}};
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 24; ++x)
        for (int k = 0; k < 4; ++k) pic.samples.push_back(static_cast<std::uint8_t>(255 - inks[x / 8][k]));
    JpegDecoder jpeg;
    ASSERT_EQ(jpeg.ReadHeader(EncodeJpeg(pic, {.quality = 98, .stored = stored})), 0);
    const PixelImage& img = jpeg.Pixels();
    ASSERT_EQ(img.pixels.size(), 24u * 8u);
    // Columns 4, 12 and 20 are inside the three 8-pixel-wide fields.
    for (int i = 0; i < 3; ++i) EXPECT_LE(ColourDistance(img.Row(4)[i * 8 + 4], expect[i]), 8) << i;
  }
}

TEST(JpegDecoder, DataCutShortKeepsTheDecodedRowsAndGreysTheRest) {
  const Bytes whole = EncodeJpeg(fixtures::BusyPicture(64, 64), {.quality = 90, .fullChroma = true});
  const std::size_t scan = FindMarker(whole, 0xDA);
  ASSERT_LT(scan, whole.size());
  JpegDecoder intact;
  ASSERT_EQ(intact.ReadHeader(whole), 0);
  const PixelImage good = intact.Pixels();

  // The cut falls a third of the way from the start-of-scan marker to the end, so the tables and
  // the frame header stay whole and picture data is lost.
  const Bytes cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(scan + (whole.size() - scan) / 3));
  JpegDecoder jpeg;
  ASSERT_EQ(jpeg.ReadHeader(cut), 0);  // the header is whole
  const PixelImage& img = jpeg.Pixels();
  EXPECT_TRUE(jpeg.Decoded());
  EXPECT_EQ(jpeg.DecodeError(), 0);  // a file cut short is no error
  ASSERT_EQ(img.width, 64);
  ASSERT_EQ(img.height, 64);
  // With full chroma a row of blocks is 8 pixel rows high, so these are the first one. Rows 8 to
  // 47 go unchecked because where the cut lands depends on how well the picture compresses.
  for (int y = 0; y < 8; ++y) {
    SCOPED_TRACE("row " + std::to_string(y));
    EXPECT_TRUE(std::equal(img.Row(y), img.Row(y) + 64, good.Row(y)));
  }
  for (int y = 48; y < 64; ++y) {
    SCOPED_TRACE("row " + std::to_string(y));
    EXPECT_TRUE(std::all_of(img.Row(y), img.Row(y) + 64, [](Pixel p) { return p == 0x808080; }));
  }
}

TEST(JpegDecoder, ErrorWhileDecodingLeavesAGreyPicture) {
  // A progressive file whose second scan asks for an impossible refinement: the
  // library stops with an error while it takes in the scans.
  Bytes file = EncodeJpeg(fixtures::BusyPicture(32, 32), {.progressive = true});
  // The inner search finds the first scan and + 2 steps past its marker, so the outer one finds
  // the next. If there is none, the result is the file's size.
  const std::size_t second = FindMarker(file, 0xDA, FindMarker(file, 0xDA) + 2);
  ASSERT_LT(second, file.size());
  // After the marker's two bytes and the length's two comes the component count, then two bytes
  // per component. With one component Ss is therefore at second + 7.
  const std::size_t components = file[second + 4];
  const std::size_t spectral = second + 5 + 2 * components;  // Ss, Se, Ah/Al follow the component list
  file[spectral] = 0;                                        // a DC scan ...
  file[spectral + 1] = 5;                                    // ... that claims AC coefficients
  JpegDecoder jpeg;
  // Reading the header stops at the first scan, so the damage in the second stays unnoticed until
  // Pixels is called.
  ASSERT_EQ(jpeg.ReadHeader(file), 0);
  const PixelImage& img = jpeg.Pixels();
  ASSERT_EQ(img.pixels.size(), 32u * 32u);
  EXPECT_TRUE(std::all_of(img.pixels.begin(), img.pixels.end(), [](Pixel p) { return p == 0x808080; }));
  EXPECT_EQ(jpeg.DecodeError(), JERR_BAD_PROGRESSION);
}

struct BadHeaderCase {
  std::string name;
  Bytes file;
  int expectCode;  // 0: any code of at least 1
};

TEST(JpegDecoder, UnreadableHeadersGiveTheLibrarysErrorNumber) {
  const Bytes good = EncodeJpeg(FieldPicture());
  Bytes huge = good;
  const std::size_t frame = FindMarker(huge, 0xC0);
  ASSERT_LT(frame, huge.size());
  // In the frame header the height and width follow the marker, the length and the precision byte,
  // 2 + 2 + 1 = 5 bytes in, and take two bytes each.
  for (std::size_t i = frame + 5; i < frame + 9; ++i) huge[i] = 0xFE;  // 65278 x 65278 pixels
  const std::vector<BadHeaderCase> cases = {
      {"empty", {}, JERR_INPUT_EMPTY},
      {"not a JPEG", {'B', 'M', 0x36, 0, 0, 0, 1, 2, 3, 4}, JERR_NO_SOI},
      {"start mark only", {0xFF, 0xD8}, 0},
      {"cut inside the header", Bytes(good.begin(), good.begin() + 40), 0},
      {"tables but no picture", {0xFF, 0xD8, 0xFF, 0xD9}, JERR_NO_IMAGE},
      {"absurd size", huge, JERR_IMAGE_TOO_BIG},
  };
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.name);
    JpegDecoder jpeg;
    const int code = jpeg.ReadHeader(tc.file);
    if (tc.expectCode != 0) {
      EXPECT_EQ(code, tc.expectCode);
    } else {
      // The exact number is left open for these inputs, but 0 would mean success.
      EXPECT_GE(code, 1);
    }
    EXPECT_FALSE(jpeg.HeaderRead());
    EXPECT_EQ(jpeg.Width(), 0);
    // Pixels may be called after a failed header; it gives an empty picture and does not count as
    // decoding.
    EXPECT_TRUE(jpeg.Pixels().Empty());
    EXPECT_FALSE(jpeg.Decoded());
  }
}

TEST(JpegDecoder, ReadingAnotherFileForgetsTheFirst) {
  JpegDecoder jpeg;
  ASSERT_EQ(jpeg.ReadHeader(EncodeJpeg(FieldPicture())), 0);
  ASSERT_EQ(jpeg.Pixels().width, 48);
  // A failed read must not leave the first file's header or its 48-pixel-wide picture behind.
  EXPECT_GE(jpeg.ReadHeader({0x00, 0x01}), 1);
  EXPECT_FALSE(jpeg.HeaderRead());
  EXPECT_TRUE(jpeg.Pixels().Empty());
}

// ---------------------------------------------------------------------------
// Bounds on what one file may cost.

bool AllGrey(const PixelImage& img, int fromRow = 0) {
  // Checks one range from the start of fromRow to the end of the last row, so rows must follow
  // each other without gaps. The picture must have at least one row, and fromRow must lie inside
  // it.
  return std::all_of(img.Row(fromRow), img.Row(img.height - 1) + img.width, [](Pixel p) { return p == 0x808080; });
}

struct ClaimedSizeCase {
  std::string name;
  std::uint16_t width;
  std::uint16_t height;
  bool accepted;
};

TEST(JpegDecoder, SizeLimitsAreCheckedAtTheHeader) {
  const JpegPicture small = fixtures::BusyPicture(16, 16);
  // Two separate limits are probed: 1024 x 1024 and 8192 x 128 both make 1,048,576 pixels, the
  // most allowed, while 8193 x 1 is tiny in area and fails by its side alone.
  const std::vector<ClaimedSizeCase> cases = {
      {"8192 x 8192", 8192, 8192, false},
      {"exactly the pixel limit, 1024 x 1024", 1024, 1024, true},
      {"one column more, 1025 x 1024", 1025, 1024, false},
      {"one row more, 1024 x 1025", 1024, 1025, false},
      {"the longest side at the pixel limit, 8192 x 128", 8192, 128, true},
      {"one pixel wider than the longest side", 8193, 1, false},
      {"one pixel taller than the longest side", 1, 8193, false},
  };
  for (bool progressive : {false, true}) {
    const Bytes file = EncodeJpeg(small, {.quality = 80, .progressive = progressive});
    for (const auto& tc : cases) {
      SCOPED_TRACE(tc.name + (progressive ? ", progressive" : ", baseline"));
      JpegDecoder jpeg;
      const int code = jpeg.ReadHeader(hostile::ClaimSize(file, tc.width, tc.height));
      if (!tc.accepted) {
        EXPECT_EQ(code, JERR_IMAGE_TOO_BIG);
        EXPECT_FALSE(jpeg.HeaderRead());
        EXPECT_TRUE(jpeg.Pixels().Empty());
        continue;
      }
      ASSERT_EQ(code, 0);
      EXPECT_EQ(jpeg.Width(), tc.width);
      EXPECT_EQ(jpeg.Height(), tc.height);
      // The data covers a corner only; the rest of the picture stays grey.
      const PixelImage& img = jpeg.Pixels();
      EXPECT_EQ(jpeg.DecodeError(), 0);
      ASSERT_EQ(img.pixels.size(), std::size_t{tc.width} * tc.height);
      // Each accepted size is at least 128 rows high, so row 64 exists and lies well below the
      // little data there is.
      EXPECT_TRUE(AllGrey(img, 64));
    }
  }
}

std::vector<Pixel> OurDecode(const Bytes& file) {
  JpegDecoder jpeg;
  // EXPECT rather than ASSERT, since gtest's ASSERT macros return without a value and do not
  // compile in a function that returns one.
  EXPECT_EQ(jpeg.ReadHeader(file), 0);
  return jpeg.Pixels().pixels;
}

TEST(JpegDecoder, ScansPastTheLimitCountAsTheEndOfTheData) {
  // 190 scans, each one coefficient of one component; all of them carry detail.
  const Bytes file = hostile::EncodeJpeg(fixtures::BusyPicture(32, 32),
                                         {.quality = 95, .scans = hostile::OneScanPerCoefficient(3, 0, 190)});
  ASSERT_EQ(hostile::ScanStarts(file).size(), 190u);
  const Bytes atLimit = hostile::KeepScans(file, kMaxJpegScans);
  ASSERT_EQ(hostile::ScanStarts(atLimit).size(), std::size_t{kMaxJpegScans});
  ASSERT_NE(ReferenceDecode(file, JDCT_ISLOW), ReferenceDecode(atLimit, JDCT_ISLOW))
      << "the scans past the limit must change the picture";

  EXPECT_EQ(OurDecode(atLimit), ReferenceDecode(atLimit, JDCT_ISLOW)) << "as many scans as allowed decode whole";
  // The expected picture comes from a file that really ends at the limit, so extra scans must act
  // exactly like data that is not there.
  EXPECT_EQ(OurDecode(file), ReferenceDecode(atLimit, JDCT_ISLOW)) << "the scans past the limit are left out";

  // A narrower limit cuts at its own scan, even in the middle of a refinement.
  const Bytes refined = hostile::EncodeJpeg(fixtures::BusyPicture(32, 32),
                                            {.quality = 95, .scans = hostile::OneScanPerCoefficient(3, 2, 60)});
  JpegDecoder narrow(JpegLimits{.maxScans = 7});
  ASSERT_EQ(narrow.ReadHeader(refined), 0);
  EXPECT_EQ(narrow.Pixels().pixels, ReferenceDecode(hostile::KeepScans(refined, 7), JDCT_ISLOW));
  EXPECT_EQ(narrow.DecodeError(), 0);
}

TEST(JpegDecoder, AFloodOfDamagedDataEndsTheData) {
  // One 8 x 8 block per row of blocks, a restart marker after each.
  constexpr int kBlockRows = kMaxJpegWarnings + 8;
  const Bytes intact =
      hostile::EncodeJpeg(fixtures::BusyPicture(8, 8 * kBlockRows), {.fullChroma = true, .restartInterval = 1});
  const std::vector<Pixel> whole = ReferenceDecode(intact, JDCT_ISLOW);
  const Bytes asManyAsAllowed = hostile::MisnumberRestarts(intact, kMaxJpegWarnings);
  const Bytes flood = hostile::MisnumberRestarts(intact, kBlockRows);
  ASSERT_EQ(ReferenceDecode(flood, JDCT_ISLOW), whole) << "the library alone would still decode every row";

  // Reaching the limit exactly must cost nothing; the cut comes with a further warning.
  EXPECT_EQ(OurDecode(asManyAsAllowed), whole);

  JpegDecoder jpeg;
  ASSERT_EQ(jpeg.ReadHeader(flood), 0);
  const PixelImage& img = jpeg.Pixels();
  EXPECT_EQ(jpeg.DecodeError(), 0);
  // A row of blocks holds 8 x 8 pixels here. The first one precedes any restart marker, so limit +
  // 1 of them must be intact: a limit of 10 would make 11 * 64 = 704 pixels.
  const auto pixelsBeforeTheLimit = std::ptrdiff_t{8} * 8 * (kMaxJpegWarnings + 1);
  EXPECT_TRUE(std::equal(img.pixels.begin(), img.pixels.begin() + pixelsBeforeTheLimit, whole.begin()));
  // The three block rows between the two checks are left open, so the exact row of the cut is not
  // fixed. The last four must be grey.
  EXPECT_TRUE(AllGrey(img, 8 * (kMaxJpegWarnings + 4)));
}

TEST(JpegDecoder, LibraryMemoryIsBoundedBeforeItIsTaken) {
  // A progressive picture keeps all its coefficients: 256 x 256 x 3 x 2 bytes.
  const JpegPicture pic = fixtures::BusyPicture(256, 256);
  const Bytes progressive = EncodeJpeg(pic, {.quality = 90, .progressive = true, .fullChroma = true});
  const Bytes baseline = EncodeJpeg(pic, {.quality = 90, .fullChroma = true});
  // The progressive file needs 393,216 bytes for coefficients alone, more than these 262,144. The
  // baseline file holds no whole picture of coefficients and fits.
  const JpegLimits small{.maxLibraryMemory = 256L * 1024};
  {
    SCOPED_TRACE("progressive, needing more than allowed");
    JpegDecoder jpeg(small);
    // The header still succeeds, because the coefficient memory is requested when decoding starts.
    // The failure therefore shows in DecodeError, with a grey picture of the right size.
    ASSERT_EQ(jpeg.ReadHeader(progressive), 0);
    EXPECT_TRUE(AllGrey(jpeg.Pixels()));
    EXPECT_EQ(jpeg.DecodeError(), JERR_NO_BACKING_STORE);  // the library's answer instead of allocating
  }
  {
    SCOPED_TRACE("baseline, decoded row by row within the same limit");
    JpegDecoder jpeg(small);
    ASSERT_EQ(jpeg.ReadHeader(baseline), 0);
    EXPECT_EQ(jpeg.Pixels().pixels, ReferenceDecode(baseline, JDCT_ISLOW));
    EXPECT_EQ(jpeg.DecodeError(), 0);
  }
  {
    SCOPED_TRACE("progressive, within the game's limit");
    EXPECT_EQ(OurDecode(progressive), ReferenceDecode(progressive, JDCT_ISLOW));
  }
  // The most the size limits let a picture ask for: four components at full
  // resolution, progressive, on the longest side.
  JpegPicture cmyk{16, 16, 4, std::vector<std::uint8_t>(std::size_t{16} * 16 * 4, 0x40)};
  // At 8192 x 128 with four components of two-byte coefficients this asks for 8,388,608 bytes,
  // which the default memory limit has to allow. Lowering that limit or raising the size limits
  // can make the last check fail.
  const Bytes widest = hostile::ClaimSize(EncodeJpeg(cmyk, {.progressive = true, .stored = JCS_CMYK}), 8192, 128);
  JpegDecoder jpeg;
  ASSERT_EQ(jpeg.ReadHeader(widest), 0);
  EXPECT_EQ(jpeg.Pixels().width, 8192);
  EXPECT_EQ(jpeg.DecodeError(), 0);
}

}  // namespace

}  // namespace kelpen
