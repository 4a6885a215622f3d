// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
#pragma once
// A C library file owned as every handle of the game is owned: it is closed
// when its owner goes, however that goes. Where closing can fail in a way the
// caller must hear of (the last of a file's bytes written), the caller closes it
// itself with CloseWritten.
#include <cstdio>
#include <memory>

namespace kelpen {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

// Closes a file written to; false when what the C library still held of it
// could not be written.
inline bool CloseWritten(FileHandle file) { return std::fclose(file.release()) == 0; }

}  // namespace kelpen
