// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// TIRVAN Kelpen: the program entry. What a run does is RunProgram's
// (app/program_run.h); here it is handed the target's application.
#include <exception>
#include <functional>
#include <string>

#include "app/program_run.h"
#include "formats/console_output.h"
#include "platform/sdl/application.h"

namespace kelpen {
namespace {

// The target's application and its system calls, as a run asks for them.
class TargetHost : public ProgramHost {
 public:
  void ShowAnswer(const std::string& text, bool failure) override {
    ShowCommandLineAnswer(text, failure, "TIRVAN Kelpen");
  }
  std::string SettingsFile() override { return TargetSettingsFile(); }
  void SettingsFileWritten(const std::string& path) override { kelpen::SettingsFileWritten(path); }
  bool SessionReplayOffered() const override { return kelpen::SessionReplayOffered(); }
  void OfferSessionReplay(const std::function<std::string()>& text) override { kelpen::OfferSessionReplay(text); }
  Desktop& Start(const WindowSettings& window, const std::string& title) override {
    application_.Window = window;
    application_.Initialize();
    application_.Title = title;
    return application_.GetDesktop();
  }
  bool CreateForm(TForm& form) override { return application_.CreateForm(form); }
  void Run(TForm& form) override { application_.Run(form); }
  int ExitCode() const override { return application_.ExitCode(); }
  WindowSettings CurrentWindow() const override { return application_.CurrentWindow(); }

 private:
  TApplication application_;
};

}  // namespace
}  // namespace kelpen

// What no handler caught (running out of memory while setting up, say) ends the
// program with a line and status 1 rather than an abort.
int main(int argc, char** argv) {
  try {
    kelpen::TargetHost host;
    return kelpen::RunProgram({kelpen::ProgramArguments(argc, argv), kelpen::ProgramFolder(), KELPEN_DATA_FROM_PROGRAM},
                              host);
  } catch (const std::exception& e) {
    // In pieces: the error may be that memory ran out.
    kelpen::WriteOutput("tirvan-kelpen: ", kelpen::OutputStream::Error);
    kelpen::WriteOutput(e.what(), kelpen::OutputStream::Error);
    kelpen::WriteOutput("\n", kelpen::OutputStream::Error);
  } catch (...) {
    kelpen::WriteOutput("tirvan-kelpen: an unexpected error\n", kelpen::OutputStream::Error);
  }
  return 1;
}
