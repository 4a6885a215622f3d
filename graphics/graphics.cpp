// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// The drawing surface and the pictures it draws.
#include "graphics/graphics.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>

#include "formats/bmp_reader.h"
#include "formats/errors.h"
#include "formats/file_reading.h"
#include "graphics/text_engine.h"

namespace kelpen {

// ---------------------------------------------------------------- font

void TFont::SetName(const std::string& n) {
  // Only a real change drops the remembered face, so setting the same name before every text costs
  // no new search.
  if (n != name_) faceValid_ = false;
  name_ = n;
}

void TFont::SetSize(int points) {
  if (points != size_) faceValid_ = false;
  size_ = points;
}

int TFont::PixelHeight() const {
  const int s = size_ < 0 ? -size_ : size_;
  // Converts points to pixels at 96 to the inch, with 36 added to round to the nearest: 8 points
  // give 804 / 72 = 11 pixels.
  return (s * 96 + 36) / 72;
}

TextFace* TFont::Face() {
  // A change in the font registry also makes the remembered face out of date. A null result is
  // remembered like any other, and the canvas checks for it before drawing.
  if (!faceValid_ || registryGeneration_ != FontRegistryGeneration()) {
    face_ = FindTextFace(name_, PixelHeight());
    faceValid_ = true;
    registryGeneration_ = FontRegistryGeneration();
  }
  return face_;
}

// ---------------------------------------------------------------- bitmap

void TBitmap::SetSize(int w, int h) {
  img_ = PixelImage(std::max(w, 0), std::max(h, 0));
  pixelsChanged_ = true;
}

void TBitmap::Assign(PixelImage image) {
  img_ = std::move(image);
  // The new pixels may have any colours, so two-colour mode has to be switched on again after each
  // Assign or load.
  monochrome_ = false;
  pixelsChanged_ = true;
}

const OpaqueRuns& TBitmap::Runs() const {
  const Pixel key = PixelFromColor(TransparentColor);
  // TransparentColor can be changed without any call that marks the runs as old, so the key they
  // were built for is compared too.
  if (runsValid_ && !pixelsChanged_ && runs_.key == key) return runs_;
  runs_.key = key;
  // Starting with 0 and adding one entry after each row gives height + 1 entries, so the last row
  // has an end as well.
  runs_.rowStart.assign(1, 0);
  runs_.runs.clear();
  for (int y = 0; y < img_.height; ++y) {
    const Pixel* row = img_.Row(y);
    int x = 0;
    while (x < img_.width) {
      while (x < img_.width && row[x] == key) ++x;
      const int start = x;
      while (x < img_.width && row[x] != key) ++x;
      // In a row of 8 with the key colour at 0, 1 and 5, the pairs are (2, 3) and (6, 2). Key
      // pixels at the row's end leave no run.
      if (x > start) {
        runs_.runs.push_back(static_cast<std::uint32_t>(start));
        runs_.runs.push_back(static_cast<std::uint32_t>(x - start));
      }
    }
    runs_.rowStart.push_back(static_cast<std::uint32_t>(runs_.runs.size()));
  }
  runsValid_ = true;
  pixelsChanged_ = false;
  return runs_;
}

void TBitmap::LoadFromFile(const std::string& name) {
  const std::vector<std::uint8_t> bytes = ReadWholeFile(name);
  PixelImage decoded;
  if (!DecodeBmp(bytes.data(), bytes.size(), decoded))
    throw EPlatformError("Bitmap image is not valid", SystemFileName(name));
  // Decoding goes into a separate image, so a file that is not valid leaves the old picture in
  // place.
  Assign(std::move(decoded));
}

void TBitmap::SetMonochrome(bool on) {
  if (on && !monochrome_) {
    for (Pixel& p : img_.pixels) {
      const unsigned r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
      // The weights add up to 1000, so luma stays within 0 to 255: pure green gives 149 and turns
      // white, pure red gives 76 and turns black.
      const unsigned luma = (r * 299 + g * 587 + b * 114) / 1000;
      p = luma < 128 ? 0 : kWhitePixel;
    }
    pixelsChanged_ = true;
  }
  // Switching the mode off does not bring the colours back; the pixels stay black and white.
  monochrome_ = on;
}

// ---------------------------------------------------------------- JPEG

void TJPEGImage::LoadFromFile(const std::string& name) {
  std::vector<std::uint8_t> bytes = ReadWholeFile(name);
  const int error = decoder_.ReadHeader(std::move(bytes));
  if (error != 0) throw EPlatformError("JPEG error #" + std::to_string(error), SystemFileName(name));
}

}  // namespace kelpen
