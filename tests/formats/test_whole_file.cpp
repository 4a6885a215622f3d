// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// A file written whole or not at all: a save that fails at any step leaves the
// old file as it was and no temporary file, and a link stays a link.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "formats/whole_file.h"
#include "tests/support/file_text.h"
#include "tests/support/scratch_folder.h"

namespace kelpen {
namespace {

namespace fs = std::filesystem;

void Write(const fs::path& file, const std::string& text) {
  std::ofstream out(file, std::ios::binary);
  out << text;
}

enum class Step { None, Write, Flush, Close, Replace };

// The system's calls, one of which fails as a full disk would: after half the
// bytes, or at its step, with the system's reason.
class FailingCalls : public FileWriteCalls {
 public:
  explicit FailingCalls(Step failAt) : failAt_(failAt) {}
  bool Write(std::FILE* file, std::string_view bytes) override {
    if (failAt_ != Step::Write) return FileWriteCalls::Write(file, bytes);
    FileWriteCalls::Write(file, bytes.substr(0, bytes.size() / 2));
    errno = ENOSPC;
    return false;
  }
  bool FlushToDisk(std::FILE* file) override { return Fails(Step::Flush) ? false : FileWriteCalls::FlushToDisk(file); }
  bool Close(FileHandle file) override {
    const bool closed = FileWriteCalls::Close(std::move(file));
    return Fails(Step::Close) ? false : closed;
  }
  bool Replace(const std::string& from, const std::string& to) override {
    return Fails(Step::Replace) ? false : FileWriteCalls::Replace(from, to);
  }

 private:
  bool Fails(Step step) const {
    if (step != failAt_) return false;
    errno = ENOSPC;
    return true;
  }
  Step failAt_;
};

TEST(WholeFile, ASaveCutShortLeavesTheOldFileWhole) {
  const ScratchFolder scratch;
  const fs::path file = scratch.Path() / "settings.ini";
  const std::string old = "# kept by hand\nscale = aspect\n";
  const struct {
    Step step;
    const char* reason;
  } cases[] = {
      {Step::Write, "settings.ini.part failed (No space left on device)"},
      {Step::Flush, "settings.ini.part failed (No space left on device)"},
      {Step::Close, "settings.ini.part failed (No space left on device)"},
      {Step::Replace, "cannot take the old one's place (No space left on device)"},
  };
  for (const auto& c : cases) {
    Write(file, old);
    FailingCalls calls(c.step);
    const WholeFileSave save = WholeFileWriter(calls).Save(file.string(), "new text\n");
    EXPECT_FALSE(save.saved) << c.reason;
    EXPECT_EQ(save.file, file.string());
    EXPECT_NE(save.reason.find(c.reason), std::string::npos) << save.reason;
    EXPECT_EQ(save.reason.find('\n'), std::string::npos) << save.reason;
    EXPECT_EQ(FileText(file), old) << save.reason;
    EXPECT_FALSE(fs::exists(file.string() + ".part")) << save.reason;
  }
  FailingCalls none(Step::None);
  const WholeFileSave save = WholeFileWriter(none).Save(file.string(), "new text\n");
  EXPECT_TRUE(save.saved) << save.reason;
  EXPECT_EQ(FileText(file), "new text\n");
}

TEST(WholeFile, IsSavedIntoNewFoldersOverWhatAnEarlierSaveLeft) {
  const ScratchFolder scratch;
  const fs::path file = scratch.Path() / "config" / "tirvan-kelpen" / "settings.ini";
  ASSERT_TRUE(SaveWholeFile(file.string(), "first\n").saved);
  // A save the program did not live to finish left its temporary file behind.
  Write(file.string() + ".part", "half");
  const WholeFileSave second = SaveWholeFile(file.string(), "second\n");
  ASSERT_TRUE(second.saved) << second.reason;
  EXPECT_EQ(FileText(file), "second\n");
  EXPECT_FALSE(fs::exists(file.string() + ".part"));
}

TEST(WholeFile, SavedThroughALinkKeepsTheLink) {
  const ScratchFolder scratch;
  const fs::path kept = scratch.Path() / "dotfiles" / "kelpen.ini";
  const fs::path link = scratch.Path() / "settings.ini";
  fs::create_directories(kept.parent_path());
  Write(kept, "scale = aspect\n");
  fs::create_symlink(kept, link);
  const WholeFileSave save = SaveWholeFile(link.string(), "mute = yes\n");
  ASSERT_TRUE(save.saved) << save.reason;
  EXPECT_EQ(save.file, kept.string());
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(FileText(kept), "mute = yes\n");
}

// A file without write permission is never replaced, though its folder would
// let a rename replace it; one that may be written is, whatever else it forbids.
TEST(WholeFile, AReadOnlyFileIsNeverReplaced) {
  const ScratchFolder scratch;
  const fs::path file = scratch.Path() / "settings.ini";
  const fs::path link = scratch.Path() / "linked.ini";
  fs::create_symlink(file, link);
  const std::string old = "# locked by the player\nmute = yes\n";
  using P = fs::perms;
  const struct {
    P mode;
    bool replaced;
  } cases[] = {
      {P::owner_read | P::group_read | P::others_read, false},  // chmod a-w
      {P::owner_read, false},
      {P::owner_read | P::owner_exec | P::group_read | P::others_read, false},
      {P::owner_read | P::owner_write, true},
      {P::owner_write, true},
  };
  for (const auto& c : cases) {
    for (const fs::path& name : {file, link}) {
      fs::remove(file);
      Write(file, old);
      fs::permissions(file, c.mode);
      const WholeFileSave save = SaveWholeFile(name.string(), "mute = no\n");
      const int mode = static_cast<int>(c.mode);
      EXPECT_EQ(save.saved, c.replaced) << mode << " " << save.reason;
      EXPECT_EQ(save.readOnly, !c.replaced) << mode;
      EXPECT_EQ(FileText(file), c.replaced ? "mute = no\n" : old) << mode;
      EXPECT_FALSE(fs::exists(file.string() + ".part")) << mode;
      if (!c.replaced) {
        EXPECT_EQ(fs::status(file).permissions(), c.mode) << mode;
        EXPECT_EQ(save.reason, "it is read-only");
      }
      EXPECT_TRUE(fs::is_symlink(link));
    }
    fs::permissions(file, P::owner_all);
  }
}

}  // namespace
}  // namespace kelpen
