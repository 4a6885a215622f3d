// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// Hostile pictures in a game folder, through the real start-up and the first draw
// of every background: a file of a few bytes must cost the game neither gigabytes
// nor seconds. Each case is a test of its own so that it can be measured alone,
// against SoundFolder (the same start-up with the fixture's own pictures):
//   /usr/bin/time -v ./kelpen_app_tests --gtest_filter=HostilePictureFiles.SoundFolder
// Each prints the time its start-up and first draws took (the files are made
// before, and that time is not counted).
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <jerror.h>

#include "app/form1.h"
#include "desktop/form.h"
#include "formats/jpeg_decoder.h"
#include "platform/headless/headless_desktop.h"
#include "tests/support/game_folder_fixture.h"
#include "tests/support/hostile_pictures.h"

namespace kelpen {

namespace {

using Bytes = std::vector<std::uint8_t>;

class HostilePictureFiles : public ::testing::Test {
 protected:
  void Put(const std::string& name, const Bytes& bytes) { WriteFile(folder_.Path() / "Grafik" / name, bytes); }

  void PutInPlaceOfEveryBitmap(const Bytes& bytes) {
    int replaced = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder_.Path() / "Grafik")) {
      if (entry.path().extension() != ".bmp") continue;
      WriteFile(entry.path(), bytes);
      ++replaced;
    }
    ASSERT_EQ(replaced, 23);
  }

  // The start-up, and when it succeeds the first draw of each background, which
  // is when a JPEG picture is decoded.
  void StartAndDrawBackgrounds() {
    const auto begin = std::chrono::steady_clock::now();
    {
      ScopedCurrentDir here(folder_.Path());
      started_ = CreateFormReportingErrors(form_, desk_, "TIRVAN Kelpen");
      if (started_)
        for (const auto& background : form_.Pics.Backgrounds)
          form_.Pics.BackBuffer->Canvas().Draw(0, 0, background.get());
    }
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - begin;
    std::printf("start-up and first draws: %.1f ms\n", took.count());
  }

  void ExpectStartUpEndsWith(const std::string& message) {
    EXPECT_FALSE(started_);
    ASSERT_EQ(desk_.messages.size(), 1u);
    EXPECT_EQ(desk_.messages[0].text, message);
    EXPECT_TRUE(desk_.Terminated());
  }

  void ExpectStarted() {
    EXPECT_TRUE(started_);
    EXPECT_TRUE(desk_.messages.empty());
  }

  GameFolder folder_;
  HeadlessDesktop desk_;
  TForm1 form_{desk_};
  bool started_ = false;
};

// True when every channel of the rows from `fromRow` up to (not including) `toRow`
// lies within `tolerance` of `grey`.
bool AllNear(const PixelImage& img, int fromRow, int toRow, int grey, int tolerance) {
  return std::all_of(img.Row(fromRow), img.Row(toRow), [&](Pixel p) {
    for (int shift : {0, 8, 16})
      if (std::abs(static_cast<int>((p >> shift) & 0xFFu) - grey) > tolerance) return false;
    return true;
  });
}

TEST_F(HostilePictureFiles, SoundFolder) {
  StartAndDrawBackgrounds();
  ExpectStarted();
  EXPECT_TRUE(form_.Pics.Backgrounds[0]->Decoded());
}

// About 1 KB each, claiming 8192 x 8192 pixels: 256 MB of pixels per picture.
TEST_F(HostilePictureFiles, RunLengthBitmapsClaiming8192x8192) {
  Bytes runs;
  for (int i = 0; i < 500; ++i) runs.insert(runs.end(), {255, 9});
  PutInPlaceOfEveryBitmap(hostile::RunLengthBitmap(8192, 8192, runs));
  StartAndDrawBackgrounds();
  // The first bitmap the game loads is the hook.
  ExpectStartUpEndsWith("Bitmap image is not valid.\nThe picture: Grafik/Haken.bmp");
}

// A picture within the limits whose 4 MB of runs never end their line: each run
// of 255 pixels past the end of the row must cost no more than its two bytes.
TEST_F(HostilePictureFiles, RunLengthBitmapWhoseRunsNeverEndTheirLine) {
  Bytes runs(std::size_t{4} * 1024 * 1024, 255);
  for (std::size_t i = 1; i < runs.size(); i += 2) runs[i] = 7;
  Put("Brett.bmp", hostile::RunLengthBitmap(1024, 1024, runs));
  StartAndDrawBackgrounds();
  ExpectStarted();
  const PixelImage& board = form_.Pics.BoardImage->Image();
  ASSERT_EQ(board.width, 1024);
  ASSERT_EQ(board.height, 1024);
  EXPECT_TRUE(std::all_of(board.Row(1023), board.Row(1023) + 1024, [](Pixel p) { return p == 0x070707; }));
  EXPECT_TRUE(AllNear(board, 0, 1023, 0, 0));
}

