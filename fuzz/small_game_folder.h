// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
#pragma once
// A game folder of tiny pictures for the start-up targets: every file the game
// reads, small enough that a whole start-up takes milliseconds. One file at a
// time is replaced by a fuzz input and put back afterwards, so that the folder is
// written once per process.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace kelpen {

struct GameFile {
  std::string path;                 // relative to the game folder, as the game names it
  bool present = true;              // the music is absent unless an input brings it
  std::vector<std::uint8_t> bytes;  // what the folder holds while no input replaces it
};

// Every file the game reads, in the order an input's first byte chooses them.
// The kept start-up cases depend on this order: a new file goes at the end.
const std::vector<GameFile>& SmallGameFiles();

// A language file of 185 lines: five languages, Windows-1252 letters, quotes and
// the euro sign among them.
std::string SampleLanguageFile();

class SmallGameFolder {
 public:
  explicit SmallGameFolder(std::filesystem::path dir);
  SmallGameFolder(const SmallGameFolder&) = delete;
  SmallGameFolder& operator=(const SmallGameFolder&) = delete;

  const std::filesystem::path& Path() const { return dir_; }
  void Replace(std::size_t file, const std::uint8_t* data, std::size_t size);
  void Restore(std::size_t file);

 private:
  std::filesystem::path dir_;
};

}  // namespace kelpen
