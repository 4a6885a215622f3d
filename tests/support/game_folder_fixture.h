// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
#pragma once
// A tiny game folder written at test time: every picture the game loads, in
// small sizes and known colours, and a language file. Lets a test run the real
// start-up on a headless desktop.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "formats/pixel_image.h"

namespace kelpen {

// 24-bit bottom-up BMP bytes of a picture.
std::vector<std::uint8_t> EncodeBmp24(const PixelImage& img);
// Baseline JPEG bytes of a picture (quality 95).
std::vector<std::uint8_t> EncodeJpeg(const PixelImage& img, int quality = 95);
void WriteFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);
void WriteFile(const std::filesystem::path& path, const std::string& bytes);

// Sizes and colours of the fixture pictures.
namespace fixture {
constexpr int kFishW = 40, kFishH = 20;     // per frame
constexpr int kGiantW = 120, kGiantH = 48;  // per frame
constexpr int kBoardW = 296, kBoardH = 80;  // menu board slices
constexpr Pixel kFishColour = 0x00C08020;   // frame f of kind k: kFishColour + (k << 8) + f
constexpr Pixel kSplashColour = 0x00336699;
}  // namespace fixture

// Writes the fixture pictures (and the language file) into `dir`.
void WriteGameFolder(const std::filesystem::path& dir, bool withLanguageFile = true);

// A fresh folder under the system's temporary directory, removed on destruction.
class GameFolder {
 public:
  explicit GameFolder(bool withLanguageFile = true);
  ~GameFolder();
  GameFolder(const GameFolder&) = delete;
  GameFolder& operator=(const GameFolder&) = delete;
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Changes the current directory for the lifetime of the object.
class ScopedCurrentDir {
 public:
  explicit ScopedCurrentDir(const std::filesystem::path& dir);
  ~ScopedCurrentDir();

 private:
  std::filesystem::path old_;
};

}  // namespace kelpen
