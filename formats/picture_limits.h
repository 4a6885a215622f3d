// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
#pragma once
// The largest picture the BMP reader and the JPEG decoder take. The game's largest
// pictures are its 1024 x 768 backgrounds; a square of 1024 leaves a picture room
// to grow and keeps the whole game, with every picture as large as allowed,
// within a few hundred megabytes, while a header claiming more is refused before anything is set
// aside for its pixels (a damaged or hostile file of a few bytes could otherwise
// claim gigabytes). The side limit keeps long, thin pictures in bounds as well:
// their rows and block padding cost more than their pixel count suggests.
#include <cstdint>

namespace kelpen {

inline constexpr std::int64_t kMaxPictureSide = 8192;
inline constexpr std::int64_t kMaxPicturePixels = std::int64_t{1024} * 1024;

// True for a size both decoders take: both sides positive and within the limits.
constexpr bool PictureSizeAllowed(std::int64_t width, std::int64_t height) {
  return width > 0 && height > 0 && width <= kMaxPictureSide && height <= kMaxPictureSide &&
         width * height <= kMaxPicturePixels;
}

}  // namespace kelpen
