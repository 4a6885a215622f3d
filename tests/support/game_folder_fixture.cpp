// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
#include "tests/support/game_folder_fixture.h"

#include <jpeglib.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <fstream>

namespace kelpen {

// Builds a folder of pictures in code and gives tests scoped use of it. Two encoders turn a
// PixelImage, whose pixels are packed as 0x00RRGGBB, into BMP or JPEG bytes in memory; WriteFile
// stores the bytes, and WriteGameFolder feeds both from small image builders. GameFolder holds
// such a directory from construction to destruction, while ScopedCurrentDir enters a directory and
// later returns to the previous one. When both are used, declare ScopedCurrentDir second, so that
// the process leaves the folder before it is removed.
std::vector<std::uint8_t> EncodeBmp24(const PixelImage& img) {
  // Rounds each row up to a multiple of 4 bytes, as BMP requires: a width of 5 gives 15 bytes,
  // stored as 16.
  const int rowBytes = (img.width * 3 + 3) & ~3;
  const std::uint32_t dataSize = static_cast<std::uint32_t>(rowBytes * img.height);
  std::vector<std::uint8_t> b(54 + dataSize, 0);
  auto put16 = [&](std::size_t at, std::uint32_t v) {
    b[at] = static_cast<std::uint8_t>(v);
    b[at + 1] = static_cast<std::uint8_t>(v >> 8);
  };
  auto put32 = [&](std::size_t at, std::uint32_t v) {
    put16(at, v & 0xFFFF);
    put16(at + 2, v >> 16);
  };
  b[0] = 'B';
  b[1] = 'M';
  // 54 is the 14-byte file header plus the 40-byte info header. Fields not set here keep the
  // buffer's zeros, among them compression, where 0 means plain pixels.
  put32(2, 54 + dataSize);
  put32(10, 54);
  put32(14, 40);
  put32(18, static_cast<std::uint32_t>(img.width));
  put32(22, static_cast<std::uint32_t>(img.height));
  put16(26, 1);
  put16(28, 24);
  put32(34, dataSize);
  for (int y = 0; y < img.height; ++y) {
    // A positive height means the bottom row comes first, so row 0 lands last. Recomputing the
    // offset for each row also skips the padding.
    std::size_t at = 54 + static_cast<std::size_t>(rowBytes) * static_cast<std::size_t>(img.height - 1 - y);
    for (int x = 0; x < img.width; ++x) {
      const Pixel p = img.Row(y)[x];
      b[at++] = static_cast<std::uint8_t>(p);
      b[at++] = static_cast<std::uint8_t>(p >> 8);
      b[at++] = static_cast<std::uint8_t>(p >> 16);
    }
  }
  return b;
}

std::vector<std::uint8_t> EncodeJpeg(const PixelImage& img, int quality) {
  jpeg_compress_struct c{};
  jpeg_error_mgr err{};
  c.err = jpeg_std_error(&err);
  jpeg_create_compress(&c);
  // With a null buffer the library allocates the output itself, and the caller must free it.
  unsigned char* out = nullptr;
  unsigned long outSize = 0;
  jpeg_mem_dest(&c, &out, &outSize);
  c.image_width = static_cast<JDIMENSION>(img.width);
  c.image_height = static_cast<JDIMENSION>(img.height);
  c.input_components = 3;
  c.in_color_space = JCS_RGB;
  // The defaults depend on the input colour space, so that is set first; quality then adjusts the
  // tables made here.
  jpeg_set_defaults(&c);
  jpeg_set_quality(&c, quality, TRUE);
  jpeg_start_compress(&c, TRUE);
  std::vector<unsigned char> row(static_cast<std::size_t>(img.width) * 3);
  while (c.next_scanline < c.image_height) {
    const Pixel* src = img.Row(static_cast<int>(c.next_scanline));
    for (int x = 0; x < img.width; ++x) {
      row[static_cast<std::size_t>(x) * 3] = static_cast<unsigned char>(src[x] >> 16);
      row[static_cast<std::size_t>(x) * 3 + 1] = static_cast<unsigned char>(src[x] >> 8);
      row[static_cast<std::size_t>(x) * 3 + 2] = static_cast<unsigned char>(src[x]);
    }
    JSAMPROW r = row.data();
    jpeg_write_scanlines(&c, &r, 1);
  }
  jpeg_finish_compress(&c);
  jpeg_destroy_compress(&c);
  // The pointer and size are final only after jpeg_finish_compress. Destroying the compressor
  // leaves the buffer alone, hence the copy and the separate free.
  std::vector<std::uint8_t> bytes(out, out + outSize);
  std::free(out);
  return bytes;
}

void WriteFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream f(path, std::ios::binary);
  f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  WriteFile(path, std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
}

namespace {

PixelImage Filled(int w, int h, Pixel p) { return PixelImage(w, h, p); }

// A sheet of n frames; frame f is filled with base + f, with a white column on
// the right so that mirrored frames differ from the originals.
PixelImage Sheet(int w, int frameH, int n, Pixel base) {
  // Frames are stacked downwards: with a height of 20, frame 2 fills rows 40 to 59.
  PixelImage img(w, frameH * n);
  for (int f = 0; f < n; ++f)
    for (int y = f * frameH; y < (f + 1) * frameH; ++y)
      for (int x = 0; x < w - 2; ++x) img.Row(y)[x] = base + static_cast<Pixel>(f);
  return img;
}

std::string LanguageFile() {
  std::string s;
  // Gives 185 lines, L0K0 to L4K36, so each text names its own language and index.
  for (int l = 0; l < 5; ++l)
    for (int k = 0; k < 37; ++k) s += "L" + std::to_string(l) + "K" + std::to_string(k) + "\r\n";
  return s;
}

}  // namespace

void WriteGameFolder(const std::filesystem::path& dir, bool withLanguageFile) {
  const auto g = dir / "Grafik";
  using namespace fixture;
  PixelImage hook(8, 12);
  for (int y = 0; y < 12; ++y) hook.Row(y)[1] = 0;  // a black shank
  WriteFile(g / "Haken.bmp", EncodeBmp24(hook));
  WriteFile(g / "Brett.bmp", EncodeBmp24(Filled(640, 470, 0x00203040)));
  WriteFile(g / "Score.bmp", EncodeBmp24(Filled(1024, 72, 0x00E0C090)));
  WriteFile(g / "Boje.bmp", EncodeBmp24(Filled(40, 56, 0x00E02020)));
  // The kind goes into the green byte and the frame into the blue: kind 4, frame 2 is 0x00C08422.
  for (int k = 0; k < 5; ++k)
    WriteFile(g / ("Fisch" + std::to_string(k) + ".bmp"),
              EncodeBmp24(Sheet(kFishW, kFishH, 3, kFishColour + (static_cast<Pixel>(k) << 8))));
  for (int k = 0; k < 3; ++k)
    WriteFile(g / ("BigFish" + std::to_string(k) + ".bmp"),
              EncodeBmp24(Sheet(kGiantW, kGiantH, 6, 0x00106010 + (static_cast<Pixel>(k) << 16))));
  WriteFile(g / "Bretter.bmp", EncodeBmp24(Sheet(kBoardW, kBoardH, 4, 0x00D0A060)));
  WriteFile(g / "Boje_Ani.bmp", EncodeBmp24(Sheet(56, 6, 6, 0x00405080)));
  WriteFile(g / "Flaggen.bmp", EncodeBmp24(Sheet(250, 150, 5, 0x00102030)));
  for (int a = 0; a < 2; ++a) {
    WriteFile(g / ("Angler" + std::to_string(a) + ".bmp"), EncodeBmp24(Filled(100, 140, 0x00605040)));
    for (int p = 0; p < 3; ++p)
      WriteFile(g / ("Move" + std::to_string(a) + "_" + std::to_string(p) + ".bmp"),
                EncodeBmp24(Filled(240, 100, 0x00302010 + static_cast<Pixel>(p))));
  }
  // JPEG is lossy, so decoded colours may differ slightly from these values.
  WriteFile(g / "HG0.jpg", EncodeJpeg(Filled(1024, 768, 0x00808080)));
  WriteFile(g / "HG1.jpg", EncodeJpeg(Filled(1024, 768, 0x004080C0)));
  WriteFile(g / "HG2.jpg", EncodeJpeg(Filled(800, 600, kSplashColour)));
  if (withLanguageFile) WriteFile(dir / "sprachen.dat", LanguageFile());
}

GameFolder::GameFolder(bool withLanguageFile) {
  static std::atomic<int> counter{0};
  // The process id separates test programs running at once, the counter separates objects within
  // one.
  path_ = std::filesystem::temp_directory_path() /
          ("kelpen-fixture-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
  // A leftover folder under a reused process id could still hold a language file that this test
  // wants absent.
  std::filesystem::remove_all(path_);
  WriteGameFolder(path_, withLanguageFile);
}

GameFolder::~GameFolder() {
  // The error_code overload reports failure without throwing a filesystem error out of the
  // destructor.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

// The old directory is saved before the change. It is process-wide state, so nested objects must
// end in reverse order.
ScopedCurrentDir::ScopedCurrentDir(const std::filesystem::path& dir) : old_(std::filesystem::current_path()) {
  std::filesystem::current_path(dir);
}

ScopedCurrentDir::~ScopedCurrentDir() {
  std::error_code ec;
  std::filesystem::current_path(old_, ec);
}

}  // namespace kelpen
