// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
#include "formats/file_reading.h"

#include <algorithm>

#include "formats/errors.h"
#include "formats/os_files.h"

namespace kelpen {

// The size reported by the open call is kept only when the descriptor is valid, so a failed open
// does not change size_.
RegularFile::RegularFile(const std::string& path, std::size_t limit) {
  std::size_t size = 0;
  fd_ = OpenRegularFileForReading(path, limit, size);
  if (fd_ >= 0) size_ = size;
}

RegularFile::~RegularFile() { CloseFile(fd_); }

// One read may give fewer bytes than asked, so it repeats from where the last ended. False means
// an error or the file's end came first, and `into` may then be partly filled.
bool RegularFile::ReadAt(std::size_t offset, std::uint8_t* into, std::size_t count) const {
  while (count > 0) {
    const long n = ReadFileAt(fd_, offset, into, count);
    if (n <= 0) return false;
    into += n;
    offset += static_cast<std::size_t>(n);
    count -= static_cast<std::size_t>(n);
  }
  return true;
}

std::optional<std::vector<std::uint8_t>> ReadRegularFile(const std::string& path, std::size_t limit) {
  const RegularFile file(path, limit);
  if (!file.IsOpen()) return std::nullopt;
  std::vector<std::uint8_t> bytes(file.Size());
  std::size_t got = 0;
  // The size can change while reading (and files under /proc claim 0): read to
  // the end, but never past the limit.
  while (true) {
    if (got == bytes.size()) {
      // A full buffer at the limit does not tell whether the file ends there; one more byte is
      // asked for, and a file of exactly `limit` bytes passes.
      if (bytes.size() >= limit) {
        std::uint8_t probe = 0;
        if (ReadFromFile(file.Descriptor(), &probe, 1) == 0) break;
        return std::nullopt;  // longer than the limit, or unreadable
      }
      // Doubling from at least 4096 lets a claimed size of 0 grow: with a limit of 5000 the buffer
      // goes 0, 4096, 5000.
      bytes.resize(std::min(limit, std::max<std::size_t>(bytes.size() * 2, 4096)));
    }
    const long n = ReadFromFile(file.Descriptor(), bytes.data() + got, bytes.size() - got);
    if (n < 0) return std::nullopt;
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  bytes.resize(got);
  return bytes;
}

// False can come after `take` has already had pieces: with a limit of 100000, a first piece of
// 65536 is handed over before a second full one is refused.
bool ReadRegularFileInPieces(const std::string& path, const std::function<void(std::string_view)>& take,
                             std::size_t limit) {
  const RegularFile file(path, limit);
  if (!file.IsOpen()) return false;
  char piece[64 * 1024];
  std::size_t total = 0;
  while (true) {
    const long n = ReadFromFile(file.Descriptor(), piece, sizeof piece);
    if (n < 0) return false;
    if (n == 0) return true;
    total += static_cast<std::size_t>(n);
    if (total > limit) return false;
    take(std::string_view(piece, static_cast<std::size_t>(n)));
  }
}

std::string WithSeparator(std::string name, char separator) {
  std::replace(name.begin(), name.end(), '/', separator);
  return name;
}

std::string SystemFileName(const std::string& name) { return WithSeparator(name, SystemSeparator()); }

std::vector<std::uint8_t> ReadWholeFile(const std::string& name) {
  std::optional<std::vector<std::uint8_t>> bytes = ReadRegularFile(name);
  // Nullopt carries no reason, so a failed open, a failed read and an overlong file all give this
  // one message.
  if (!bytes) throw EPlatformError("Cannot open file " + SystemFileName(name));
  return std::move(*bytes);
}

}  // namespace kelpen
