// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
#pragma once
// A file's whole content, for tests that check what the game wrote; empty when
// there is no file.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace kelpen {

inline std::string FileText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace kelpen
