// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// Damaged picture files by the thousand: a few deterministic random changes to
// valid BMP and JPEG files, fed to both decoders. Nothing may crash (the
// sanitizer build runs these too), and every picture that is accepted has the
// size it claims.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "formats/bmp_reader.h"
#include "formats/jpeg_decoder.h"
#include "formats/picture_limits.h"
#include "tests/support/hostile_pictures.h"
#include "tests/support/picture_fixtures.h"

namespace kelpen {

namespace {

using Bytes = std::vector<std::uint8_t>;

std::vector<Bytes> SampleBmps() {
  std::vector<Bytes> files;
  fixtures::BmpFile f;
  f.width = 7;
  f.height = 5;
  f.pixels = fixtures::PackRows(24, std::vector<std::vector<std::uint32_t>>(5, {1, 2, 3, 4, 5, 6, 7}));
  files.push_back(f.Bytes());

  fixtures::BmpFile p;
  p.width = 9;
  p.height = -4;
  p.bitCount = 4;
  for (std::uint32_t i = 0; i < 16; ++i) p.palette.push_back(i * 0x101010);
  p.pixels = fixtures::PackRows(4, std::vector<std::vector<std::uint32_t>>(4, {1, 3, 5, 7, 9, 11, 13, 15, 2}));
  files.push_back(p.Bytes());

  fixtures::BmpFile r8;
  r8.width = 12;
  r8.height = 6;
  r8.bitCount = 8;
  r8.compression = 1;
  r8.colorsUsed = 8;
  for (std::uint32_t i = 0; i < 8; ++i) r8.palette.push_back(i * 0x202020);
  r8.pixels = {4, 1, 0, 5, 1, 2, 3, 4, 5, 0, 0, 0, 0, 2, 3, 1, 12, 7, 0, 0, 0, 1};
  files.push_back(r8.Bytes());

  fixtures::BmpFile r4 = r8;
  r4.bitCount = 4;
  r4.compression = 2;
  r4.pixels = {5, 0x12, 0, 3, 0x45, 0x60, 0, 0, 0, 2, 1, 2, 9, 0x77, 0, 1};
  files.push_back(r4.Bytes());

  fixtures::BmpFile bf;
  bf.headerSize = 124;
  bf.width = 5;
  bf.height = 3;
  bf.bitCount = 16;
  bf.compression = 3;
  bf.masks = {0xF800, 0x07E0, 0x001F};
  bf.pixels =
      fixtures::PackRows(16, std::vector<std::vector<std::uint32_t>>(3, {0xF800, 0x07E0, 0x001F, 0xFFFF, 0x1234}));
  files.push_back(bf.Bytes());
  return files;
}

std::vector<Bytes> SampleJpegs() {
  const fixtures::JpegPicture pic = fixtures::BusyPicture(24, 16);
  return {
      fixtures::EncodeJpeg(pic, {.quality = 80}), fixtures::EncodeJpeg(pic, {.quality = 80, .progressive = true}),
      // many scans, arithmetic coding, and a restart marker after every block
      hostile::EncodeJpeg(pic, {.quality = 80, .arithmetic = true, .scans = hostile::OneScanPerCoefficient(3, 1, 40)}),
      hostile::EncodeJpeg(pic, {.quality = 80, .restartInterval = 1})};
}

// One to four changes: a byte set at random, one bit flipped, a byte set to a
// value that often means something (0, 0xFF, 0x80, 0x7F), or the file cut short.
// Half of the changes land in the first 64 bytes, where the headers are.
Bytes Mutate(Bytes file, std::mt19937& rng) {
  const unsigned changes = 1 + rng() % 4;
  for (unsigned i = 0; i < changes && !file.empty(); ++i) {
    const std::size_t span = (rng() % 2 == 0) ? std::min<std::size_t>(64, file.size()) : file.size();
    const std::size_t at = rng() % span;
    switch (rng() % 8) {
      case 0:
      case 1:
      case 2: file[at] = static_cast<std::uint8_t>(rng()); break;
      case 3:
      case 4: file[at] = static_cast<std::uint8_t>(file[at] ^ (1u << (rng() % 8))); break;
      case 5:
      case 6: {
        static constexpr std::uint8_t kTelling[] = {0x00, 0xFF, 0x80, 0x7F};
        file[at] = kTelling[rng() % 4];
        break;
      }
      default: file.resize(at); break;
    }
  }
  return file;
}

constexpr int kRounds = 3000;

TEST(PictureFuzz, DamagedBmpFilesNeverCrashTheReader) {
  const std::vector<Bytes> samples = SampleBmps();
  std::mt19937 rng(20240611u);
  int accepted = 0;
  for (int round = 0; round < kRounds; ++round) {
    const Bytes file = Mutate(samples[static_cast<std::size_t>(round) % samples.size()], rng);
    PixelImage out(1, 1, 0x123456);
    if (DecodeBmp(file.data(), file.size(), out)) {
      ++accepted;
      ASSERT_TRUE(PictureSizeAllowed(out.width, out.height)) << "round " << round;
      ASSERT_EQ(out.pixels.size(), static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height))
          << "round " << round;
    } else {
      ASSERT_EQ(out.pixels, std::vector<Pixel>{0x123456}) << "round " << round;
    }
  }
  // Both ways must have been taken often, or the changes test nothing.
  EXPECT_GT(accepted, kRounds / 5);
  EXPECT_LT(accepted, kRounds * 4 / 5);
}

TEST(PictureFuzz, DamagedJpegFilesNeverCrashTheDecoder) {
  const std::vector<Bytes> samples = SampleJpegs();
  std::mt19937 rng(77031u);
  int headers = 0;
  // Every other round of samples under narrow limits, so that damaged files also
  // reach them at every point of the decoding.
  const JpegLimits narrow{.maxScans = 5, .maxWarnings = 2};
  for (int round = 0; round < kRounds; ++round) {
    const bool narrowed = (static_cast<std::size_t>(round) / samples.size()) % 2 == 1;
    JpegDecoder jpeg = narrowed ? JpegDecoder(narrow) : JpegDecoder();
    const int code = jpeg.ReadHeader(Mutate(samples[static_cast<std::size_t>(round) % samples.size()], rng));
    const PixelImage& img = jpeg.Pixels();
    if (code == 0) {
      ++headers;
      ASSERT_TRUE(jpeg.Decoded()) << "round " << round;
      ASSERT_EQ(img.width, jpeg.Width()) << "round " << round;
      ASSERT_EQ(img.height, jpeg.Height()) << "round " << round;
      ASSERT_EQ(img.pixels.size(), static_cast<std::size_t>(img.width) * static_cast<std::size_t>(img.height))
          << "round " << round;
    } else {
      ASSERT_GE(code, 1) << "round " << round;
      ASSERT_TRUE(img.Empty()) << "round " << round;
    }
  }
  EXPECT_GT(headers, kRounds / 5);
  EXPECT_LT(headers, kRounds * 4 / 5);
}

}  // namespace

}  // namespace kelpen
