// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
#pragma once
// How the systems differ in where the game looks for its folder, said once for
// each: the build takes system_places_posix.cpp (Linux, the other POSIX systems
// and the browser) or system_places_windows.cpp.
namespace kelpen {

struct GameFolderOrder {
  // The folder beside the program comes before the current one.
  bool besideProgramFirst = false;
  // The shared data folders ($XDG_DATA_DIRS) are looked in last.
  bool systemDataFolders = true;
};

GameFolderOrder ThisSystemsGameFolderOrder();
// The lines of --help that say where the game folder is looked for, and the
// keys of the window.
const char* ThisSystemsPlacesHelp();

}  // namespace kelpen
