// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
#pragma once
// One life of the game in a game folder on a headless desktop: the start-up
// (FormCreate), every screen drawn, the take-down. The rules a start-up keeps
// are checked along the way (see start_up_run.cpp).
#include <filesystem>
#include <string>

#include "app/form1.h"

namespace kelpen {

struct StartUpRun {
  std::string replacedFile;    // the file an input replaced, as the game names it
  bool everyLanguage = false;  // draw the screens in all five languages, not only the first
  // Called after a successful start, before anything is drawn.
  void (*afterStart)(TForm1& form, const void* context) = nullptr;
  const void* context = nullptr;
};

// True when the start-up went through (whether the rules held or not).
bool StartDrawAndTakeDown(const std::filesystem::path& gameFolder, const StartUpRun& run);

}  // namespace kelpen
