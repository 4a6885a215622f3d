// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
#pragma once
// The game keeps every path as UTF-8 text. These turn it into a file-system path
// and back without the system's code page in between, so that on Windows (whose
// paths are UTF-16) a folder such as "Käpt'n 🐟" stays what it is.
#include <filesystem>
#include <string>

namespace kelpen {

inline std::filesystem::path PathOfUtf8(const std::string& text) {
  return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

inline std::string Utf8OfPath(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

}  // namespace kelpen
