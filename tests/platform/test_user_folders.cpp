// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// Where the desktop program keeps the player's files on each system.
#include <gtest/gtest.h>

#include "platform/native/user_folders.h"

namespace kelpen {
namespace {

// Checks the pure path functions with plain strings in place of the environment, so the rules of
// both systems can be tested on either one. A base folder counts only when it is absolute, and an
// empty result means that no place was found.
TEST(SettingsPath, IsWhereEachSystemKeepsSettings) {
  // The XDG folder comes first, then .config under the home folder. "relative/config" is passed
  // over for the home folder, and with "home/anna" relative too the result is empty. Trailing
  // slashes are dropped before joining, yet the root still gives "/tirvan-kelpen/settings.ini".
  const struct {
    const char* xdgConfigHome;
    const char* home;
    const char* expected;
  } posix[] = {
      {"/home/anna/.cfg", "/home/anna", "/home/anna/.cfg/tirvan-kelpen/settings.ini"},
      {"/home/anna/.cfg//", "/home/anna", "/home/anna/.cfg/tirvan-kelpen/settings.ini"},
      {"", "/home/anna", "/home/anna/.config/tirvan-kelpen/settings.ini"},
      {"relative/config", "/home/anna/", "/home/anna/.config/tirvan-kelpen/settings.ini"},
      {"", "/", "/.config/tirvan-kelpen/settings.ini"},
      {"/", "", "/tirvan-kelpen/settings.ini"},
      {"/home/K\xC3\xA4pt'n", "", "/home/K\xC3\xA4pt'n/tirvan-kelpen/settings.ini"},
      {"", "", ""},
      {"config", "home/anna", ""},
  };
  for (const auto& c : posix)
    EXPECT_EQ(PosixSettingsPath(c.xdgConfigHome, c.home), c.expected)
        << "'" << c.xdgConfigHome << "', '" << c.home << "'";
  // A drive with a slash of either kind, or a network share, counts as absolute. "C:relative" does
  // not, since it depends on the drive's current folder. A trailing backslash is not doubled.
  const struct {
    const char* appData;
    const char* expected;
  } windows[] = {
      {"C:\\Users\\Anna\\AppData\\Roaming", "C:\\Users\\Anna\\AppData\\Roaming\\tirvan-kelpen\\settings.ini"},
      {"d:/profiles/anna\\", "d:/profiles/anna\\tirvan-kelpen\\settings.ini"},
      {"C:\\", "C:\\tirvan-kelpen\\settings.ini"},
      {"\\\\server\\profiles\\anna", "\\\\server\\profiles\\anna\\tirvan-kelpen\\settings.ini"},
      {"C:\\Users\\J\xC3\xBCrgen\\AppData\\Roaming",
       "C:\\Users\\J\xC3\xBCrgen\\AppData\\Roaming\\tirvan-kelpen\\settings.ini"},
      {"", ""},
      {"AppData\\Roaming", ""},
      {"C:relative", ""},
  };
  for (const auto& c : windows) EXPECT_EQ(WindowsSettingsPath(c.appData), c.expected) << "'" << c.appData << "'";
}

// Null stands for an unset value here. A relative folder is treated like a missing one, and
// without a home folder the result is empty.
TEST(PicturesFolder, IsTheFreedesktopFolderOrTheHomeFoldersPictures) {
  EXPECT_EQ(PicturesFolder("/data/pictures", "/home/ann"), "/data/pictures");
  EXPECT_EQ(PicturesFolder(nullptr, "/home/ann"), "/home/ann/Pictures");
  EXPECT_EQ(PicturesFolder("relative", "/home/ann"), "/home/ann/Pictures");
  EXPECT_EQ(PicturesFolder(nullptr, nullptr), "");
}

}  // namespace
}  // namespace kelpen
