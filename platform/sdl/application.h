// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
#pragma once
// The application of every SDL target: it starts SDL, opens the window the
// player asked for (the desktop program's, or the browser's canvas), creates the
// form and runs its message loop. Each target defines its own TargetDesktop
// (platform/native, platform/web); a program links one.
#include <memory>
#include <string>

#include "desktop/desktop.h"
#include "desktop/form.h"
#include "desktop/window_settings.h"

namespace kelpen {

class TargetDesktop;

class TApplication {
 public:
  TApplication();
  ~TApplication();
  // Starts SDL with the window the player asked for in `Window`.
  void Initialize();
  std::string Title;
  WindowSettings Window;
  // Creates the window and runs the form's creation handler. A platform error
  // raised there is shown in an error box; then the result is false.
  bool CreateForm(TForm& form);
  // Shows the window and runs the message loop until the program is asked to end.
  void Run(TForm& form);
  int ExitCode() const;
  Desktop& GetDesktop();

 private:
  std::unique_ptr<TargetDesktop> desktop_;
};

}  // namespace kelpen
