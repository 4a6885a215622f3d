// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
#pragma once
// Reads a PNG file back through libpng, for the tests of the screen pictures.
#include <png.h>

#include <optional>
#include <string>
#include <vector>

#include "formats/pixel_image.h"

namespace kelpen {

inline std::optional<PixelImage> ReadPngFile(const std::string& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return std::nullopt;
  image.format = PNG_FORMAT_RGB;
  std::vector<png_byte> data(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, data.data(), 0, nullptr)) return std::nullopt;
  PixelImage picture(static_cast<int>(image.width), static_cast<int>(image.height));
  for (std::size_t i = 0; i < picture.pixels.size(); ++i)
    picture.pixels[i] = PixelRGB(data[3 * i], data[3 * i + 1], data[3 * i + 2]);
  return picture;
}

}  // namespace kelpen
