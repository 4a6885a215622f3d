#include "platform/file_reading.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/errors.h"

namespace {

// Closes the descriptor on every way out.
struct Descriptor {
  int fd;
  ~Descriptor() {
    if (fd >= 0) close(fd);
  }
};

// Opens a regular file of at most `limit` bytes; -1 otherwise. Non-blocking, so
// that opening a pipe does not wait for a writer; the type is checked on the
// open descriptor, so the name cannot be swapped in between.
int OpenRegularFile(const std::string& path, std::size_t limit, std::size_t& size) {
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return -1;
  struct stat info {};
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size < 0 ||
      static_cast<std::uint64_t>(info.st_size) > limit) {
    close(fd);
    return -1;
  }
  size = static_cast<std::size_t>(info.st_size);
  return fd;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> ReadRegularFile(const std::string& path, std::size_t limit) {
  std::size_t size = 0;
  const Descriptor file{OpenRegularFile(path, limit, size)};
  if (file.fd < 0) return std::nullopt;
  std::vector<std::uint8_t> bytes(size);
  std::size_t got = 0;
  // The size can change while reading (and files under /proc claim 0): read to
  // the end, but never past the limit.
  while (true) {
    if (got == bytes.size()) {
      if (bytes.size() >= limit) {
        std::uint8_t probe = 0;
        const ssize_t more = read(file.fd, &probe, 1);
        if (more == 0) break;
        if (more < 0 && errno == EINTR) continue;
        return std::nullopt;  // longer than the limit, or unreadable
      }
      bytes.resize(std::min(limit, std::max<std::size_t>(bytes.size() * 2, 4096)));
    }
    const ssize_t n = read(file.fd, bytes.data() + got, bytes.size() - got);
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
  std::size_t size = 0;
  const Descriptor file{OpenRegularFile(path, limit, size)};
  if (file.fd < 0) return false;
  char piece[64 * 1024];
  std::size_t total = 0;
  while (true) {
    const ssize_t n = read(file.fd, piece, sizeof piece);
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
