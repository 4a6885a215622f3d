// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
#include "formats/bmp_reader.h"

#include <algorithm>
#include <array>
#include <utility>

#include "formats/picture_limits.h"

namespace kelpen {

// Layout of a BMP file, all numbers little-endian:
//   file header (14 bytes): "BM", file size, two reserved words, offset of the pixel data;
//   info header: its own size first (12 for the old core form, 40, 52, 56, 108 or 124),
//     then width, height, planes, bits per pixel and, from 40 bytes on, compression and
//     the number of palette colours used; the 52-byte and larger forms carry the
//     red, green and blue masks at byte 40;
//   for a 40-byte header with bit-field compression: three 4-byte masks;
//   the palette (1, 4 and 8 bits per pixel): 4-byte entries blue, green, red, unused,
//     3-byte entries for the core form;
//   the pixel data, rows padded to 4 bytes, the bottom row first unless the height is
//     negative, or a run-length stream for the RLE forms.

namespace {

constexpr std::size_t kFileHeaderSize = 14;

enum class Compression : std::uint32_t { Plain = 0, Rle8 = 1, Rle4 = 2, BitFields = 3 };

std::uint16_t ReadU16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

std::uint32_t ReadU32(const std::uint8_t* p) {
  return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[3]) << 24);
}

std::int32_t ReadI32(const std::uint8_t* p) { return static_cast<std::int32_t>(ReadU32(p)); }

// One colour channel given by a bit mask, widened to 8 bits so that a channel at
// its maximum gives 255 (the bits are repeated to fill the low end).
class Channel {
 public:
  // False for a mask whose bits are not in one piece.
  bool SetMask(std::uint32_t mask) {
    mask_ = mask;
    shift_ = 0;
    bits_ = 0;
    if (mask == 0) return true;
    while (((mask >> shift_) & 1u) == 0) ++shift_;
    std::uint32_t rest = mask >> shift_;
    while ((rest & 1u) != 0) {
      ++bits_;
      rest >>= 1;
    }
    return rest == 0;
  }

  std::uint32_t Take(std::uint32_t value) const {
    if (bits_ == 0) return 0;
    const std::uint32_t v = (value & mask_) >> shift_;
    if (bits_ >= 8) return v >> (bits_ - 8);
    std::uint32_t wide = 0;
    int filled = 0;
    while (filled < 8) {
      wide = (wide << bits_) | v;
      filled += bits_;
    }
    return wide >> (filled - 8);
  }

 private:
  std::uint32_t mask_ = 0;
  int shift_ = 0;
  int bits_ = 0;
};

struct Layout {
  std::int64_t width = 0;
  std::int64_t height = 0;  // always positive here
  bool topDown = false;
  unsigned bitCount = 0;
  Compression compression = Compression::Plain;
  std::array<Pixel, 256> palette{};  // entries past the file's palette stay black
  Channel red, green, blue;
  bool useMasks = false;
  std::size_t pixelOffset = 0;
};

bool KnownHeaderSize(std::uint32_t size) {
  return size == 12 || size == 40 || size == 52 || size == 56 || size == 108 || size == 124;
}

bool FormAllowed(unsigned bitCount, Compression compression) {
  switch (bitCount) {
    case 1: return compression == Compression::Plain;
    case 4: return compression == Compression::Plain || compression == Compression::Rle4;
    case 8: return compression == Compression::Plain || compression == Compression::Rle8;
    case 16:
    case 32: return compression == Compression::Plain || compression == Compression::BitFields;
    case 24: return compression == Compression::Plain;
    default: return false;
  }
}

