// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// The browser's substitute face: there are no system faces, so it is the
// game's own typeface in the packed game folder, the current folder while the
// game runs.
#include "platform/system_face.h"

namespace kelpen {

std::string SubstituteFaceFile() { return "AnuDaw.ttf"; }

}  // namespace kelpen
