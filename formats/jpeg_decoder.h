// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
#pragma once
// JPEG pictures through libjpeg-turbo. The header is read when the file is
// loaded; the pixels are decoded once, with the accurate integer transform, the
// first time they are asked for, and kept.
#include <cstdint>
#include <vector>

#include "formats/picture_limits.h"
#include "formats/pixel_image.h"

namespace kelpen {

// No encoder in common use writes this many scans: libjpeg's progressive script
// has 10 for a colour picture and 18 for CMYK, mozjpeg's searched scripts about a
// dozen, Photoshop 3 to 5. Every scan is a pass over the picture however few bytes
// it takes (an arithmetic-coded scan without data is decoded block by block all
// the same, several milliseconds at the pixel limit), so a file of a few
// kilobytes could otherwise keep the decoder busy for seconds.
inline constexpr int kMaxJpegScans = 32;
// The library reports each damaged stretch of data as a warning and carries on.
// A sound file has none and a damaged one a few; past this many, what is left of
// the data is not worth decoding.
inline constexpr int kMaxJpegWarnings = 100;
// The library's whole-picture buffers (a progressive or multi-scan file keeps every
// coefficient of the picture): two bytes for each of up to four colour components
// of every allowed pixel, twice over for block padding and the library's strip
// buffers. The library refuses a picture needing more before it allocates.
inline constexpr long kMaxJpegLibraryMemory = static_cast<long>(16 * kMaxPicturePixels);

// What one picture may cost. The game keeps the defaults; a test narrows them to
// reach a bound with a small file.
struct JpegLimits {
  int maxScans = kMaxJpegScans;
  int maxWarnings = kMaxJpegWarnings;
  long maxLibraryMemory = kMaxJpegLibraryMemory;
};

class JpegDecoder {
 public:
  JpegDecoder() = default;
  explicit JpegDecoder(const JpegLimits& limits) : limits_(limits) {}

  // Takes the whole file and reads its header. Returns 0 when the header was read,
  // otherwise the decoder's error number (the library's message code, at least 1).
  // A size over the limits of picture_limits.h is the library's JERR_IMAGE_TOO_BIG.
  int ReadHeader(std::vector<std::uint8_t> file);

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool HeaderRead() const { return headerRead_; }

  // The decoded picture; decodes on the first call. A file damaged beyond its
  // header gives the rows that decoded and mid-grey below them, never an error.
  // Past the limit of scans or of damage warnings the data counts as ended there,
  // as if the file had been cut short.
  const PixelImage& Pixels();
  bool Decoded() const { return decoded_; }
  // The library's message code when the first decode gave up with an error (the
  // picture then keeps its grey), otherwise 0.
  int DecodeError() const { return decodeError_; }

 private:
  JpegLimits limits_;
  std::vector<std::uint8_t> file_;
  int width_ = 0;
  int height_ = 0;
  bool headerRead_ = false;
  bool decoded_ = false;
  int decodeError_ = 0;
  PixelImage pixels_;
};

}  // namespace kelpen
