// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
#pragma once
// Colours as the game writes them: 24-bit $BBGGRR (blue in the high byte).
// Pixels in memory are 0x00RRGGBB, the layout of the streaming texture, so that
// presenting a frame is a plain copy.
#include <cstdint>

namespace kelpen {

using TColor = std::uint32_t;

constexpr TColor clBlack = 0x000000;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clGray = 0x808080;
// What stands in for the desktop's window-text colour: black, as in the standard scheme.
constexpr TColor clWindowText = 0x000000;

using Pixel = std::uint32_t;

constexpr Pixel PixelFromColor(TColor c) { return ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu); }
constexpr TColor ColorFromPixel(Pixel p) { return ((p & 0xFFu) << 16) | (p & 0xFF00u) | ((p >> 16) & 0xFFu); }
constexpr Pixel PixelRGB(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return (Pixel(r) << 16) | (Pixel(g) << 8) | Pixel(b);
}
constexpr Pixel kWhitePixel = 0xFFFFFF;

}  // namespace kelpen
