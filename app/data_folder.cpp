// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// Looking for the game folder.
#include "app/data_folder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "app/system_places.h"
#include "formats/utf8_paths.h"

namespace kelpen {

namespace {

constexpr const char* kFolderName = "tirvan-kelpen";
constexpr const char* kDefaultXdgDataDirs = "/usr/local/share:/usr/share";

// The error_code form answers false for a path that is missing or cannot be read, where the other
// form could throw and end the search.
bool IsDirectory(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_directory(PathOfUtf8(path), ec);
}

bool IsRegularFile(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(PathOfUtf8(path), ec);
}

// An unset variable and an empty one both come back as "", which FindDataFolder takes as no place.
std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

}  // namespace

DataFolderPlaces PlacesOfThisProcess(const std::string& option, const std::string& programFolder,
                                     const std::string& fromProgram) {
  DataFolderPlaces places;
  places.option = option;
  places.environment = Environment("TIRVAN_KELPEN_DATA");
  std::error_code ec;
  // On failure current_path gives an empty path instead of throwing.
  places.currentFolder = Utf8OfPath(std::filesystem::current_path(ec));
  if (!programFolder.empty() && !fromProgram.empty())
    places.besideProgram = Utf8OfPath((PathOfUtf8(programFolder) / PathOfUtf8(fromProgram)).lexically_normal());
  // lexically_normal can leave a separator at the end: "/opt/game" joined with "." becomes
  // "/opt/game/". It is cut off because HoldsGameFolder adds its own; a lone "/" is kept.
  while (places.besideProgram.size() > 1 && (places.besideProgram.back() == '/' || places.besideProgram.back() == '\\'))
    places.besideProgram.pop_back();
  const GameFolderOrder order = ThisSystemsGameFolderOrder();
  places.besideProgramFirst = order.besideProgramFirst;
  places.systemDataFolders = order.systemDataFolders;
  if (places.systemDataFolders) places.xdgDataDirs = Environment("XDG_DATA_DIRS");
  return places;
}

// Both entries must be there. An empty name is refused first, since it would turn into
// "/sprachen.dat" and look in the root folder.
bool HoldsGameFolder(const std::string& folder) {
  if (folder.empty()) return false;
  return IsRegularFile(folder + "/sprachen.dat") && IsDirectory(folder + "/Grafik");
}

// The order of the tryPlace calls is the order of preference, as each call does nothing once a
// place is found. A named place without the game folder does not stop the search; it stays in the
// list, marked as named.
DataFolderSearch FindDataFolder(const DataFolderPlaces& places) {
  DataFolderSearch search;
  auto tryPlace = [&](const std::string& what, const std::string& path, bool named = false) {
    if (!search.found.empty() || path.empty()) return;
    // Noted before it is tested, so the place found is the last in the list.
    search.searched.push_back({what, path, named});
    if (HoldsGameFolder(path)) search.found = path;
  };
  tryPlace("--data", places.option, true);
  tryPlace("$TIRVAN_KELPEN_DATA", places.environment, true);
  if (places.besideProgramFirst) tryPlace("beside the program", places.besideProgram);
  tryPlace("the current folder", places.currentFolder);
  if (!places.besideProgramFirst) tryPlace("installed with the program", places.besideProgram);
  if (!places.systemDataFolders) return search;
  // Only absolute entries count, as the base-directory rules say.
  const std::string dirs = places.xdgDataDirs.empty() ? kDefaultXdgDataDirs : places.xdgDataDirs;
  std::size_t start = 0;
  while (start <= dirs.size()) {
    const std::size_t colon = dirs.find(':', start);
    std::string dir = dirs.substr(start, colon == std::string::npos ? std::string::npos : colon - start);
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    // "/opt/share/:data:" tries only "/opt/share/tirvan-kelpen": "data" is relative, and the part
    // after the last colon is empty.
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
