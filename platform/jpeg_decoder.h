#pragma once
// JPEG pictures through libjpeg-turbo. The header is read when the file is
// loaded; the pixels are decoded once, with the accurate integer transform, the
// first time they are asked for, and kept.
#include <cstdint>
#include <vector>

#include "platform/pixel_image.h"

class JpegDecoder {
 public:
  // Takes the whole file and reads its header. Returns 0 when the header was read,
  // otherwise the decoder's error number (the library's message code, at least 1).
  int ReadHeader(std::vector<std::uint8_t> file);

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool HeaderRead() const { return headerRead_; }

  // The decoded picture; decodes on the first call. A file damaged beyond its
  // header gives the rows that decoded and mid-grey below them, never an error.
  const PixelImage& Pixels();
  bool Decoded() const { return decoded_; }

 private:
  std::vector<std::uint8_t> file_;
  int width_ = 0;
  int height_ = 0;
  bool headerRead_ = false;
  bool decoded_ = false;
  PixelImage pixels_;
};
