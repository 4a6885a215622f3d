// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
#pragma once
// The messages the platform layer raises for damaged pictures, as the player
// reads them: the first line of the error box, which names the picture on its
// second.
#include <string>
#include <string_view>

namespace kelpen {

inline constexpr std::string_view kBitmapNotValid = "Bitmap image is not valid";
// The error box's second line, before the picture's name.
inline constexpr std::string_view kPictureLineHead = "The picture: ";

// "JPEG error #<n>" with n a number of at least 1.
inline bool IsJpegErrorText(std::string_view text) {
  constexpr std::string_view kHead = "JPEG error #";
  if (text.substr(0, kHead.size()) != kHead) return false;
  const std::string_view number = text.substr(kHead.size());
  if (number.empty() || number.size() > 5 || number.find_first_not_of("0123456789") != std::string_view::npos)
    return false;
  return number.find_first_not_of('0') != std::string_view::npos;
}

}  // namespace kelpen
