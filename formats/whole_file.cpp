// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// Writing a file whole or not at all, through a temporary file.
#include "formats/whole_file.h"

#include <cerrno>
#include <filesystem>
#include <system_error>
#include <utility>

#include "formats/os_files.h"
#include "formats/utf8_paths.h"

namespace kelpen {

namespace fs = std::filesystem;

namespace {

// The text of a reason the system gave, if it gave one.
std::string Because(int error) {
  // errno holds POSIX error numbers, which generic_category puts into words. With 0 the message
  // simply ends without a reason.
  return error == 0 ? std::string() : " (" + std::generic_category().message(error) + ")";
}

}  // namespace

FileHandle FileWriteCalls::CreateNew(const std::string& path) { return CreateNewFile(path); }

bool FileWriteCalls::Write(std::FILE* file, std::string_view bytes) {
  // A short write counts as a failure, while empty content succeeds, as 0 equals 0.
  return std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
}

bool FileWriteCalls::FlushToDisk(std::FILE* file) { return kelpen::FlushToDisk(file); }

// Takes the handle over, so the caller no longer holds it even when closing fails.
bool FileWriteCalls::Close(FileHandle file) { return CloseWritten(std::move(file)); }

bool FileWriteCalls::Replace(const std::string& from, const std::string& to) { return ReplaceFileWith(from, to); }

bool FileWriteCalls::ReadOnly(const std::string& path) { return IsReadOnlyFile(path); }

WholeFileSave WholeFileWriter::Save(const std::string& path, std::string_view bytes) const {
  fs::path target = PathOfUtf8(path);
  std::error_code ec;
  // symlink_status looks at the link itself, where status would follow it.
  if (fs::is_symlink(fs::symlink_status(target, ec))) {
    // The weak form also resolves a path whose last parts do not exist yet. If it fails, the path
    // is used as given.
    fs::path resolved = fs::weakly_canonical(target, ec);
    if (!ec) target = std::move(resolved);
  }
  WholeFileSave save;
  save.file = Utf8OfPath(target);
  // Built from the resolved path, so the temporary file lies in the same folder as the file it
  // replaces.
  const std::string temporary = save.file + ".part";
  // A rename would replace it all the same.
  if (calls_.ReadOnly(save.file)) {
    save.reason = "it is read-only";
    save.readOnly = true;
    return save;
  }

  if (target.has_parent_path()) {
    fs::create_directories(target.parent_path(), ec);
    if (ec) {
      save.reason = "its folder cannot be made (" + ec.message() + ")";
      return save;
    }
  }
  // Left behind by a save the program did not live to finish.
  RemoveFile(temporary);
  // Cleared before each step, so that a reason left by an earlier call is not reported for this
  // one.
  errno = 0;
  FileHandle file = calls_.CreateNew(temporary);
  if (file == nullptr) {
    save.reason = "the new file " + temporary + " cannot be made" + Because(errno);
    return save;
  }

  std::string failure;
  errno = 0;
  // The flush is tried only after a complete write.
  if (!calls_.Write(file.get(), bytes) || !calls_.FlushToDisk(file.get()))
    failure = "writing " + temporary + " failed" + Because(errno);
  errno = 0;
  // Close comes first in the condition so that it runs even after a failed write; the earlier
  // failure is the one reported.
  if (!calls_.Close(std::move(file)) && failure.empty()) failure = "writing " + temporary + " failed" + Because(errno);
  errno = 0;
  // Reached with the file closed and complete; after any failure the old file is not touched.
  if (failure.empty() && !calls_.Replace(temporary, save.file))
    failure = "the new file cannot take the old one's place" + Because(errno);
  if (!failure.empty()) {
    RemoveFile(temporary);
    save.reason = failure;
    return save;
  }
  save.saved = true;
  return save;
}

WholeFileSave SaveWholeFile(const std::string& path, std::string_view bytes) {
  // Must outlive the writer, which keeps only a reference to it.
  FileWriteCalls system;
  return WholeFileWriter(system).Save(path, bytes);
}

}  // namespace kelpen
