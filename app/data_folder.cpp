// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// Looking for the game folder.
#include "app/data_folder.h"

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace kelpen {

namespace {

constexpr const char* kFolderName = "tirvan-kelpen";
constexpr const char* kDefaultXdgDataDirs = "/usr/local/share:/usr/share";

bool IsDirectory(const std::string& path) {
  struct stat s {};
  return ::stat(path.c_str(), &s) == 0 && S_ISDIR(s.st_mode);
}

bool IsRegularFile(const std::string& path) {
  struct stat s {};
  return ::stat(path.c_str(), &s) == 0 && S_ISREG(s.st_mode);
}

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

}  // namespace

DataFolderPlaces PlacesOfThisProcess(const std::string& option, const std::string& fromProgram) {
  DataFolderPlaces places;
  places.option = option;
  places.environment = Environment("TIRVAN_KELPEN_DATA");
  std::error_code ec;
  places.currentFolder = std::filesystem::current_path(ec).string();
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec && !fromProgram.empty())
    places.besideProgram = (program.parent_path() / fromProgram).lexically_normal().string();
  while (places.besideProgram.size() > 1 && places.besideProgram.back() == '/') places.besideProgram.pop_back();
  places.xdgDataDirs = Environment("XDG_DATA_DIRS");
  return places;
}

bool HoldsGameFolder(const std::string& folder) {
  if (folder.empty()) return false;
  return IsRegularFile(folder + "/sprachen.dat") && IsDirectory(folder + "/Grafik");
}

DataFolderSearch FindDataFolder(const DataFolderPlaces& places) {
  DataFolderSearch search;
  auto tryPlace = [&](const std::string& what, const std::string& path, bool named = false) {
    if (!search.found.empty() || path.empty()) return;
    search.searched.push_back({what, path, named});
    if (HoldsGameFolder(path)) search.found = path;
  };
  tryPlace("--data", places.option, true);
  tryPlace("$TIRVAN_KELPEN_DATA", places.environment, true);
  tryPlace("the current folder", places.currentFolder);
  tryPlace("installed with the program", places.besideProgram);
  // Only absolute entries count, as the base-directory rules say.
  const std::string dirs = places.xdgDataDirs.empty() ? kDefaultXdgDataDirs : places.xdgDataDirs;
  std::size_t start = 0;
  while (start <= dirs.size()) {
    const std::size_t colon = dirs.find(':', start);
    std::string dir = dirs.substr(start, colon == std::string::npos ? std::string::npos : colon - start);
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    if (!dir.empty() && dir.front() == '/') tryPlace("$XDG_DATA_DIRS", dir + "/" + kFolderName);
    if (colon == std::string::npos) break;
    start = colon + 1;
  }
  return search;
}

std::string NoDataFolderMessage(const DataFolderSearch& search) {
  std::string text = "The game folder (a folder with sprachen.dat and Grafik) is in none of these places:";
  for (const DataFolderSearch::Place& p : search.searched) text += "\n  " + p.path + "  (" + p.what + ")";
  return text;
}

}  // namespace kelpen