// The header and first scan of a progressive file, claiming 8192 x 8192.
TEST_F(HostilePictureFiles, ProgressiveJpegHeaderClaiming8192x8192) {
  const Bytes small = fixtures::EncodeJpeg(fixtures::BusyPicture(16, 16), {.quality = 50, .progressive = true});
  const Bytes header = hostile::KeepScans(hostile::ClaimSize(small, 8192, 8192), 1);
  ASSERT_LT(header.size(), 1024u);
  Put("HG0.jpg", header);
  StartAndDrawBackgrounds();
  ExpectStartUpEndsWith("JPEG error #" + std::to_string(JERR_IMAGE_TOO_BIG) + ".\nThe picture: Grafik/HG0.jpg");
}

// A valid progressive file, arithmetic coded, of 2000 scans: one bit of one
// coefficient of one component per scan. Only the first scans are taken in; on a
// picture of one colour they are the ones that count.
TEST_F(HostilePictureFiles, ArithmeticJpegOf2000Scans) {
  const Bytes file = hostile::EncodeJpeg(hostile::FlatPicture(1024, 768, 0x70),
                                         {.arithmetic = true, .scans = hostile::OneScanPerCoefficient(3, 10, 2000)});
  ASSERT_EQ(hostile::ScanStarts(file).size(), 2000u);
  Put("HG0.jpg", file);
  StartAndDrawBackgrounds();
  ExpectStarted();
  const PixelImage& menu = form_.Pics.Backgrounds[0]->Pixels();
  ASSERT_EQ(menu.width, 1024);
  EXPECT_TRUE(AllNear(menu, 0, 767, 0x70, 2));
}

// An arithmetic-coded picture in three scans, one per component, then 2000 scans
// of all three components without data, 14 bytes each (arithmetic decoding goes
// through every block of such a scan all the same), and last the luma of another
// picture, which the limit keeps out.
TEST_F(HostilePictureFiles, ArithmeticJpegOf2000EmptyScans) {
  std::vector<jpeg_scan_info> perComponent(3);
  for (int c = 0; c < 3; ++c) {
    perComponent[static_cast<std::size_t>(c)].comps_in_scan = 1;
    perComponent[static_cast<std::size_t>(c)].component_index[0] = c;
    perComponent[static_cast<std::size_t>(c)].Se = 63;
  }
  const hostile::JpegRecipe recipe{.fullChroma = true, .arithmetic = true, .scans = perComponent};
  const Bytes allComponentsNoData = {0xFF, 0xDA, 0, 12, 3, 1, 0x00, 2, 0x00, 3, 0x00, 0, 63, 0};
  const Bytes otherLuma = hostile::ScanOf(hostile::EncodeJpeg(fixtures::BusyPicture(1024, 768), recipe), 1);
  ASSERT_FALSE(otherLuma.empty());
  const Bytes file =
      hostile::AppendScans(hostile::AppendScans(hostile::EncodeJpeg(hostile::FlatPicture(1024, 768, 0x70), recipe),
                                                allComponentsNoData, 2000),
                           otherLuma, 1);
  ASSERT_EQ(hostile::ScanStarts(file).size(), 2004u);
  Put("HG0.jpg", file);
  StartAndDrawBackgrounds();
  ExpectStarted();
  JpegDecoder cut;
  ASSERT_EQ(cut.ReadHeader(hostile::KeepScans(file, kMaxJpegScans)), 0);
  EXPECT_EQ(form_.Pics.Backgrounds[0]->Pixels().pixels, cut.Pixels().pixels);
}

// Every restart marker of a 1024 x 768 picture, one after each 16 x 16 block,
// misnumbered: 3071 warnings. The first rows keep their picture; from a little
// after the hundredth warning, in the second row of blocks, the data counts as ended.
TEST_F(HostilePictureFiles, JpegWithAFloodOfDamagedData) {
  const Bytes intact = hostile::EncodeJpeg(hostile::FlatPicture(1024, 768, 0x30), {.restartInterval = 1});
  Put("HG0.jpg", hostile::MisnumberRestarts(intact, std::size_t{1024} * 768));
  StartAndDrawBackgrounds();
  ExpectStarted();
  const PixelImage& menu = form_.Pics.Backgrounds[0]->Pixels();
  ASSERT_EQ(menu.height, 768);
  EXPECT_TRUE(AllNear(menu, 0, 16, 0x30, 2));
  EXPECT_TRUE(AllNear(menu, 96, 767, 0x80, 0));
}

}  // namespace

}  // namespace kelpen
