// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// The screen pictures: written as PNG files, never over a file, named by the
// time.
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <optional>
#include <string>

#include "formats/png_file.h"
#include "tests/support/png_reading.h"
#include "tests/support/scratch_folder.h"

namespace kelpen {
namespace {

// Writes a picture, reads it back and compares the pixels, then tries the writes that must fail:
// over an existing file, into a missing folder, and with a pixel count that does not match the
// size. Each failure must leave the folder as it was. The name is checked with a fixed time.
TEST(ScreenPicture, WrittenAsPngNeverOverAFileAndNamedByTheTime) {
  ScratchFolder folder;
  PixelImage frame(40, 30, PixelRGB(10, 20, 30));
  // One odd pixel at column 7 of row 5 shows rows and columns swapped, which a plain colour would
  // hide.
  frame.pixels[5 * 40 + 7] = PixelRGB(200, 100, 50);
  const std::string path = (folder.Path() / "shot.png").string();
  ASSERT_TRUE(WritePng(path, frame));
  const std::optional<PixelImage> read = ReadPngFile(path);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->width, 40);
  EXPECT_EQ(read->height, 30);
  EXPECT_TRUE(read->pixels == frame.pixels) << "every pixel as written";

  EXPECT_FALSE(WritePng(path, PixelImage(2, 2))) << "an existing file is never replaced";
  EXPECT_EQ(ReadPngFile(path)->width, 40) << "and stays as it was";
  std::size_t files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) files += entry.exists() ? 1 : 0;
  EXPECT_EQ(files, 1u) << "no half-written file is left beside it";
  EXPECT_FALSE(WritePng((folder.Path() / "missing" / "x.png").string(), frame));
  EXPECT_FALSE(std::filesystem::exists(folder.Path() / "missing"));
  PixelImage broken(4, 4);
  // Three pixels remain where 4 x 4 needs sixteen.
  broken.pixels.resize(3);
  EXPECT_FALSE(WritePng((folder.Path() / "broken.png").string(), broken));
  EXPECT_FALSE(std::filesystem::exists(folder.Path() / "broken.png"));

  std::tm t{};
  t.tm_year = 2026 - 1900;
  // Months count from 0, so 11 is December.
  t.tm_mon = 11;
  t.tm_mday = 17;
  t.tm_hour = 9;
  t.tm_min = 5;
  t.tm_sec = 3;
  EXPECT_EQ(ScreenPictureName(t), "tirvan-kelpen-2026-12-17-09-05-03.png");
}

}  // namespace
}  // namespace kelpen
