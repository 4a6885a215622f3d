// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// Helper for the end-to-end test of the real game:
//   kelpen_e2e_helper folder DIR      writes a small game folder into DIR
//   kelpen_e2e_helper hostile DIR KIND  the same with hostile files (tests/e2e/hostile_folders.h)
//   kelpen_e2e_helper kinds           lists the kinds of hostile folder
//   kelpen_e2e_helper pixel FILE X Y [RRGGBB]
//       prints the colour (RRGGBB) of an xwd screenshot of the whole screen at the
//       place where the game's 1024 x 768 picture has (X, Y), whatever the screen's
//       size (the picture is stretched over the whole screen); with a colour, exits
//       with 0 only when every channel lies within 6 of it
//   kelpen_e2e_helper screenpixel FILE X Y [RRGGBB]
//       the same at the screen's own pixel (X, Y)
//   kelpen_e2e_helper dark FILE X1 Y1 X2 Y2
//       prints how many pixels of the game's picture in the box from (X1, Y1) to
//       (X2, Y2), both included, are dark (every channel below 0x60), found on an
//       xwd screenshot as with pixel
//   kelpen_e2e_helper png FILE W H X Y RRGGBB
//       exits with 0 when the PNG file is W x H and its pixel (X, Y) is about RRGGBB
//   kelpen_e2e_helper samescreen XWD PNG
//       exits with 0 when the xwd screenshot and the PNG picture are the same size
//       and equal pixel for pixel
//   kelpen_e2e_helper scaledscreen XWD PNG stretch|aspect|integer
//       exits with 0 when the xwd screenshot equals the PNG picture scaled onto
//       the whole screen by the game's own scaler (smooth), black bars included
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "desktop/frame_scaler.h"
#include "tests/e2e/hostile_folders.h"
#include "tests/support/game_folder_fixture.h"
#include "tests/support/png_reading.h"

namespace kelpen {

namespace {

std::uint32_t Be32(const std::vector<std::uint8_t>& b, std::size_t at) {
  return (std::uint32_t(b[at]) << 24) | (std::uint32_t(b[at + 1]) << 16) | (std::uint32_t(b[at + 2]) << 8) | b[at + 3];
}

bool Near(std::uint32_t got, const char* expected) {
  const std::uint32_t want = static_cast<std::uint32_t>(std::strtoul(expected, nullptr, 16));
  for (int shift = 0; shift < 24; shift += 8) {
    const int g = static_cast<int>((got >> shift) & 0xFF), w = static_cast<int>((want >> shift) & 0xFF);
    if (std::abs(g - w) > 6) return false;
  }
  return true;
}

int CheckPng(const char* file, int w, int h, int x, int y, const char* expected) {
  const std::optional<PixelImage> picture = ReadPngFile(file);
  if (!picture) return 2;
  std::printf("%dx%d\n", picture->width, picture->height);
  if (picture->width != w || picture->height != h || x < 0 || y < 0 || x >= w || y >= h) return 1;
  const Pixel v = picture->Row(y)[x];
  std::printf("%06X\n", v);
  return Near(v, expected) ? 0 : 1;
}

// An xwd screenshot of the whole screen, read as a picture; empty when the file
// is not one of the kinds xwd writes for a 24-bit screen.
std::optional<PixelImage> ReadXwd(const char* file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<std::uint8_t> b(std::istreambuf_iterator<char>(in), {});
  if (b.size() < 100) return std::nullopt;
  // The xwd header: 25 big-endian 32-bit fields.
  const std::uint32_t headerSize = Be32(b, 0), width = Be32(b, 16), height = Be32(b, 20);
  const std::uint32_t byteOrder = Be32(b, 28), bitsPerPixel = Be32(b, 44), bytesPerLine = Be32(b, 48);
  const std::uint32_t colours = Be32(b, 76);
  // xwd packs pixels in 4 bytes or, when a window of a 24-bit visual is shown, in 3.
  if ((bitsPerPixel != 32 && bitsPerPixel != 24) || bytesPerLine < width * (bitsPerPixel / 8) || width > 16384 ||
      height > 16384)
    return std::nullopt;
  const std::uint32_t pixelBytes = bitsPerPixel / 8;
  const std::size_t start = headerSize + colours * 12u;
  if (start + std::size_t(height) * bytesPerLine > b.size()) return std::nullopt;
  PixelImage screen(static_cast<int>(width), static_cast<int>(height));
  for (std::uint32_t y = 0; y < height; ++y) {
    for (std::uint32_t x = 0; x < width; ++x) {
      const std::size_t at = start + std::size_t(y) * bytesPerLine + std::size_t(x) * pixelBytes;
      const std::uint32_t v =
          byteOrder == 0 ? (std::uint32_t(b[at]) | (std::uint32_t(b[at + 1]) << 8) | (std::uint32_t(b[at + 2]) << 16))
          : pixelBytes == 4 ? (Be32(b, at) & 0xFFFFFFu)
                            : (std::uint32_t(b[at]) << 16) | (std::uint32_t(b[at + 1]) << 8) | b[at + 2];
      screen.Row(static_cast<int>(y))[x] = v & 0xFFFFFFu;
    }
  }
  return screen;
}

// The screen's pixel in the middle of the area that game pixel (x, y) is
// stretched over.
int ScreenX(const PixelImage& screen, int x) {
  return static_cast<int>((2 * std::int64_t(x) + 1) * screen.width / 2048);
}
int ScreenY(const PixelImage& screen, int y) {
  return static_cast<int>((2 * std::int64_t(y) + 1) * screen.height / 1536);
}

int PrintPixel(const char* file, int x, int y, const char* expected, bool gamePixel = true) {
  const std::optional<PixelImage> screen = ReadXwd(file);
  if (!screen || x < 0 || y < 0) return 2;
  if (gamePixel) {
    if (x >= 1024 || y >= 768) return 2;
    x = ScreenX(*screen, x);
    y = ScreenY(*screen, y);
  }
  if (x >= screen->width || y >= screen->height) return 2;
  const Pixel v = screen->Row(y)[x];
  std::printf("%06X\n", v);
  if (!expected) return 0;
  return Near(v, expected) ? 0 : 1;
}

// Text on a light ground, whose dark pixels tell that it was drawn.
int CountDark(const char* file, int x1, int y1, int x2, int y2) {
  const std::optional<PixelImage> screen = ReadXwd(file);
  if (!screen || x1 < 0 || y1 < 0 || x2 < x1 || y2 < y1 || x2 >= 1024 || y2 >= 768) return 2;
  int dark = 0;
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) {
      const Pixel v = screen->Row(ScreenY(*screen, y))[ScreenX(*screen, x)];
      dark += ((v >> 16) & 0xFF) < 0x60 && ((v >> 8) & 0xFF) < 0x60 && (v & 0xFF) < 0x60;
    }
  }
  std::printf("%d\n", dark);
  return 0;
}

