// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
#pragma once
// Tiny BMP and JPEG files written by the tests themselves.
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

#include <jpeglib.h>

#include "formats/pixel_image.h"

namespace kelpen {

namespace fixtures {

inline void PutU16(std::vector<std::uint8_t>& v, std::uint32_t x) {
  v.push_back(static_cast<std::uint8_t>(x));
  v.push_back(static_cast<std::uint8_t>(x >> 8));
}

inline void PutU32(std::vector<std::uint8_t>& v, std::uint32_t x) {
  PutU16(v, x & 0xFFFFu);
  PutU16(v, x >> 16);
}

inline void PatchU32(std::vector<std::uint8_t>& v, std::size_t at, std::uint32_t x) {
  for (int i = 0; i < 4; ++i) v[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(x >> (8 * i));
}

// The parts of a BMP file, written in order by Bytes(). Byte offsets of the
// fields that the damage tests patch: pixel-data offset 10, header size 14,
// width 18, height 22 (40-byte and larger headers), bits per pixel 28,
// compression 30, colours used 46.
struct BmpFile {
  std::uint32_t headerSize = 40;  // 12 writes the old core header
  std::int32_t width = 1;
  std::int32_t height = 1;  // negative: the top row comes first
  std::uint16_t bitCount = 24;
  std::uint32_t compression = 0;  // 0 plain, 1 RLE8, 2 RLE4, 3 bit fields
  std::uint32_t colorsUsed = 0;
  std::vector<Pixel> palette;  // 0x00RRGGBB, written as 4-byte entries (3 for the core header)
  // Red, green and blue masks: inside headers of 52 bytes and more, after a
  // 40-byte header when the compression is bit fields.
  std::array<std::uint32_t, 3> masks{};
  std::vector<std::uint8_t> gap;             // bytes between the palette and the pixel data
  std::vector<std::uint8_t> pixels;          // the pixel data as stored
  std::optional<std::uint32_t> pixelOffset;  // written instead of the true offset

  std::vector<std::uint8_t> Bytes() const {
    std::vector<std::uint8_t> f = {'B', 'M'};
    PutU32(f, 0);  // file size, patched below
    PutU32(f, 0);
    PutU32(f, 0);  // pixel-data offset, patched below
    PutU32(f, headerSize);
    if (headerSize == 12) {
      PutU16(f, static_cast<std::uint32_t>(width));
      PutU16(f, static_cast<std::uint32_t>(height));
      PutU16(f, 1);
      PutU16(f, bitCount);
    } else {
      PutU32(f, static_cast<std::uint32_t>(width));
      PutU32(f, static_cast<std::uint32_t>(height));
      PutU16(f, 1);
      PutU16(f, bitCount);
      PutU32(f, compression);
      PutU32(f, static_cast<std::uint32_t>(pixels.size()));
      PutU32(f, 2835);  // 72 dpi
      PutU32(f, 2835);
      PutU32(f, colorsUsed);
      PutU32(f, 0);
      if (headerSize >= 52)
        for (std::uint32_t m : masks) PutU32(f, m);
      f.resize(14 + headerSize, 0);
      if (headerSize == 40 && compression == 3)
        for (std::uint32_t m : masks) PutU32(f, m);
    }
    for (Pixel p : palette) {
      f.push_back(static_cast<std::uint8_t>(p));
      f.push_back(static_cast<std::uint8_t>(p >> 8));
      f.push_back(static_cast<std::uint8_t>(p >> 16));
      if (headerSize != 12) f.push_back(0);
    }
    f.insert(f.end(), gap.begin(), gap.end());
    PatchU32(f, 10, pixelOffset.value_or(static_cast<std::uint32_t>(f.size())));
    f.insert(f.end(), pixels.begin(), pixels.end());
    PatchU32(f, 2, static_cast<std::uint32_t>(f.size()));
    return f;
  }
};

// Stores rows of pixel values as a BMP keeps them: palette indices packed from
// the high bits down (1, 4, 8 bits), 16-bit words, blue-green-red bytes from
// 0x00RRGGBB (24 bits) or 32-bit words; every row padded to 4 bytes. The rows
// are written in the order given.
inline std::vector<std::uint8_t> PackRows(int bitCount, const std::vector<std::vector<std::uint32_t>>& rows) {
  std::vector<std::uint8_t> out;
  for (const auto& row : rows) {
    std::vector<std::uint8_t> bytes;
    if (bitCount < 8) {
      const int perByte = 8 / bitCount;
      for (std::size_t x = 0; x < row.size(); ++x) {
        if (x % static_cast<std::size_t>(perByte) == 0) bytes.push_back(0);
        const int shift = 8 - bitCount * (static_cast<int>(x % static_cast<std::size_t>(perByte)) + 1);
        bytes.back() = static_cast<std::uint8_t>(bytes.back() | (row[x] << shift));
      }
    } else {
      for (std::uint32_t v : row) {
        for (int i = 0; i < bitCount / 8; ++i) bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
      }
    }
    while (bytes.size() % 4 != 0) bytes.push_back(0);
    out.insert(out.end(), bytes.begin(), bytes.end());
  }
  return out;
}

struct JpegPicture {
  int width = 0;
  int height = 0;
  int components = 3;  // 3: RGB, 1: grey, 4: CMYK
  std::vector<std::uint8_t> samples;
};

struct JpegOptions {
  int quality = 95;
  bool progressive = false;
  bool fullChroma = false;              // no chroma subsampling
  J_COLOR_SPACE stored = JCS_UNKNOWN;   // colour space in the file; the library's default when unknown
  bool arithmetic = false;              // arithmetic instead of Huffman coding
  unsigned restartInterval = 0;         // MCUs between restart markers; 0: none
  std::vector<jpeg_scan_info> scans{};  // a scan script of its own; empty: the library's
};

inline std::vector<std::uint8_t> EncodeJpeg(const JpegPicture& pic, const JpegOptions& opt = {}) {
  jpeg_compress_struct c{};
  jpeg_error_mgr err{};
  c.err = jpeg_std_error(&err);
  jpeg_create_compress(&c);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&c, &buffer, &size);
  c.image_width = static_cast<JDIMENSION>(pic.width);
  c.image_height = static_cast<JDIMENSION>(pic.height);
  c.input_components = pic.components;
  c.in_color_space = pic.components == 1 ? JCS_GRAYSCALE : pic.components == 4 ? JCS_CMYK : JCS_RGB;
  jpeg_set_defaults(&c);
  if (opt.stored != JCS_UNKNOWN) jpeg_set_colorspace(&c, opt.stored);
  jpeg_set_quality(&c, opt.quality, TRUE);
  if (opt.fullChroma)
    for (int i = 0; i < c.num_components; ++i) c.comp_info[i].h_samp_factor = c.comp_info[i].v_samp_factor = 1;
  if (opt.progressive) jpeg_simple_progression(&c);
  c.arith_code = opt.arithmetic ? TRUE : FALSE;
  c.restart_interval = opt.restartInterval;
  if (!opt.scans.empty()) {
    c.scan_info = opt.scans.data();
    c.num_scans = static_cast<int>(opt.scans.size());
  }
  jpeg_start_compress(&c, TRUE);
  const auto stride = static_cast<std::size_t>(pic.width) * pic.components;
  while (c.next_scanline < c.image_height) {
    JSAMPROW row = const_cast<JSAMPLE*>(pic.samples.data() + c.next_scanline * stride);
    jpeg_write_scanlines(&c, &row, 1);
  }
  jpeg_finish_compress(&c);
  jpeg_destroy_compress(&c);
  std::vector<std::uint8_t> file(buffer, buffer + size);
  std::free(buffer);
  return file;
}

// A colourful picture with detail everywhere, so that every part of the
// compressed data carries information.
inline JpegPicture BusyPicture(int width, int height) {
  JpegPicture pic{width, height, 3, {}};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      pic.samples.push_back(static_cast<std::uint8_t>(x * 255 / (width - 1)));
      pic.samples.push_back(static_cast<std::uint8_t>(y * 255 / (height - 1)));
      pic.samples.push_back(static_cast<std::uint8_t>(((x * 7) ^ (y * 13)) & 0xFF));
    }
  }
  return pic;
}

}  // namespace fixtures

}  // namespace kelpen