bool ReadLayout(const std::uint8_t* data, std::size_t size, Layout& l) {
  if (data == nullptr || size < kFileHeaderSize + 4) return false;
  if (data[0] != 'B' || data[1] != 'M') return false;
  const std::uint32_t offBits = ReadU32(data + 10);
  const std::uint32_t headerSize = ReadU32(data + kFileHeaderSize);
  if (!KnownHeaderSize(headerSize) || size - kFileHeaderSize < headerSize) return false;
  const std::uint8_t* h = data + kFileHeaderSize;
  const bool core = headerSize == 12;

  std::uint32_t colorsUsed = 0;
  if (core) {
    l.width = ReadU16(h + 4);
    l.height = ReadU16(h + 6);
    l.bitCount = ReadU16(h + 10);
  } else {
    l.width = ReadI32(h + 4);
    l.height = ReadI32(h + 8);
    l.bitCount = ReadU16(h + 14);
    l.compression = static_cast<Compression>(ReadU32(h + 16));
    colorsUsed = ReadU32(h + 32);
  }
  if (l.height < 0) {
    l.topDown = true;
    l.height = -l.height;
  }
  if (!PictureSizeAllowed(l.width, l.height)) return false;
  if (!FormAllowed(l.bitCount, l.compression)) return false;
  const bool rle = l.compression == Compression::Rle8 || l.compression == Compression::Rle4;
  if (rle && l.topDown) return false;

  std::size_t tableStart = kFileHeaderSize + headerSize;
  if (l.compression == Compression::BitFields) {
    const std::uint8_t* masks = h + 40;
    if (headerSize == 40) {
      if (size - tableStart < 12) return false;
      masks = data + tableStart;
      tableStart += 12;
    }
    const std::uint32_t r = ReadU32(masks), g = ReadU32(masks + 4), b = ReadU32(masks + 8);
    if (l.bitCount == 16 && ((r | g | b) >> 16) != 0) return false;
    if (!l.red.SetMask(r) || !l.green.SetMask(g) || !l.blue.SetMask(b)) return false;
    l.useMasks = true;
  } else if (l.bitCount == 16) {
    l.red.SetMask(0x7C00);
    l.green.SetMask(0x03E0);
    l.blue.SetMask(0x001F);
    l.useMasks = true;
  }

  if (l.bitCount <= 8) {
    const std::uint32_t most = 1u << l.bitCount;
    const std::uint32_t count = (core || colorsUsed == 0 || colorsUsed > most) ? most : colorsUsed;
    const std::size_t entrySize = core ? 3 : 4;
    if ((size - tableStart) / entrySize < count) return false;
    const std::uint8_t* e = data + tableStart;
    for (std::uint32_t i = 0; i < count; ++i, e += entrySize) l.palette[i] = PixelRGB(e[2], e[1], e[0]);
  }

  if (offBits < kFileHeaderSize + headerSize || offBits > size) return false;
  l.pixelOffset = offBits;
  return true;
}

std::size_t RowStride(const Layout& l) { return static_cast<std::size_t>((l.width * l.bitCount + 31) / 32 * 4); }

void DecodeRow(const Layout& l, const std::uint8_t* src, Pixel* dst) {
  const auto width = static_cast<std::size_t>(l.width);
  switch (l.bitCount) {
    case 1:
      for (std::size_t x = 0; x < width; ++x) dst[x] = l.palette[(src[x / 8] >> (7 - x % 8)) & 1u];
      break;
    case 4:
      for (std::size_t x = 0; x < width; ++x) {
        const std::uint8_t b = src[x / 2];
        dst[x] = l.palette[(x % 2 == 0) ? (b >> 4) : (b & 0x0Fu)];
      }
      break;
    case 8:
      for (std::size_t x = 0; x < width; ++x) dst[x] = l.palette[src[x]];
      break;
    case 16:
      for (std::size_t x = 0; x < width; ++x) {
        const std::uint32_t v = ReadU16(src + 2 * x);
        dst[x] = (l.red.Take(v) << 16) | (l.green.Take(v) << 8) | l.blue.Take(v);
      }
      break;
    case 24:
      for (std::size_t x = 0; x < width; ++x) dst[x] = PixelRGB(src[3 * x + 2], src[3 * x + 1], src[3 * x]);
      break;
    case 32:
      for (std::size_t x = 0; x < width; ++x) {
        const std::uint8_t* p = src + 4 * x;
        if (l.useMasks) {
          const std::uint32_t v = ReadU32(p);
          dst[x] = (l.red.Take(v) << 16) | (l.green.Take(v) << 8) | l.blue.Take(v);
        } else {
          dst[x] = PixelRGB(p[2], p[1], p[0]);  // the fourth byte is not part of the colour
        }
      }
      break;
    default: break;
  }
}

