// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// Where the game folder is looked for on Windows: unzipped anywhere, the game
// has its folder beside the program, and there is no shared data folder.
#include "app/system_places.h"

namespace kelpen {

GameFolderOrder ThisSystemsGameFolderOrder() { return {.besideProgramFirst = true, .systemDataFolders = false}; }

const char* ThisSystemsPlacesHelp() {
  return "Without --data the game folder is looked for in %TIRVAN_KELPEN_DATA%, the\n"
         "folder data beside the program and the current folder. Alt+Enter or F11\n"
         "switches between full screen and a window; F12 saves the screen as a PNG\n"
         "picture in the Pictures folder.\n";
}

}  // namespace kelpen
