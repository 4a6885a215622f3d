// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// The file operations on Windows: UTF-16 names, binary mode, and a positioned
// read through the system's own call, since the C library has none.
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include <climits>
#include <filesystem>

#include "formats/os_files.h"

namespace kelpen {

namespace {

// The system's name of a UTF-8 path.
std::wstring WideName(const std::string& path) {
  return std::filesystem::path(std::u8string(path.begin(), path.end())).wstring();
}

unsigned ChunkOf(std::size_t count) { return static_cast<unsigned>(count > INT_MAX ? INT_MAX : count); }

}  // namespace

int OpenRegularFileForReading(const std::string& path, std::size_t limit, std::size_t& size) {
  // Not inherited by any process the game might start.
  const int fd = _wopen(WideName(path).c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
  if (fd < 0) return -1;
  struct _stat64 info {};
  if (_fstat64(fd, &info) != 0 || (info.st_mode & _S_IFMT) != _S_IFREG || info.st_size < 0 ||
      static_cast<std::uint64_t>(info.st_size) > limit) {
    _close(fd);
    return -1;
  }
  size = static_cast<std::size_t>(info.st_size);
  return fd;
}

void CloseFile(int fd) {
  if (fd >= 0) _close(fd);
}

long ReadFromFile(int fd, void* into, std::size_t count) {
  const int n = _read(fd, into, ChunkOf(count));
  return n < 0 ? -1 : n;
}

long ReadFileAt(int fd, std::size_t offset, void* into, std::size_t count) {
  const HANDLE file = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
  if (file == INVALID_HANDLE_VALUE) return -1;
  OVERLAPPED at{};
  at.Offset = static_cast<DWORD>(offset & 0xFFFFFFFFu);
  at.OffsetHigh = static_cast<DWORD>(static_cast<std::uint64_t>(offset) >> 32);
  DWORD got = 0;
  if (ReadFile(file, into, ChunkOf(count), &got, &at)) return static_cast<long>(got);
  return GetLastError() == ERROR_HANDLE_EOF ? 0 : -1;
}

FileHandle CreateNewFile(const std::string& path) {
  // The C library of Windows knows no "x" mode: the exclusive creation is the open's.
  const int fd =
      _wopen(WideName(path).c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT, _S_IREAD | _S_IWRITE);
  if (fd < 0) return nullptr;
  FileHandle file(_fdopen(fd, "wb"));
  if (file == nullptr) _close(fd);
  return file;
}

bool RemoveFile(const std::string& path) { return _wremove(WideName(path).c_str()) == 0; }

bool MoveIntoPlace(const std::string& from, const std::string& to) {
  // Without MOVEFILE_REPLACE_EXISTING the move fails where the name is taken.
  return MoveFileExW(WideName(from).c_str(), WideName(to).c_str(), MOVEFILE_WRITE_THROUGH) != 0;
}

bool ReplaceFileWith(const std::string& from, const std::string& to) {
  // Returns once the move is on the disk, not only in the system's cache.
  return MoveFileExW(WideName(from).c_str(), WideName(to).c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

bool FlushToDisk(std::FILE* file) { return std::fflush(file) == 0 && _commit(_fileno(file)) == 0; }

bool IsReadOnlyFile(const std::string& path) {
  const DWORD attributes = GetFileAttributesW(WideName(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0;
}

char SystemSeparator() { return '\\'; }

}  // namespace kelpen
