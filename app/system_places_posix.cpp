// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// Where the game folder is looked for on Linux and the other POSIX systems:
// installed, it lies in a shared data folder.
#include "app/system_places.h"

namespace kelpen {

GameFolderOrder ThisSystemsGameFolderOrder() { return {}; }

const char* ThisSystemsPlacesHelp() {
  return "Without --data the game folder is looked for in $TIRVAN_KELPEN_DATA, the\n"
         "current directory, the folder installed with the program and\n"
         "$XDG_DATA_DIRS/tirvan-kelpen. Alt+Enter or F11 switches between full screen\n"
         "and a window; F12 saves the screen as a PNG picture.\n";
}

}  // namespace kelpen