bool DecodePlain(const std::uint8_t* data, std::size_t size, const Layout& l, PixelImage& img) {
  const std::size_t stride = RowStride(l);
  const auto rows = static_cast<std::size_t>(l.height);
  if ((size - l.pixelOffset) / stride < rows) return false;  // the rows do not fit in the file
  img = PixelImage(static_cast<int>(l.width), static_cast<int>(l.height), 0);
  for (std::size_t r = 0; r < rows; ++r) {
    const std::size_t y = l.topDown ? r : rows - 1 - r;
    DecodeRow(l, data + l.pixelOffset + r * stride, img.Row(static_cast<int>(y)));
  }
  return true;
}

// The run-length forms. Pixels the stream never reaches keep colour index 0. A
// stream that stops early, without its end-of-bitmap mark, keeps what it drew.
// Runs reaching past the end of the row are cut there, in one step: a stream of
// long runs that never ends its line must cost no more than its bytes.
void DecodeRunLength(const std::uint8_t* data, std::size_t size, const Layout& l, PixelImage& img) {
  const bool fourBit = l.compression == Compression::Rle4;
  img = PixelImage(static_cast<int>(l.width), static_cast<int>(l.height), l.palette[0]);
  const std::uint8_t* p = data + l.pixelOffset;
  const std::uint8_t* const end = data + size;
  std::int64_t x = 0;
  std::int64_t y = 0;  // counted from the bottom row
  // Puts `count` pixels from x on; pixel i has colour index indexAt(i).
  auto put = [&](std::int64_t count, auto indexAt) {
    const std::int64_t shown = std::clamp<std::int64_t>(l.width - x, 0, count);
    if (shown > 0) {
      Pixel* row = img.Row(static_cast<int>(l.height - 1 - y)) + x;
      for (std::int64_t i = 0; i < shown; ++i) row[i] = l.palette[indexAt(static_cast<std::size_t>(i))];
    }
    x += count;
  };

  while (end - p >= 2 && y < l.height) {
    const unsigned count = p[0];
    const unsigned value = p[1];
    p += 2;
    if (count > 0) {  // a run of one index, or of two alternating nibbles
      put(count, [&](std::size_t i) { return fourBit ? ((i % 2 == 0) ? value >> 4 : value & 0x0Fu) : value; });
      continue;
    }
    if (value == 0) {  // end of line
      x = 0;
      ++y;
    } else if (value == 1) {  // end of bitmap
      break;
    } else if (value == 2) {  // move right and up
      if (end - p < 2) break;
      x += p[0];
      y += p[1];
      p += 2;
    } else {  // absolute run of `value` pixels, padded to a 2-byte boundary
      const std::size_t bytes = fourBit ? (value + 1) / 2 : value;
      const auto available = static_cast<std::size_t>(end - p);
      const std::size_t pixels = std::min<std::size_t>(value, fourBit ? 2 * available : available);
      const std::uint8_t* const run = p;
      put(static_cast<std::int64_t>(pixels), [&](std::size_t i) -> unsigned {
        return fourBit ? ((i % 2 == 0) ? run[i / 2] >> 4 : run[i / 2] & 0x0Fu) : run[i];
      });
      if (available < bytes) break;
      p += std::min(available, bytes + (bytes & 1u));
    }
  }
}

}  // namespace

bool DecodeBmp(const std::uint8_t* data, std::size_t size, PixelImage& out) {
  Layout layout;
  if (!ReadLayout(data, size, layout)) return false;
  PixelImage img;
  if (layout.compression == Compression::Rle8 || layout.compression == Compression::Rle4) {
    DecodeRunLength(data, size, layout, img);
  } else if (!DecodePlain(data, size, layout, img)) {
    return false;
  }
  out = std::move(img);
  return true;
}

}  // namespace kelpen
