// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
#include "fuzz/small_game_folder.h"

#include <fstream>
#include <iterator>

#include "fuzz/fuzz_environment.h"
#include "tests/support/game_folder_fixture.h"

namespace kelpen {

namespace {

// A sheet of n frames of w x frameH; frame f is filled with base + f and has a
// white right-hand column, so that mirrored frames differ from the originals.
PixelImage Sheet(int w, int frameH, int n, Pixel base) {
  // The frames lie one below the other. Sheet(10, 5, 3, 0x00C08020) is 10 by 15, with rows 5 to 9
  // in 0x00C08021. The inner loop stops one column early, so the right-hand column keeps the
  // colour a new PixelImage starts with.
  PixelImage img(w, frameH * n);
  for (int f = 0; f < n; ++f)
    for (int y = f * frameH; y < (f + 1) * frameH; ++y)
      for (int x = 0; x < w - 1; ++x) img.Row(y)[x] = base + static_cast<Pixel>(f);
  return img;
}

PixelImage Hook() {
  PixelImage hook(8, 12);
  for (int y = 0; y < 12; ++y) hook.Row(y)[1] = 0;  // a black shank
  for (int x = 1; x < 5; ++x) hook.Row(11)[x] = 0;  // and a bend
  return hook;
}

std::vector<std::uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

// Binary mode keeps line ends from being translated. A file that cannot be opened gives an empty
// result without an error.
std::vector<std::uint8_t> FileBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// A file's place in this list is its number for Replace and Restore, and FuzzStartUp picks it by
// the first byte modulo the list's size. With these 29 entries, 0 and 29 both mean Haken.bmp and
// 28 the music.
std::vector<GameFile> MakeFiles() {
  std::vector<GameFile> files;
  auto bmp = [&](const std::string& name, const PixelImage& img) {
    files.push_back({"Grafik/" + name, true, EncodeBmp24(img)});
  };
  bmp("Haken.bmp", Hook());
  bmp("Brett.bmp", PixelImage(64, 47, 0x00203040));
  bmp("Score.bmp", PixelImage(102, 7, 0x00E0C090));
  bmp("Boje.bmp", PixelImage(8, 10, 0x00E02020));
  // The kind is added to green and the frame to blue, so no two frames share a colour: kind 1
  // starts at 0x00C08120. The big fish below put the kind in red.
  for (int k = 0; k < 5; ++k)
    bmp("Fisch" + std::to_string(k) + ".bmp", Sheet(10, 5, 3, 0x00C08020 + (static_cast<Pixel>(k) << 8)));
  for (int k = 0; k < 3; ++k)
    bmp("BigFish" + std::to_string(k) + ".bmp", Sheet(12, 4, 6, 0x00106010 + (static_cast<Pixel>(k) << 16)));
  bmp("Bretter.bmp", Sheet(30, 8, 4, 0x00D0A060));
  bmp("Boje_Ani.bmp", Sheet(56, 6, 6, 0x00405080));
  bmp("Flaggen.bmp", Sheet(25, 15, 5, 0x00102030));
  for (int a = 0; a < 2; ++a) bmp("Angler" + std::to_string(a) + ".bmp", PixelImage(10, 14, 0x00605040));
  for (int a = 0; a < 2; ++a)
    for (int p = 0; p < 3; ++p)
      bmp("Move" + std::to_string(a) + "_" + std::to_string(p) + ".bmp",
          PixelImage(24, 10, 0x00302010 + static_cast<Pixel>(p)));
  files.push_back({"Grafik/HG0.jpg", true, EncodeJpeg(PixelImage(64, 48, 0x00808080), 90)});
  files.push_back({"Grafik/HG1.jpg", true, EncodeJpeg(PixelImage(64, 48, 0x004080C0), 90)});
  files.push_back({"Grafik/HG2.jpg", true, EncodeJpeg(PixelImage(40, 30, 0x00336699), 90)});
  files.push_back({"sprachen.dat", true, Bytes(SampleLanguageFile())});
  files.push_back({"AnuDaw.ttf", true, FileBytes(GameTypefaceFile())});
  files.push_back({"Sound/Vorlando_One_0.mp3", false, {}});
  return files;
}

}  // namespace

const std::vector<GameFile>& SmallGameFiles() {
  // Built on the first call and kept for the whole process, so references and indices into it stay
  // valid.
  static const std::vector<GameFile> files = MakeFiles();
  return files;
}

std::string SampleLanguageFile() {
  static const char* const kNames[5] = {"Deutsch", "English",
                                        ("Fran\xE7"
                                         "ais"),
                                        "Espa\xF1ol", "Italiano"};
  // Some texts are split because a hex escape takes in every hex digit after it: without the
  // break, \xFC would swallow the "be" that follows.
  static const char* const kPieces[] = {"Spiel starten",
                                        ("\xC4nderung \xFC"
                                         "ber Gr\xF6\xDF"
                                         "e"),
                                        "\x93Zitat\x94 \x96 Ende",
                                        "Preis: 5 \x80",
                                        ("Ca\xF1"
                                         "a de pescar"),
                                        ("P\xEA"
                                         "che \xE0 la ligne"),
                                        "Livello",
                                        ("\xBF"
                                         "Salir?")};
  std::string s;
  for (int l = 0; l < 5; ++l) {
    s += kNames[l];
    s += "\r\n";
    for (int k = 1; k < 37; ++k) {
      s += kPieces[static_cast<std::size_t>(k + l) % std::size(kPieces)];
      s += ' ' + std::to_string(k) + "\r\n";
    }
  }
  return s;
}

// Everything already in dir is deleted first, so that nothing is left from an earlier run; pass
// only a directory meant for this.
SmallGameFolder::SmallGameFolder(std::filesystem::path dir) : dir_(std::move(dir)) {
  std::filesystem::remove_all(dir_);
  for (std::size_t i = 0; i < SmallGameFiles().size(); ++i) Restore(i);
}

void SmallGameFolder::Replace(std::size_t file, const std::uint8_t* data, std::size_t size) {
  const std::filesystem::path path = dir_ / SmallGameFiles()[file].path;
  // The subfolders are made as needed; Sound, for one, is not there until an input brings the
  // music. The index is not checked and must be below the list's size.
  std::filesystem::create_directories(path.parent_path());
  WriteBytes(path, data, size);
}

void SmallGameFolder::Restore(std::size_t file) {
  const GameFile& f = SmallGameFiles()[file];
  if (f.present) {
    Replace(file, f.bytes.data(), f.bytes.size());
  } else {
    // The file may well be missing, as it is when the constructor comes here. With the error code,
    // a failed removal does not throw, which matters because Replaced calls this from its
    // destructor.
    std::error_code ec;
    std::filesystem::remove(dir_ / f.path, ec);
  }
}

}  // namespace kelpen
