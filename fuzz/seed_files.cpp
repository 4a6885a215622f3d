// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
#include "fuzz/seed_files.h"

#include <cmath>

#include "tests/support/picture_fixtures.h"

namespace kelpen {

namespace {

using Bytes = std::vector<std::uint8_t>;
using Rows = std::vector<std::vector<std::uint32_t>>;

// Rows of palette indices or colour values that differ from pixel to pixel.
Rows Ramp(int width, int height, std::uint32_t modulo, std::uint32_t step = 1) {
  // The value rises by 1 to the right and by 3 downward, times step, so a shifted or swapped row
  // shows. With modulo 2 the top row runs 0, 1, 0, 1 and the next one starts at 3 % 2 = 1. As
  // palette indices the values stay below modulo, so modulo must not exceed the palette's size.
  Rows rows(static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      rows[static_cast<std::size_t>(y)].push_back(((static_cast<std::uint32_t>(x + 3 * y)) * step) % modulo);
  return rows;
}

// The factor is odd, so colours within one palette cannot repeat after the cut to 24 bits: entry 0
// is 0x102030, entry 1 is 0x4F3D37. The unsigned product may wrap without harm.
std::vector<Pixel> Palette(std::uint32_t n) {
  std::vector<Pixel> p;
  for (std::uint32_t i = 0; i < n; ++i) p.push_back((i * 0x3F1D07u + 0x102030u) & 0xFFFFFFu);
  return p;
}

fixtures::BmpFile Indexed(int bits, int width, int height, std::uint32_t colours) {
  fixtures::BmpFile f;
  f.width = width;
  f.height = height;
  f.bitCount = static_cast<std::uint16_t>(bits);
  f.palette = Palette(colours);
  // In a BMP header a count of 0 stands for the full palette of 2^bits entries. So 16 colours at 4
  // bits are written as 0, while 12 colours at 8 bits must be written as 12.
  f.colorsUsed = colours == (1u << bits) ? 0 : colours;
  // A negative height marks top-down rows, but the number of rows is its magnitude: -4 gives four
  // rows.
  f.pixels = fixtures::PackRows(bits, Ramp(width, height < 0 ? -height : height, colours));
  return f;
}

// Low byte first, as RIFF wants it: 44100 is 0xAC44 and goes out as 44 AC 00 00. MIDI lengths run
// the other way, so Midi() does not use this.
void PutU32(Bytes& b, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void PutU16(Bytes& b, unsigned v) {
  b.push_back(static_cast<std::uint8_t>(v));
  b.push_back(static_cast<std::uint8_t>(v >> 8));
}

Bytes Wav() {
  Bytes data;
  // At 441 Hz one wave takes 100 samples, so these 441 stereo samples are 10 ms and a little over
  // four waves. The right channel has half the left one's height, which keeps the two apart.
  for (int i = 0; i < 441; ++i) {
    const auto v = static_cast<std::int16_t>(std::lround(6000.0 * std::sin(2 * 3.141592653589793 * 441.0 * i / 44100)));
    PutU16(data, static_cast<std::uint16_t>(v));
    PutU16(data, static_cast<std::uint16_t>(v / 2));
  }
  Bytes b = {'R', 'I', 'F', 'F'};
  // The RIFF size leaves out its own 8 bytes: 4 for WAVE, 24 for the fmt chunk and 8 for the data
  // chunk's head make 36. With 441 * 4 = 1764 bytes of samples it is 1800.
  PutU32(b, static_cast<std::uint32_t>(36 + data.size()));
  for (char c : std::string("WAVEfmt ")) b.push_back(static_cast<std::uint8_t>(c));
  PutU32(b, 16);
  PutU16(b, 1);  // PCM
  PutU16(b, 2);
  PutU32(b, 44100);
  // Bytes a second, then bytes a sample pair; both follow from 2 channels of 2 bytes and must
  // change with them.
  PutU32(b, 44100 * 4);
  PutU16(b, 4);
  PutU16(b, 16);
  for (char c : std::string("data")) b.push_back(static_cast<std::uint8_t>(c));
  PutU32(b, static_cast<std::uint32_t>(data.size()));
  b.insert(b.end(), data.begin(), data.end());
  return b;
}

// Format 0, one track, 96 ticks a beat: three short notes, a fifth of a second in all.
Bytes Midi() {
  // The tempo bytes 07 A1 20 are 500000 microseconds a beat. Each note lasts 0x0C = 12 of 96
  // ticks, which is 62.5 ms.
  const Bytes track = {0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20,  // 120 beats a minute
                       0x00, 0xC0, 0x00,                          // piano
                       0x00, 0x90, 0x3C, 0x50, 0x0C, 0x80, 0x3C, 0x00, 0x00, 0x90, 0x40, 0x50, 0x0C, 0x80,
                       0x40, 0x00, 0x00, 0x90, 0x43, 0x50, 0x0C, 0x80, 0x43, 0x00, 0x00, 0xFF, 0x2F, 0x00};
  Bytes b = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 96, 'M', 'T', 'r', 'k'};
  // The track length is big-endian and taken from the array, so events can be added without
  // counting: 38 bytes give 00 00 00 26.
  for (int shift = 24; shift >= 0; shift -= 8) b.push_back(static_cast<std::uint8_t>(track.size() >> shift));
  b.insert(b.end(), track.begin(), track.end());
  return b;
}

// Bytes of the MPEG-1 layer III frame starting at `at`, 0 if there is none.
std::size_t FrameLength(const Bytes& f, std::size_t at) {
  static constexpr unsigned kKbps[16] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0};
  static constexpr unsigned kRates[4] = {44100, 48000, 32000, 0};
  // The length test comes first because four header bytes are read below. The mask 0xFE ignores
  // the lowest bit, which only tells whether a checksum follows, so both FA and FB pass.
  if (at + 4 > f.size() || f[at] != 0xFF || (f[at + 1] & 0xFE) != 0xFA) return 0;
  const unsigned kbps = kKbps[f[at + 2] >> 4], rate = kRates[(f[at + 2] >> 2) & 3];
  // The zeros in the tables mark bit rates and sample rates without a usable number; leaving here
  // also keeps the division below from dividing by zero.
  if (kbps == 0 || rate == 0) return 0;
  // The division rounds down and the padding bit adds one byte: 128 kbit/s at 44100 Hz gives 417,
  // or 418 with padding.
  return 144000u * kbps / rate + ((f[at + 2] >> 1) & 1u);
}

}  // namespace

std::vector<NamedSeed> BmpSeeds() {
  std::vector<NamedSeed> seeds;
  seeds.push_back({"indexed-1bit.bmp", Indexed(1, 9, 5, 2).Bytes()});
  seeds.push_back({"indexed-4bit-top-down.bmp", Indexed(4, 7, -4, 16).Bytes()});
  seeds.push_back({"indexed-8bit-12-colours.bmp", Indexed(8, 6, 6, 12).Bytes()});

  // The 12-byte core header has no field for a colour count, so this picture needs all 256 palette
  // entries.
  fixtures::BmpFile core = Indexed(8, 5, 3, 256);
  core.headerSize = 12;
  seeds.push_back({"core-header-8bit.bmp", core.Bytes()});

  fixtures::BmpFile rgb555;
  rgb555.width = 5;
  rgb555.height = 3;
  rgb555.bitCount = 16;
  // 0x0421 has a one at the bottom of each 5-bit field, so every step raises red, green and blue
  // together.
  rgb555.pixels = fixtures::PackRows(16, Ramp(5, 3, 0x8000, 0x0421));
  seeds.push_back({"rgb555-16bit.bmp", rgb555.Bytes()});

  fixtures::BmpFile rgb565 = rgb555;
  rgb565.compression = 3;
  rgb565.masks = {0xF800, 0x07E0, 0x001F};
  rgb565.pixels = fixtures::PackRows(16, Ramp(5, 3, 0x10000, 0x0841));
  seeds.push_back({"bitfields-565-16bit.bmp", rgb565.Bytes()});

  fixtures::BmpFile rgb;
  rgb.width = 7;
  rgb.height = 5;
  rgb.pixels = fixtures::PackRows(24, Ramp(7, 5, 0x1000000, 0x10305));
  seeds.push_back({"rgb-24bit.bmp", rgb.Bytes()});
  // Only the sign changes; the packed rows stay as they were and are now taken from the top.
  rgb.height = -5;
  seeds.push_back({"rgb-24bit-top-down.bmp", rgb.Bytes()});

  fixtures::BmpFile xrgb;
  xrgb.width = 4;
  xrgb.height = 4;
  xrgb.bitCount = 32;
  xrgb.pixels = fixtures::PackRows(32, Ramp(4, 4, 0x1000000, 0x70503));
  seeds.push_back({"xrgb-32bit.bmp", xrgb.Bytes()});
  xrgb.headerSize = 124;
  xrgb.compression = 3;
  xrgb.masks = {0x00FF0000, 0x0000FF00, 0x000000FF};
  seeds.push_back({"bitfields-v5-32bit.bmp", xrgb.Bytes()});

  // Indexed() supplies the palette and the sizes; its plain pixels are replaced by the coded ones.
  // The codes fill 4 + 3 pixels of the first row, move 3 right and 1 up from the start of the
  // second, draw 5, then fill a whole row of 12. Indices must stay below the 8 colours; the
  // highest used is 7.
  fixtures::BmpFile rle8 = Indexed(8, 12, 6, 8);
  rle8.compression = 1;
  // a run, an absolute stretch with its pad byte, line end, a move, a run, the end
  rle8.pixels = {4, 1, 0, 3, 2, 3, 4, 0, 0, 0, 0, 2, 3, 1, 5, 6, 0, 0, 12, 7, 0, 0, 0, 1};
  seeds.push_back({"rle8.bmp", rle8.Bytes()});

  fixtures::BmpFile rle4 = Indexed(4, 12, 6, 16);
  rle4.compression = 2;
  // Same sequence as the RLE8 one with two indices to a byte: 4, 0x12 draws 1, 2, 1, 2. The
  // absolute stretch of 5 pixels takes 3 bytes and one more to reach an even count.
  rle4.pixels = {4, 0x12, 0, 5, 0x34, 0x56, 0x70, 0, 0, 0, 0, 2, 2, 1, 6, 0xAB, 0, 0, 12, 0xC3, 0, 0, 0, 1};
  seeds.push_back({"rle4.bmp", rle4.Bytes()});
  return seeds;
}

std::vector<NamedSeed> JpegSeeds() {
  const fixtures::JpegPicture busy = fixtures::BusyPicture(24, 16);
  // 17 by 9 is one more than a multiple of 8 each way, so the last blocks are only partly covered
  // by the picture.
  fixtures::JpegPicture grey{17, 9, 1, {}};
  for (int i = 0; i < 17 * 9; ++i) grey.samples.push_back(static_cast<std::uint8_t>(i * 5));
  fixtures::JpegPicture cmyk{8, 8, 4, {}};
  for (int i = 0; i < 8 * 8 * 4; ++i) cmyk.samples.push_back(static_cast<std::uint8_t>(i * 3));
  return {
      {"baseline.jpg", fixtures::EncodeJpeg(busy, {.quality = 80})},
      {"progressive.jpg", fixtures::EncodeJpeg(busy, {.quality = 80, .progressive = true})},
      {"grey-odd-size.jpg", fixtures::EncodeJpeg(grey, {.quality = 90})},
      {"cmyk.jpg", fixtures::EncodeJpeg(cmyk, {.quality = 90})},
      {"no-subsampling.jpg", fixtures::EncodeJpeg(busy, {.quality = 95, .fullChroma = true})},
  };
}

std::vector<NamedSeed> MusicSeeds(const std::vector<std::uint8_t>& gameMusic) {
  std::vector<NamedSeed> seeds;
  constexpr int kFrames = 12;  // after the header frame: about a third of a second
  std::size_t end = 0;
  // Starts at -1 so that the header frame brings it to 0; reaching kFrames therefore takes 13
  // frames.
  int frames = -1;
  while (frames < kFrames) {
    const std::size_t length = FrameLength(gameMusic, end);
    // Also the way out for empty or foreign music: the count stays short and both MP3 seeds are
    // left out.
    if (length == 0) break;
    end += length;
    ++frames;
  }
  if (frames == kFrames) {
    Bytes cut(gameMusic.begin(), gameMusic.begin() + static_cast<std::ptrdiff_t>(end));
    seeds.push_back({"first-frames.mp3", cut});
    // The Info header after the 4-byte frame header and 32 bytes of side
    // information: its flags, then the frame count when flag 1 is set.
    constexpr std::size_t kInfo = 4 + 32;
    if (cut.size() > kInfo + 12 && std::string(cut.begin() + kInfo, cut.begin() + kInfo + 4) == "Info" &&
        (cut[kInfo + 7] & 1u) != 0) {
      // The count is big-endian in bytes 44 to 47, so 12 becomes 00 00 00 0C. The untagged seed
      // was stored before this and keeps the old count.
      for (int i = 0; i < 4; ++i)
        cut[kInfo + 8 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(kFrames >> (24 - 8 * i));
      seeds.push_back({"first-frames-tagged.mp3", cut});
    }
  }
  seeds.push_back({"tone.wav", Wav()});
  seeds.push_back({"three-notes.mid", Midi()});
  return seeds;
}

}  // namespace kelpen
