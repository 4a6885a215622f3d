// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
#pragma once
// Reading the game's files whole. Only regular files are read, and only up to a
// size: a name in the game folder that is a pipe, a device or a link to one (or
// to an endless file such as /dev/zero) would otherwise block the game or fill
// its memory.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelpen {

// The largest file the game reads. A whole game folder is meant to fit in this.
inline constexpr std::size_t kMaxGameFileBytes = std::size_t{64} << 20;

// A regular file of at most a given size, open for reading until destroyed; not
// open when the name is missing, is no regular file or the file is larger.
class RegularFile {
 public:
  RegularFile(const std::string& path, std::size_t limit = kMaxGameFileBytes);
  ~RegularFile();
  RegularFile(const RegularFile&) = delete;
  RegularFile& operator=(const RegularFile&) = delete;
  bool IsOpen() const { return fd_ >= 0; }
  std::size_t Size() const { return size_; }
  int Descriptor() const { return fd_; }
  // Reads exactly `count` bytes at `offset`; false when they are not all there.
  bool ReadAt(std::size_t offset, std::uint8_t* into, std::size_t count) const;

 private:
  int fd_ = -1;
  std::size_t size_ = 0;
};

// The bytes of a regular file of at most `limit` bytes; empty when the file
// cannot be opened, is no regular file, or is larger.
std::optional<std::vector<std::uint8_t>> ReadRegularFile(const std::string& path,
                                                         std::size_t limit = kMaxGameFileBytes);

// The same for the platform's loaders: raises EPlatformError "Cannot open file
// <name>", the name written with the system's separator (SystemFileName).
std::vector<std::uint8_t> ReadWholeFile(const std::string& name);

// A name as the game asked for it ("Grafik/Brett.bmp"), written the way the
// player knows the system's names: each '/' becomes `separator`.
std::string WithSeparator(std::string name, char separator);
// The same with the system's own separator ("Grafik\\Brett.bmp" on Windows).
std::string SystemFileName(const std::string& name);

// Hands the bytes of a regular file of at most `limit` bytes to `take`, piece by
// piece, without holding the whole file. False when the file cannot be opened,
// is no regular file, cannot be read or turns out larger (some pieces may have
// been handed over by then).
bool ReadRegularFileInPieces(const std::string& path, const std::function<void(std::string_view)>& take,
                             std::size_t limit = kMaxGameFileBytes);

}  // namespace kelpen
