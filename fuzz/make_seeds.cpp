// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// Writes the seed corpus of every fuzz target: small valid files of each form the
// game's loaders take, made here in code, and a few of the game's own files.
//   kelpen_fuzz_seeds DIR    writes DIR/<target>/<seed>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/fuzz_environment.h"
#include "fuzz/replay_target.h"
#include "fuzz/seed_files.h"
#include "fuzz/settings_target.h"
#include "fuzz/small_game_folder.h"

namespace kelpen {

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<std::uint8_t>;

void Put(const fs::path& dir, const std::string& name, const Bytes& bytes) {
  fs::create_directories(dir);
  // An existing file of the same name is overwritten, so a second run renews the seeds and a later
  // Put under one name wins.
  WriteBytes(dir / name, bytes.data(), bytes.size());
}

Bytes DataFile(const std::string& relative) {
  std::ifstream in(fs::path(KELPEN_DATA_DIR) / relative, std::ios::binary);
  // A file that cannot be opened gives an empty vector, not an exception.
  return {std::istreambuf_iterator<char>(in), {}};
}

Bytes WithSelector(std::size_t file, const Bytes& bytes) {
  // The start-up target takes its first byte as the choice of file, so index 3 with contents 42 4D
  // becomes 03 42 4D. One byte can tell only indexes up to 255 apart.
  Bytes b{static_cast<std::uint8_t>(file)};
  b.insert(b.end(), bytes.begin(), bytes.end());
  return b;
}

}  // namespace

}  // namespace kelpen

using namespace kelpen;

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s DIR\n", argv[0]);
    return 2;
  }
  PrepareFuzzEnvironment();
  const fs::path out = argv[1];
  const Bytes music = DataFile("Sound/Vorlando_One_0.mp3");

  for (const NamedSeed& s : BmpSeeds()) Put(out / "bmp", s.name, s.bytes);
  Put(out / "bmp", "game-hook.bmp", DataFile("Grafik/Haken.bmp"));
  Put(out / "bmp", "game-buoy.bmp", DataFile("Grafik/Boje.bmp"));

  for (const NamedSeed& s : JpegSeeds()) Put(out / "jpeg", s.name, s.bytes);

  const std::string sample = SampleLanguageFile();
  Put(out / "texts", "five-languages.dat", Bytes(sample.begin(), sample.end()));
  Put(out / "texts", "game-texts.dat", DataFile("sprachen.dat"));
  // This mixes a bare line feed, a doubled carriage return, a lone carriage return and the usual
  // pair, with text after 0x1A. The literal is split after \xE7 because the following "a" would
  // otherwise be read as another hex digit.
  const std::string odd =
      "Deutsch\nstill line one\r\r\nEnglish\rFran\xE7"
      "ais\r\n\x1A after the end mark";
  Put(out / "texts", "line-ends-and-end-mark.dat", Bytes(odd.begin(), odd.end()));

  const std::vector<NamedSeed> sounds = MusicSeeds(music);
  // Stopping here returns 1 with the bmp, jpeg and texts seeds already written, but nothing for
  // music or the targets after it.
  if (sounds.size() < 4) {
    std::fprintf(stderr, "%s: the game's music could not be cut into short MP3 seeds\n", argv[0]);
    return 1;
  }
  for (const NamedSeed& s : sounds) Put(out / "music", s.name, s.bytes);

  const std::vector<GameFile>& files = SmallGameFiles();
  // The index is what the selector byte carries, so the seeds hold only for the present order of
  // SmallGameFiles; after a change there they must be written again.
  for (std::size_t i = 0; i < files.size(); ++i) {
    const std::string name = fs::path(files[i].path).filename().string();
    if (files[i].present) Put(out / "startup", name, WithSelector(i, files[i].bytes));
    // An MP3 gets a short sound whether or not it is present, replacing what the line above may
    // have written under the same name.
    if (name.ends_with(".mp3")) Put(out / "startup", name, WithSelector(i, sounds.front().bytes));
    // These two variants have names of their own and so stand beside the plain seed. They are
    // picked by position, the first BMP seed and the second JPEG seed, so reordering those lists
    // changes their contents.
    if (name == "Haken.bmp") Put(out / "startup", "Haken-1bit.bmp", WithSelector(i, BmpSeeds().front().bytes));
    if (name == "HG2.jpg") Put(out / "startup", "HG2-progressive.jpg", WithSelector(i, JpegSeeds()[1].bytes));
  }
  for (const NamedReplay& seed : ReplaySeeds())
    Put(out / "replay", seed.name, Bytes(seed.text.begin(), seed.text.end()));
  for (const NamedSettingsText& seed : SettingsSeeds())
    Put(out / "settings", seed.name, Bytes(seed.text.begin(), seed.text.end()));
  return 0;
}
