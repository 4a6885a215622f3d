// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// The seeds and the small game folder the fuzzers start from are what they claim
// to be: a seed the loaders refuse, or a game folder that does not start, would
// leave a fuzzer exploring nothing but the first checks.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/form1.h"
#include "assets/language_texts.h"
#include "formats/bmp_reader.h"
#include "formats/jpeg_decoder.h"
#include "formats/mp3_gapless.h"
#include "fuzz/fuzz_environment.h"
#include "fuzz/seed_files.h"
#include "fuzz/small_game_folder.h"
#include "fuzz/start_up_run.h"
#include "sound/mci_music.h"

namespace kelpen {

namespace {

std::vector<std::uint8_t> GameMusic() {
  std::ifstream in(std::filesystem::path(KELPEN_DATA_DIR) / "Sound" / "Vorlando_One_0.mp3", std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace

TEST(SeedFiles, EveryPictureSeedDecodesWhole) {
  for (const NamedSeed& seed : BmpSeeds()) {
    PixelImage out;
    ASSERT_TRUE(DecodeBmp(seed.bytes.data(), seed.bytes.size(), out)) << seed.name;
    EXPECT_GT(out.width, 3) << seed.name;
    EXPECT_GT(out.height, 2) << seed.name;
    // Every seed shows more than one colour, so that a draw that shifts or drops pixels shows.
    EXPECT_NE(std::count(out.pixels.begin(), out.pixels.end(), out.pixels[0]),
              static_cast<std::ptrdiff_t>(out.pixels.size()))
        << seed.name;
  }
  const std::vector<NamedSeed> jpegs = JpegSeeds();
  ASSERT_EQ(jpegs[1].name, "progressive.jpg");
  for (const NamedSeed& seed : jpegs) {
    JpegDecoder jpeg;
    ASSERT_EQ(jpeg.ReadHeader(seed.bytes), 0) << seed.name;
    EXPECT_FALSE(jpeg.Pixels().Empty()) << seed.name;
    EXPECT_EQ(jpeg.DecodeError(), 0) << seed.name;
  }
}

TEST(SeedFiles, TheShortMp3sPlayAndTheTaggedOneTellsItsLength) {
  const std::vector<NamedSeed> seeds = MusicSeeds(GameMusic());
  ASSERT_GE(seeds.size(), 4u);
  ASSERT_EQ(seeds[1].name, "first-frames-tagged.mp3");
  const std::string tagged(seeds[1].bytes.begin(), seeds[1].bytes.end());
  const auto info = ReadMp3GaplessInfo(tagged);
  ASSERT_TRUE(info.has_value());
  EXPECT_EQ(info->frames, 12u);
  for (std::size_t i = 0; i < 2; ++i) {
    const std::filesystem::path file = ScratchDir() / seeds[i].name;
    WriteBytes(file, seeds[i].bytes.data(), seeds[i].bytes.size());
    MciMusic music;
    music.SendString("OPEN \"" + file.string() + "\" ALIAS Musik");
    ASSERT_TRUE(music.IsOpen()) << seeds[i].name;
    ASSERT_TRUE(music.WaitUntilDecoded()) << seeds[i].name;
    // Twelve frames of 1152 samples, less what the encoder put in front and behind.
    EXPECT_GT(music.LoopFrames(), 5000u) << seeds[i].name;
    EXPECT_LE(music.LoopFrames(), 12u * 1152u) << seeds[i].name;
  }
}

TEST(SeedFiles, TheSampleLanguageFileFillsEveryLine) {
  LanguageTable texts;
  ParseLanguageFile(SampleLanguageFile(), texts);
  for (int l = 0; l < kLanguages; ++l)
    for (int k = 0; k < kLinesPerLanguage; ++k) EXPECT_FALSE(texts[l][k].empty()) << l << "/" << k;
  EXPECT_EQ(texts[2][0],
            "Fran\xE7"
            "ais");
}

TEST(SeedFiles, TheSmallGameFolderStartsAndDrawsEveryScreen) {
  SmallGameFolder folder(ScratchDir() / "seed-test-game");
  StartUpRun run;
  run.everyLanguage = true;
  EXPECT_TRUE(StartDrawAndTakeDown(folder.Path(), run));
  // A damaged picture stops it, and the folder is whole again afterwards.
  const std::vector<GameFile>& files = SmallGameFiles();
  const auto hook =
      std::find_if(files.begin(), files.end(), [](const GameFile& f) { return f.path == "Grafik/Haken.bmp"; });
  ASSERT_NE(hook, files.end());
  const std::size_t index = static_cast<std::size_t>(hook - files.begin());
  const std::uint8_t damaged[] = {'B', 'M', 1, 2, 3};
  folder.Replace(index, damaged, sizeof damaged);
  run.replacedFile = hook->path;
  EXPECT_FALSE(StartDrawAndTakeDown(folder.Path(), run));
  folder.Restore(index);
  EXPECT_TRUE(StartDrawAndTakeDown(folder.Path(), run));
}

}  // namespace kelpen
