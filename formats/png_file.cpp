// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// PNG files through libpng.
#include "formats/png_file.h"

#include <png.h>

#include <cstdio>
#include <utility>
#include <vector>

#include "formats/os_files.h"

namespace kelpen {

namespace {

// libpng reports errors by a long jump back here; nothing set after the jump
// point is read after it.
bool WriteRows(std::FILE* file, const PixelImage& image) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  if (info == nullptr) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  std::vector<png_byte> row(static_cast<std::size_t>(image.width) * 3);
  if (setjmp(png_jmpbuf(png)) != 0) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < image.height; ++y) {
    const Pixel* pixels = image.pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width);
    for (int x = 0; x < image.width; ++x) {
      row[3 * static_cast<std::size_t>(x)] = static_cast<png_byte>(pixels[x] >> 16);
      row[3 * static_cast<std::size_t>(x) + 1] = static_cast<png_byte>(pixels[x] >> 8);
      row[3 * static_cast<std::size_t>(x) + 2] = static_cast<png_byte>(pixels[x]);
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

bool WritePng(const std::string& path, const PixelImage& image) {
  if (image.width <= 0 || image.height <= 0 ||
      image.pixels.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height))
    return false;
  // Written under a name of its own and then moved into place, so that the
  // picture's name never shows a half-written file, and never over another.
  const std::string part = path + ".part";
  FileHandle file = CreateNewFile(part);
  if (file == nullptr) return false;
  const bool written = WriteRows(file.get(), image);
  const bool closed = CloseWritten(std::move(file));
  if (written && closed && MoveIntoPlace(part, path)) return true;
  RemoveFile(part);
  return false;
}

std::string ScreenPictureName(const std::tm& local) {
  char name[64];
  std::snprintf(name, sizeof name, "tirvan-kelpen-%04d-%02d-%02d-%02d-%02d-%02d.png", local.tm_year + 1900,
                local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
  return name;
}

}  // namespace kelpen
