// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
#pragma once
// The application of every SDL target: it starts SDL, opens the window the
// player asked for (the desktop program's, or the browser's canvas), creates the
// form and runs its message loop. Each target defines its own TargetDesktop
// (platform/native, platform/web); a program links one.
#include <functional>
#include <memory>
#include <string>
#include <vector>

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
  // The window as the player left it: full screen or a window, and the
  // window's size.
  WindowSettings CurrentWindow() const;

 private:
  std::unique_ptr<TargetDesktop> desktop_;
};

// What the program entry needs of the system before there is a window; each
// target defines them.
// The program's arguments as UTF-8 text (on Windows from the system's own UTF-16
// command line, whatever the user's code page).
std::vector<std::string> ProgramArguments(int argc, char** argv);
// The folder that holds the program file, as UTF-8; empty where it is unknown
// or there is none (the browser).
std::string ProgramFolder();
// The command line's answer (--help, --version, a wrong option) where the player
// started the program: standard output, or standard error for a `failure`. A
// Windows program started from a console writes into that console, and one
// started without any shows the text in a message box titled `title`.
void ShowCommandLineAnswer(const std::string& text, bool failure, const std::string& title);
// Where the target keeps the settings file; empty where it has nowhere to keep
// one. The desktop program keeps it where its system keeps a user's settings;
// the browser keeps the file's text in the page's storage and hands it over in
// a file of the program's own.
std::string TargetSettingsFile();
// The settings file at `path` has been written: the browser's page keeps it.
void SettingsFileWritten(const std::string& path);
// Whether the player can take the replay of the session from where the game
// runs without naming a file (the browser's page offers it for download).
bool SessionReplayOffered();
// Where the platform gets the replay's text from when the player asks for it.
void OfferSessionReplay(const std::function<std::string()>& text);

}  // namespace kelpen
