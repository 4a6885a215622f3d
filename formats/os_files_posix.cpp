// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// The file operations on Linux and the other POSIX systems.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "formats/os_files.h"

namespace kelpen {

int OpenRegularFileForReading(const std::string& path, std::size_t limit, std::size_t& size) {
  // Non-blocking, so that opening a pipe does not wait for a writer.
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

void CloseFile(int fd) {
  if (fd >= 0) close(fd);
}

long ReadFromFile(int fd, void* into, std::size_t count) {
  while (true) {
    const ssize_t n = read(fd, into, count);
    if (n < 0 && errno == EINTR) continue;
    return n < 0 ? -1 : static_cast<long>(n);
  }
}

long ReadFileAt(int fd, std::size_t offset, void* into, std::size_t count) {
  while (true) {
    const ssize_t n = pread(fd, into, count, static_cast<off_t>(offset));
    if (n < 0 && errno == EINTR) continue;
    return n < 0 ? -1 : static_cast<long>(n);
  }
}

FileHandle CreateNewFile(const std::string& path) { return FileHandle(std::fopen(path.c_str(), "wbx")); }

bool RemoveFile(const std::string& path) { return std::remove(path.c_str()) == 0; }

bool MoveIntoPlace(const std::string& from, const std::string& to) {
  // A second name for the file fails where the name is taken; the first then goes.
  if (link(from.c_str(), to.c_str()) == 0) {
    unlink(from.c_str());
    return true;
  }
  // File systems without links (FAT on a USB stick): a rename, after a look
  // whether the name is taken.
  if (errno != EPERM && errno != EOPNOTSUPP && errno != ENOSYS) return false;
  struct stat info {};
  if (lstat(to.c_str(), &info) == 0 || errno != ENOENT) return false;
  return std::rename(from.c_str(), to.c_str()) == 0;
}

bool ReplaceFileWith(const std::string& from, const std::string& to) {
  return std::rename(from.c_str(), to.c_str()) == 0;
}

bool FlushToDisk(std::FILE* file) { return std::fflush(file) == 0 && fsync(fileno(file)) == 0; }

bool IsReadOnlyFile(const std::string& path) {
  struct stat info {};
  if (stat(path.c_str(), &info) != 0) return false;
  // The mode bits too: access() lets the superuser write whatever the mode says.
  if ((info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return true;
  return access(path.c_str(), W_OK) != 0 && (errno == EACCES || errno == EROFS);
}

char SystemSeparator() { return '/'; }

}  // namespace kelpen
