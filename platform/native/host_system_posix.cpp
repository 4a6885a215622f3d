// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// The desktop program's system on Linux and the other POSIX systems: the
// freedesktop.org folders and variables, and SDL's own message box.
#include <signal.h>

#include <array>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "desktop/locale_language.h"
#include "formats/console_output.h"
#include "formats/utf8_paths.h"
#include "platform/native/host_system.h"
#include "platform/native/user_folders.h"
#include "platform/sdl/application.h"

namespace kelpen {

std::vector<std::string> ProgramArguments(int argc, char** argv) {
  std::vector<std::string> arguments;
  arguments.reserve(argc > 0 ? static_cast<std::size_t>(argc) : 0);
  for (int i = 0; i < argc; ++i) arguments.emplace_back(argv[i] != nullptr ? argv[i] : "");
  return arguments;
}

std::string ProgramFolder() {
  std::error_code ec;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? "" : Utf8OfPath(program.parent_path());
}

void ShowCommandLineAnswer(const std::string& text, bool failure, const std::string& /*title*/) {
  WriteOutput(text, failure ? OutputStream::Error : OutputStream::Output);
}

std::string HostSettingsFile() {
  const auto variable = [](const char* name) {
    const char* value = std::getenv(name);
    return std::string_view(value != nullptr ? value : "");
  };
  return PosixSettingsPath(variable("XDG_CONFIG_HOME"), variable("HOME"));
}

std::string HostPicturesFolder() { return PicturesFolder(std::getenv("XDG_PICTURES_DIR"), std::getenv("HOME")); }

std::string HostLanguage() {
  return LocaleLanguage(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
}

namespace {

// SDL turns SIGTERM and SIGINT into a quit event, which the message loop reads;
// but the box runs a loop of its own that reads none, and the program would
// wait for OK whatever the desktop or the player at the terminal asked. While a
// box is open a signal ends the program at once, with the status that signal
// gives: the default action, taken again (both calls are async-signal-safe).
extern "C" void EndBySignal(int signalNumber) {
  signal(signalNumber, SIG_DFL);
  raise(signalNumber);
}

// Ends the program on SIGTERM and SIGINT while it lives, and gives back
// whatever handled them before (SDL's) when it goes. A signal the program was
// started ignoring (nohup, a job in the background) stays ignored.
class SignalsEndTheProgram {
 public:
  SignalsEndTheProgram() {
    struct sigaction ending {};
    ending.sa_handler = EndBySignal;
    sigemptyset(&ending.sa_mask);
    for (std::size_t i = 0; i < kSignals.size(); ++i) {
      set_[i] = sigaction(kSignals[i], nullptr, &before_[i]) == 0 && before_[i].sa_handler != SIG_IGN &&
                sigaction(kSignals[i], &ending, nullptr) == 0;
    }
  }
  ~SignalsEndTheProgram() {
    for (std::size_t i = 0; i < kSignals.size(); ++i)
      if (set_[i]) sigaction(kSignals[i], &before_[i], nullptr);
  }
  SignalsEndTheProgram(const SignalsEndTheProgram&) = delete;
  SignalsEndTheProgram& operator=(const SignalsEndTheProgram&) = delete;

 private:
  static constexpr std::array<int, 2> kSignals{SIGTERM, SIGINT};
  std::array<struct sigaction, 2> before_{};
  std::array<bool, 2> set_{};
};

}  // namespace

bool HostMessageBox(SDL_Window* owner, const std::string& title, const std::string& text, bool error) {
  // Without a display SDL would try one anyway and may wait on it.
  if (!SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY")) return false;
  const Uint32 flags = error ? SDL_MESSAGEBOX_ERROR : SDL_MESSAGEBOX_INFORMATION;
  const SignalsEndTheProgram whileTheBoxIsOpen;
  if (SDL_ShowSimpleMessageBox(flags, title.c_str(), text.c_str(), owner) == 0) return true;
  WriteOutput(title + ": the message box cannot be shown: " + SDL_GetError() + "\n", OutputStream::Error);
  return false;
}

}  // namespace kelpen
