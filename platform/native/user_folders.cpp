// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// Where the player's files live on each system.
#include "platform/native/user_folders.h"

namespace kelpen {

// Builds paths as plain text from the values handed in, without reading the environment or
// touching the disk. Each function takes only an absolute starting folder and otherwise returns an
// empty string, which the caller must test for.
std::string PosixSettingsPath(std::string_view xdgConfigHome, std::string_view home) {
  std::string folder;
  if (xdgConfigHome.starts_with('/')) {
    folder = xdgConfigHome;
  } else if (home.starts_with('/')) {
    // A home of "/" is stripped to nothing, so the result begins "/.config" and not "//.config".
    folder = home;
    while (folder.ends_with('/')) folder.pop_back();
    folder += "/.config";
  } else {
    return {};
  }
  while (folder.ends_with('/')) folder.pop_back();
  return folder + "/tirvan-kelpen/settings.ini";
}

std::string WindowsSettingsPath(std::string_view appData) {
  const auto isSeparator = [](char c) { return c == '\\' || c == '/'; };
  // The separator is required because "C:foo" is relative to that drive's current folder.
  const bool drive = appData.size() >= 3 &&
                     ((appData[0] >= 'A' && appData[0] <= 'Z') || (appData[0] >= 'a' && appData[0] <= 'z')) &&
                     appData[1] == ':' && isSeparator(appData[2]);
  const bool share = appData.size() >= 3 && isSeparator(appData[0]) && isSeparator(appData[1]);
  if (!drive && !share) return {};
  // "C:\" shrinks to "C:" here, and the separator appended below makes it absolute again.
  std::string folder(appData);
  while (!folder.empty() && isSeparator(folder.back())) folder.pop_back();
  return folder + "\\tirvan-kelpen\\settings.ini";
}

std::string PicturesFolder(const char* xdgPicturesDir, const char* home) {
  if (xdgPicturesDir != nullptr && xdgPicturesDir[0] == '/') return xdgPicturesDir;
  if (home != nullptr && home[0] == '/') return std::string(home) + "/Pictures";
  return "";
}

}  // namespace kelpen
