// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
#pragma once
// Where the game folder is: the first of the places below that holds the
// language file "sprachen.dat" and the picture folder "Grafik".
#include <string>
#include <vector>

namespace kelpen {

struct DataFolderPlaces {
  std::string option;         // --data
  std::string environment;    // $TIRVAN_KELPEN_DATA
  std::string currentFolder;  // the folder the program was started in
  std::string besideProgram;  // the folder installed with the program
  std::string xdgDataDirs;    // $XDG_DATA_DIRS; empty: /usr/local/share:/usr/share
  // Each system's order (app/system_places.h).
  bool besideProgramFirst = false;
  bool systemDataFolders = true;
};

struct DataFolderSearch {
  std::string found;  // empty when no place holds the game folder
  struct Place {
    std::string what;  // where the place comes from
    std::string path;
    bool named = false;  // the player named it (--data or $TIRVAN_KELPEN_DATA)
  };
  std::vector<Place> searched;  // in order, up to and including the one found
};

// The places of this process: its environment, its current folder, and the
// game folder installed at `fromProgram` (relative to `programFolder`, the
// folder of the program file; no such place when either is empty).
DataFolderPlaces PlacesOfThisProcess(const std::string& option, const std::string& programFolder,
                                     const std::string& fromProgram);

bool HoldsGameFolder(const std::string& folder);
DataFolderSearch FindDataFolder(const DataFolderPlaces& places);
// The message for a search that found nothing: every place, one per line.
std::string NoDataFolderMessage(const DataFolderSearch& search);

}  // namespace kelpen
