// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
#include "formats/file_reading.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "formats/errors.h"

namespace kelpen {

// Non-blocking, so that opening a pipe does not wait for a writer; the type is
// checked on the open descriptor, so the name cannot be swapped in between.
RegularFile::RegularFile(const std::string& path, std::size_t limit) {
  fd_ = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd_ < 0) return;
  struct stat info {};
  if (fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size < 0 ||
      static_cast<std::uint64_t>(info.st_size) > limit) {
    close(fd_);
    fd_ = -1;
    return;
  }
  size_ = static_cast<std::size_t>(info.st_size);
}

RegularFile::~RegularFile() {
  if (fd_ >= 0) close(fd_);
}

bool RegularFile::ReadAt(std::size_t offset, std::uint8_t* into, std::size_t count) const {
  while (count > 0) {
    const ssize_t n = pread(fd_, into, count, static_cast<off_t>(offset));
    if (n < 0 && errno == EINTR) continue;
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
      if (bytes.size() >= limit) {
        std::uint8_t probe = 0;
        const ssize_t more = read(file.Descriptor(), &probe, 1);
        if (more == 0) break;
        if (more < 0 && errno == EINTR) continue;
        return std::nullopt;  // longer than the limit, or unreadable
      }
      bytes.resize(std::min(limit, std::max<std::size_t>(bytes.size() * 2, 4096)));
    }
    const ssize_t n = read(file.Descriptor(), bytes.data() + got, bytes.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return std::nullopt;
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  bytes.resize(got);
  return bytes;
}

bool ReadRegularFileInPieces(const std::string& path, const std::function<void(std::string_view)>& take,
                             std::size_t limit) {
  const RegularFile file(path, limit);
  if (!file.IsOpen()) return false;
  char piece[64 * 1024];
  std::size_t total = 0;
  while (true) {
    const ssize_t n = read(file.Descriptor(), piece, sizeof piece);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) return true;
    total += static_cast<std::size_t>(n);
    if (total > limit) return false;
    take(std::string_view(piece, static_cast<std::size_t>(n)));
  }
}

std::vector<std::uint8_t> ReadWholeFile(const std::string& name) {
  std::optional<std::vector<std::uint8_t>> bytes = ReadRegularFile(name);
  if (!bytes) throw EPlatformError("Cannot open file " + name);
  return std::move(*bytes);
}

}  // namespace kelpen
