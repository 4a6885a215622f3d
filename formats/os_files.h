// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
#pragma once
// The few file operations whose form differs between the operating systems,
// behind one set of names. Paths are UTF-8 on every system: on Windows they are
// turned into the system's UTF-16 names, so a folder such as "Käpt'n 🐟" works
// whatever the user's code page. The build takes os_files_posix.cpp or
// os_files_windows.cpp.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "formats/file_handle.h"

namespace kelpen {

// Opens a regular file of at most `limit` bytes for reading and sets `size`;
// -1 when the name is missing, names no regular file, or the file is larger.
// Opening a pipe does not wait for a writer; the type is checked on the open
// file, so the name cannot be swapped in between.
int OpenRegularFileForReading(const std::string& path, std::size_t limit, std::size_t& size);
void CloseFile(int fd);
// Reads up to `count` bytes from where the file stands: the count read, 0 at
// its end, -1 on an error (an interrupted read is retried).
long ReadFromFile(int fd, void* into, std::size_t count);
// Reads up to `count` bytes at `offset`, whoever else reads the file at other
// offsets; as ReadFromFile. (Where the file stands afterwards differs between
// the systems: a file read this way is read only this way.)
long ReadFileAt(int fd, std::size_t offset, void* into, std::size_t count);

// Creates a new file for writing in binary; empty when it exists already
// (never written over) or cannot be made.
FileHandle CreateNewFile(const std::string& path);
// Removes a file; false when it could not.
bool RemoveFile(const std::string& path);
// Gives the finished file `from` the name `to` in the same folder, at once and
// never over an existing file; false (and `from` left as it is) when `to`
// exists or the move fails.
bool MoveIntoPlace(const std::string& from, const std::string& to);
// Gives the finished file `from` the name `to` in the same folder at once,
// replacing a file of that name: whoever opens `to` finds the old file or the
// new one, never a mix. False (and both left as they are) when the move fails.
bool ReplaceFileWith(const std::string& from, const std::string& to);
// Writes what the C library holds of a file opened for writing and asks the
// system to put it on the disk; false when either fails (a full disk).
bool FlushToDisk(std::FILE* file);
// True when the file is there and its own permission forbids writing it: no
// write permission for anyone, or none for this process (POSIX); the read-only
// attribute (Windows). The folder's permission is not asked: a player who
// locks the file means the file.
bool IsReadOnlyFile(const std::string& path);

// The character that separates a path's folders as the system writes it: '/',
// or '\\' on Windows. The game's own names use '/', which every system opens.
char SystemSeparator();

}  // namespace kelpen
