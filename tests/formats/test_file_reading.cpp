// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// Game files are read whole, but only regular files and only up to a size.
#include "formats/file_reading.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "formats/errors.h"
#include "formats/os_files.h"

namespace kelpen {

namespace {

namespace fs = std::filesystem;

class FileReading : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("kelpen-files-" + std::to_string(getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path Write(const std::string& name, const std::string& bytes) {
    std::ofstream(dir_ / name, std::ios::binary) << bytes;
    return dir_ / name;
  }
  fs::path dir_;
};

TEST_F(FileReading, RegularFilesUpToTheLimit) {
  const std::string text(5000, 'x');
  const auto bytes = ReadRegularFile(Write("a", text), 5000);
  ASSERT_TRUE(bytes.has_value());
  EXPECT_EQ(std::string(bytes->begin(), bytes->end()), text);
  EXPECT_FALSE(ReadRegularFile(Write("b", text + "y"), 5000).has_value());
  const auto empty = ReadRegularFile(Write("c", ""));
  ASSERT_TRUE(empty.has_value());
  EXPECT_TRUE(empty->empty());
}

TEST_F(FileReading, NamesThatAreNoRegularFileAreRefusedAtOnce) {
  fs::create_directory(dir_ / "folder");
  ASSERT_EQ(mkfifo((dir_ / "pipe").c_str(), 0600), 0);  // opening it to read would wait for a writer
  fs::create_symlink("/dev/zero", dir_ / "endless");
  fs::create_symlink(dir_ / "nowhere", dir_ / "dangling");
  for (const char* name : {"folder", "pipe", "endless", "dangling", "missing"})
    EXPECT_FALSE(ReadRegularFile((dir_ / name).string()).has_value()) << name;
}

TEST_F(FileReading, FilesThatClaimNoSizeAreReadToTheirEnd) {
  // Files under /proc report a size of 0 and still have contents.
  const auto status = ReadRegularFile("/proc/self/status");
  ASSERT_TRUE(status.has_value());
  EXPECT_NE(std::string(status->begin(), status->end()).find("Name:"), std::string::npos);
  EXPECT_FALSE(ReadRegularFile("/proc/self/status", 4).has_value());
}

// The player is shown a name the way the system writes names: Windows's
// backslash there, the game's own slash elsewhere.
TEST(FileNamesShown, EverySlashBecomesTheSeparator) {
  struct Case {
    const char* name;
    char separator;
    const char* shown;
  };
  const Case cases[] = {
      {"Grafik/Brett.bmp", '\\', "Grafik\\Brett.bmp"},
      {"a/b/c.jpg", '\\', "a\\b\\c.jpg"},
      {"Grafik/Brett.bmp", '/', "Grafik/Brett.bmp"},
      {"sprachen.dat", '\\', "sprachen.dat"},
  };
  for (const Case& c : cases) EXPECT_EQ(WithSeparator(c.name, c.separator), c.shown) << c.name;
  EXPECT_EQ(SystemSeparator(), '/');  // these tests run on POSIX systems only
}

TEST_F(FileReading, AMissingFileIsNamedAsTheSystemWritesIt) {
  try {
    ReadWholeFile("Grafik/nowhere.bmp");
    ADD_FAILURE() << "a missing file was read";
  } catch (const EPlatformError& e) {
    EXPECT_STREQ(e.what(), "Cannot open file Grafik/nowhere.bmp");
    EXPECT_EQ(e.File(), "");  // the text names it already
  }
}

}  // namespace

namespace {

TEST_F(FileReading, PiecesAddUpToTheFileAndStopAtTheLimit) {
  std::string text;
  for (int i = 0; i < 200000; ++i) text += static_cast<char>('a' + i % 26);
  const fs::path path = Write("long", text);
  std::string joined;
  int pieces = 0;
  EXPECT_TRUE(ReadRegularFileInPieces(path.string(), [&](std::string_view p) {
    joined.append(p);
    ++pieces;
  }));
  EXPECT_EQ(joined, text);
  EXPECT_GT(pieces, 1);
  EXPECT_FALSE(ReadRegularFileInPieces(
      path.string(), [](std::string_view) {}, text.size() - 1));
  EXPECT_FALSE(ReadRegularFileInPieces((dir_ / "missing").string(), [](std::string_view) {}));
}

}  // namespace

}  // namespace kelpen
