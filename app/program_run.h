// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
#pragma once
// What one run of the program does, from its command line to its exit status:
// answer --help, --version or a wrong option; find the game folder; check a
// replay without a window (--verify); or open the window and play, record
// (--record) or replay (--replay, --timedemo) a session; and keep the settings
// the player changed. The program entry hands it the target it runs on.
#include <functional>
#include <string>
#include <vector>

#include "desktop/desktop.h"
#include "desktop/form.h"
#include "desktop/window_settings.h"

namespace kelpen {

// What a run needs of the target: where its answers and files go, and its
// window with the message loop. The desktop program's and the browser's are
// in app/main.cpp over TApplication; the tests' stands on the headless desktop.
class ProgramHost {
 public:
  virtual ~ProgramHost() = default;
  // The command line's answer (--help, --version, a wrong option, a replay's
  // report) where the player started the program; a `failure` as an error.
  virtual void ShowAnswer(const std::string& text, bool failure) = 0;
  // Where the target keeps the settings file; empty: nowhere.
  virtual std::string SettingsFile() = 0;
  // The settings file has been written (the browser's page keeps its text).
  virtual void SettingsFileWritten(const std::string& path) = 0;
  // Whether the player can take the session's replay without naming a file,
  // and where the target gets its text when the player asks for it.
  virtual bool SessionReplayOffered() const = 0;
  virtual void OfferSessionReplay(const std::function<std::string()>& text) = 0;
  // Starts the display with the window the player asked for; the desktop of the
  // window, which outlives the form.
  virtual Desktop& Start(const WindowSettings& window, const std::string& title) = 0;
  // Creates the window and runs the form's creation handler; false when either
  // failed (the player has been told).
  virtual bool CreateForm(TForm& form) = 0;
  // Runs the message loop until the program is asked to end.
  virtual void Run(TForm& form) = 0;
  virtual int ExitCode() const = 0;
  // The window as the player left it.
  virtual WindowSettings CurrentWindow() const = 0;
};

struct ProgramStart {
  std::vector<std::string> arguments;  // UTF-8, the program's name first
  std::string programFolder;           // the folder of the program file; empty: unknown
  std::string dataFromProgram;         // where the installed game folder lies, from programFolder
};

// The run's exit status. Makes the game folder the current directory.
int RunProgram(const ProgramStart& start, ProgramHost& host);

}  // namespace kelpen
