// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// The substitute face on Windows: a plain sans-serif face of the system's fonts
// folder, the first of those every Windows since XP has; where none is there
// (a trimmed system, Wine), the game's own typeface in the game folder.
#include <windows.h>
// After windows.h, which they stand on.
#include <knownfolders.h>
#include <shlobj.h>

#include <filesystem>
#include <system_error>

#include "formats/utf8_paths.h"
#include "graphics/system_face.h"

namespace kelpen {

std::string SubstituteFaceFile() {
  PWSTR fonts = nullptr;
  std::filesystem::path folder;
  if (SHGetKnownFolderPath(FOLDERID_Fonts, 0, nullptr, &fonts) == S_OK && fonts != nullptr) folder = fonts;
  CoTaskMemFree(fonts);
  if (!folder.empty()) {
    for (const wchar_t* name : {L"segoeui.ttf", L"arial.ttf", L"tahoma.ttf", L"verdana.ttf"}) {
      std::error_code ec;
      if (std::filesystem::is_regular_file(folder / name, ec)) return Utf8OfPath(folder / name);
    }
  }
  return "AnuDaw.ttf";
}

}  // namespace kelpen
