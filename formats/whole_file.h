// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
#pragma once
// Writing a file whole or not at all: the bytes go into a new file beside it
// (its name + ".part"), which once complete and on the disk replaces the old
// file at once. On any failure the old file stays as it was and the temporary
// file is removed. A name that is a symbolic link has the file it points to
// replaced, not the link (as tools that keep one's own files elsewhere link
// them); the file's folder is made when it is missing. A file that is there
// and read-only (os_files.h's IsReadOnlyFile) is never replaced: the player who
// locked it means it.
#include <cstdio>
#include <string>
#include <string_view>

#include "formats/file_handle.h"

namespace kelpen {

struct WholeFileSave {
  bool saved = false;
  std::string file;       // the file written, UTF-8 (the link's target for a link)
  std::string reason;     // why it was not, one line without the file's name
  bool readOnly = false;  // not saved because the file is read-only
};

// The system's calls a save makes, one by one. The writer is given them, so
// that a test can have any one of them fail as a full disk would.
class FileWriteCalls {
 public:
  virtual ~FileWriteCalls() = default;
  virtual FileHandle CreateNew(const std::string& path);
  virtual bool Write(std::FILE* file, std::string_view bytes);
  virtual bool FlushToDisk(std::FILE* file);
  virtual bool Close(FileHandle file);
  virtual bool Replace(const std::string& from, const std::string& to);
  virtual bool ReadOnly(const std::string& path);
};

class WholeFileWriter {
 public:
  explicit WholeFileWriter(FileWriteCalls& calls) : calls_(calls) {}
  WholeFileSave Save(const std::string& path, std::string_view bytes) const;

 private:
  FileWriteCalls& calls_;
};

// Writes `bytes` to `path` (UTF-8) whole, with the system's own calls.
WholeFileSave SaveWholeFile(const std::string& path, std::string_view bytes);

}  // namespace kelpen