// The screen shows the saved frame pixel for pixel.
int CompareScreen(const char* xwd, const char* png) {
  const std::optional<PixelImage> screen = ReadXwd(xwd);
  const std::optional<PixelImage> frame = ReadPngFile(png);
  if (!screen || !frame) return 2;
  if (screen->width != frame->width || screen->height != frame->height) {
    std::printf("the screen is %dx%d, the frame %dx%d\n", screen->width, screen->height, frame->width, frame->height);
    return 1;
  }
  std::size_t differing = 0;
  for (std::size_t i = 0; i < frame->pixels.size(); ++i) differing += screen->pixels[i] != frame->pixels[i];
  std::printf("%zu pixels differ\n", differing);
  return differing == 0 ? 0 : 1;
}

// The screen shows the saved frame as the game scales it onto the whole screen.
int CompareScaledScreen(const char* xwd, const char* png, const std::string& mode) {
  const std::optional<PixelImage> screen = ReadXwd(xwd);
  const std::optional<PixelImage> frame = ReadPngFile(png);
  if (!screen || !frame || frame->Empty()) return 2;
  const FrameScale scale = mode == "aspect"    ? FrameScale::Aspect
                           : mode == "integer" ? FrameScale::Integer
                                               : FrameScale::Stretch;
  FrameScaler scaler;
  scaler.Configure(frame->width, frame->height,
                   PlaceFrame(scale, frame->width, frame->height, screen->width, screen->height), screen->width,
                   screen->height, ScaleFilter::Smooth);
  PixelImage scaled(screen->width, screen->height);
  scaler.ScaleWhole(*frame, TargetOf(scaled));
  std::size_t differing = 0;
  int most = 0;  // the largest difference of one channel
  for (std::size_t i = 0; i < scaled.pixels.size(); ++i) {
    const Pixel a = screen->pixels[i], b = scaled.pixels[i];
    if (a == b) continue;
    ++differing;
    for (int shift = 0; shift < 24; shift += 8)
      most = std::max(most, std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)));
  }
  std::printf("%zu pixels differ, by at most %d in a channel\n", differing, most);
  return differing == 0 ? 0 : 1;
}

}  // namespace

}  // namespace kelpen

using namespace kelpen;

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "folder" && argc == 3) {
    WriteGameFolder(argv[2]);
    return 0;
  }
  if (mode == "hostile" && argc == 4) {
    if (WriteHostileFolder(argv[2], argv[3])) return 0;
    std::fprintf(stderr, "unknown kind %s\n", argv[3]);
    return 2;
  }
  if (mode == "kinds" && argc == 2) {
    for (const std::string& kind : HostileFolderKinds()) std::printf("%s\n", kind.c_str());
    return 0;
  }
  if (mode == "pixel" && (argc == 5 || argc == 6))
    return PrintPixel(argv[2], std::atoi(argv[3]), std::atoi(argv[4]), argc == 6 ? argv[5] : nullptr);
  if (mode == "screenpixel" && (argc == 5 || argc == 6))
    return PrintPixel(argv[2], std::atoi(argv[3]), std::atoi(argv[4]), argc == 6 ? argv[5] : nullptr, false);
  if (mode == "dark" && argc == 7)
    return CountDark(argv[2], std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]), std::atoi(argv[6]));
  if (mode == "samescreen" && argc == 4) return CompareScreen(argv[2], argv[3]);
  if (mode == "scaledscreen" && argc == 5) return CompareScaledScreen(argv[2], argv[3], argv[4]);
  if (mode == "png" && argc == 8)
    return CheckPng(argv[2], std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]), std::atoi(argv[6]), argv[7]);
  std::fprintf(stderr,
               "usage: %s folder DIR | hostile DIR KIND | kinds | pixel FILE X Y [RRGGBB] |"
               " screenpixel FILE X Y [RRGGBB] | dark FILE X1 Y1 X2 Y2 | png FILE W H X Y RRGGBB | samescreen XWD PNG |"
               " scaledscreen XWD PNG stretch|aspect|integer\n",
               argv[0]);
  return 2;
}
