// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// The substitute face where the system offers none to look for (the browser):
// the game's own typeface in the game folder, the current folder while the
// game runs.
#include "graphics/system_face.h"

namespace kelpen {

std::string SubstituteFaceFile() { return "AnuDaw.ttf"; }

}  // namespace kelpen
