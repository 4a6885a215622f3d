// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// Finding the game folder: the places in their order, what counts as the game
// folder, and the message that lists every place when none holds it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/data_folder.h"
#include "tests/support/game_folder_fixture.h"
#include "tests/support/scratch_folder.h"

namespace kelpen {
namespace {

namespace fs = std::filesystem;

// A folder with the two things that make a game folder (or only one of them).
std::string MakeFolder(const fs::path& at, bool texts = true, bool pictures = true) {
  fs::create_directories(at);
  if (texts) WriteFile(at / "sprachen.dat", "x");
  if (pictures) fs::create_directories(at / "Grafik");
  return at.string();
}

TEST(DataFolder, TheFirstPlaceThatHoldsTheGameIsUsedInOrder) {
  ScratchFolder root;
  const fs::path& r = root.Path();
  const std::string empty = MakeFolder(r / "empty", false, false);
  const std::string option = MakeFolder(r / "option");
  const std::string env = MakeFolder(r / "env");
  const std::string cwd = MakeFolder(r / "cwd");
  const std::string beside = MakeFolder(r / "beside");
  MakeFolder(r / "xdg2" / "tirvan-kelpen");
  const std::string xdg = (r / "xdg1").string() + ":relative/share:" + (r / "xdg2").string() + "/";

  const struct {
    DataFolderPlaces places;
    std::string want;
    std::size_t searched;
  } cases[] = {
      {{option, env, cwd, beside, xdg}, option, 1},
      {{empty, env, cwd, beside, xdg}, env, 2},
      {{"", empty, cwd, beside, xdg}, cwd, 2},
      {{"", "", empty, beside, xdg}, beside, 2},
      {{"", "", empty, empty, xdg}, (r / "xdg2" / "tirvan-kelpen").string(), 4},
      // Windows: the folder beside the program before the current one, and no
      // shared data folders after them.
      {{option, env, cwd, beside, "", true, false}, option, 1},
      {{"", "", cwd, beside, "", true, false}, beside, 1},
      {{"", "", cwd, empty, "", true, false}, cwd, 2},
  };
  for (const auto& c : cases) {
    const DataFolderSearch s = FindDataFolder(c.places);
    EXPECT_EQ(s.found, c.want);
    EXPECT_EQ(s.searched.size(), c.searched) << c.want;
    ASSERT_FALSE(s.searched.empty());
    EXPECT_EQ(s.searched.back().path, c.want);
  }
}

TEST(DataFolder, OnlyAFolderWithTheTextsAndThePicturesCounts) {
  ScratchFolder root;
  const fs::path& r = root.Path();
  EXPECT_TRUE(HoldsGameFolder(MakeFolder(r / "whole")));
  EXPECT_FALSE(HoldsGameFolder(MakeFolder(r / "no texts", false, true)));
  EXPECT_FALSE(HoldsGameFolder(MakeFolder(r / "no pictures", true, false)));
  fs::create_directories(r / "texts a folder" / "sprachen.dat");
  fs::create_directories(r / "texts a folder" / "Grafik");
  EXPECT_FALSE(HoldsGameFolder((r / "texts a folder").string()));
  MakeFolder(r / "pictures a file", true, false);
  WriteFile(r / "pictures a file" / "Grafik", "not a folder");
  EXPECT_FALSE(HoldsGameFolder((r / "pictures a file").string()));
  EXPECT_FALSE(HoldsGameFolder((r / "missing").string()));
  EXPECT_FALSE(HoldsGameFolder(""));
}

TEST(DataFolder, NothingFoundListsEveryPlaceSearched) {
  ScratchFolder root;
  const fs::path& r = root.Path();
  const DataFolderPlaces places{(r / "a").string(), (r / "b").string(), (r / "c").string(), (r / "d").string(),
                                (r / "e").string() + ":" + (r / "f").string()};
  const DataFolderSearch s = FindDataFolder(places);
  EXPECT_EQ(s.found, "");
  ASSERT_EQ(s.searched.size(), 6u);
  const std::string message = NoDataFolderMessage(s);
  for (const char* place : {"a", "b", "c", "d", "e/tirvan-kelpen", "f/tirvan-kelpen"})
    EXPECT_NE(message.find((r / place).string()), std::string::npos) << place << " missing from:\n" << message;
  EXPECT_NE(message.find("sprachen.dat"), std::string::npos);
  for (std::size_t i = 0; i < s.searched.size(); ++i)
    EXPECT_EQ(s.searched[i].named, i < 2) << "only --data and $TIRVAN_KELPEN_DATA are the player's own: " << i;

  // Windows looks in no shared data folder, not even the standard ones.
  const DataFolderSearch windows = FindDataFolder({"", "", (r / "c").string(), (r / "d").string(), "", true, false});
  ASSERT_EQ(windows.searched.size(), 2u);
  EXPECT_EQ(windows.searched[0].path, (r / "d").string());

  // Without $XDG_DATA_DIRS the standard places are searched.
  const DataFolderSearch standard = FindDataFolder({"", "", (r / "c").string(), "", ""});
  ASSERT_EQ(standard.searched.size(), 3u);
  EXPECT_EQ(standard.searched[1].path, "/usr/local/share/tirvan-kelpen");
  EXPECT_EQ(standard.searched[2].path, "/usr/share/tirvan-kelpen");
}

}  // namespace
}  // namespace kelpen
