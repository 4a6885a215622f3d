// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
#pragma once
// The face the text engine falls back on first when the game has registered
// none of the family it asks for; behind it stands the program's own copy of
// the typeface (built_in_face.h), so that text never goes missing.
#include <string>

namespace kelpen {

// The file of that face: where fontconfig is, the system's sans-serif face as
// it matches it (system_face_fontconfig.cpp); elsewhere, as in the browser,
// which has no system faces, the game's own typeface in the game folder
// (system_face_own.cpp). The build takes one of the two. Empty when the system offers none. Asked
// once; the text engine keeps the answer.
std::string SubstituteFaceFile();

}  // namespace kelpen
