// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// The desktop program's system on Windows: the UTF-16 command line and names,
// the known folders, the user's display language, the console the program was
// started from, and the system's own message box.
#include <SDL_syswm.h>
#include <windows.h>
// After windows.h, which they stand on.
#include <knownfolders.h>
#include <shellapi.h>
#include <shlobj.h>
// The name is the Desktop interface's method here, not the system's function.
#undef MessageBox

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "desktop/locale_language.h"
#include "formats/console_output.h"
#include "formats/utf8_paths.h"
#include "platform/native/host_system.h"
#include "platform/native/user_folders.h"
#include "platform/sdl/application.h"

namespace kelpen {

namespace {

std::string Utf8OfWide(const wchar_t* text, int length = -1) {
  const int bytes = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
  if (bytes <= 0) return "";
  std::string utf8(static_cast<std::size_t>(bytes), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, length, utf8.data(), bytes, nullptr, nullptr);
  if (length < 0) utf8.pop_back();  // the terminating zero, counted in
  return utf8;
}

std::wstring WideOfUtf8(const std::string& text) {
  if (text.empty()) return L"";
  const int units = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  if (units <= 0) return L"";
  std::wstring wide(static_cast<std::size_t>(units), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), units);
  return wide;
}

std::string KnownFolder(REFKNOWNFOLDERID which) {
  PWSTR path = nullptr;
  std::string folder;
  if (SHGetKnownFolderPath(which, KF_FLAG_CREATE, nullptr, &path) == S_OK && path != nullptr) folder = Utf8OfWide(path);
  CoTaskMemFree(path);
  return folder;
}

// A standard handle that leads somewhere: a console, a file or a pipe.
bool Leads(DWORD which) {
  const HANDLE h = GetStdHandle(which);
  return h != nullptr && h != INVALID_HANDLE_VALUE && GetFileType(h) != FILE_TYPE_UNKNOWN;
}

UINT BoxStyle(bool error) { return MB_OK | MB_SETFOREGROUND | (error ? MB_ICONERROR : MB_ICONINFORMATION); }

}  // namespace

std::vector<std::string> ProgramArguments(int argc, char** argv) {
  int count = 0;
  LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::string> arguments;
  arguments.reserve(static_cast<std::size_t>(count > 0 ? count : (argc > 0 ? argc : 0)));
  if (wide != nullptr && count > 0) {
    for (int i = 0; i < count; ++i) arguments.push_back(Utf8OfWide(wide[i]));
  } else {
    for (int i = 0; i < argc; ++i) arguments.emplace_back(argv[i] != nullptr ? argv[i] : "");
  }
  LocalFree(wide);
  return arguments;
}

std::string ProgramFolder() {
  std::wstring name(MAX_PATH, L'\0');
  while (true) {
    const DWORD got = GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
    if (got == 0) return "";
    if (got < name.size()) {
      name.resize(got);
      break;
    }
    if (name.size() >= 32768) return "";  // longer than any path Windows has
    name.resize(name.size() * 2);
  }
  return Utf8OfPath(std::filesystem::path(name).parent_path());
}

void ShowCommandLineAnswer(const std::string& text, bool failure, const std::string& title) {
  // Output already led somewhere (a file, a pipe, a console of its own): there,
  // as UTF-16 to a console.
  if (Leads(failure ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE)) {
    WriteOutput(text, failure ? OutputStream::Error : OutputStream::Output);
    return;
  }
  // Started from a console, the answer goes into it, in UTF-16 as the console
  // takes it whatever its code page.
  if (AttachConsole(ATTACH_PARENT_PROCESS)) {
    const HANDLE console = CreateFileW(L"CONOUT$", GENERIC_WRITE, FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    if (console != INVALID_HANDLE_VALUE) {
      // The console's prompt is already out: the answer starts on a line of its own.
      const std::wstring wide = L"\r\n" + WideOfUtf8(text);
      DWORD written = 0;
      WriteConsoleW(console, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
      CloseHandle(console);
      FreeConsole();
      return;
    }
    FreeConsole();
  }
  // Double-clicked, or from a shortcut: no console to write into.
  MessageBoxW(nullptr, WideOfUtf8(text).c_str(), WideOfUtf8(title).c_str(), BoxStyle(failure));
}

std::string HostSettingsFile() {
  // The program's manifest makes the environment UTF-8.
  const char* appData = std::getenv("APPDATA");
  return WindowsSettingsPath(appData != nullptr ? appData : "");
}

std::string HostPicturesFolder() { return KnownFolder(FOLDERID_Pictures); }

std::string HostLanguage() {
  // The language of the system's own menus and boxes, as the player chose it.
  wchar_t name[LOCALE_NAME_MAX_LENGTH] = {};
  if (LCIDToLocaleName(MAKELCID(GetUserDefaultUILanguage(), SORT_DEFAULT), name, LOCALE_NAME_MAX_LENGTH, 0) == 0)
    return "";
  // "de-DE": the letters before the region.
  const std::string locale = Utf8OfWide(name);
  return LocaleLanguage(locale.c_str(), nullptr, nullptr);
}

namespace {

// The status of a program ended from its console (Ctrl+C, Ctrl+Break, the
// console closed), as the system's own ending gives it: STATUS_CONTROL_C_EXIT.
constexpr UINT kEndedFromConsole = 0xC000013A;

// While the box is open the message loop reads no quit event, into which the C
// library's and SDL's handlers turn the console's signals: the program ends at
// once instead of waiting for OK.
BOOL WINAPI EndFromConsole(DWORD /*signal*/) { ExitProcess(kEndedFromConsole); }

// Ends the program on a console's signal while it lives; the handlers before
// it (the C library's) take them again when it goes. Without a console it
// changes nothing.
class ConsoleEndsTheProgram {
 public:
  ConsoleEndsTheProgram() : added_(SetConsoleCtrlHandler(EndFromConsole, TRUE) != 0) {}
  ~ConsoleEndsTheProgram() {
    if (added_) SetConsoleCtrlHandler(EndFromConsole, FALSE);
  }
  ConsoleEndsTheProgram(const ConsoleEndsTheProgram&) = delete;
  ConsoleEndsTheProgram& operator=(const ConsoleEndsTheProgram&) = delete;

 private:
  bool added_;
};

}  // namespace

bool HostMessageBox(SDL_Window* owner, const std::string& title, const std::string& text, bool error) {
  const ConsoleEndsTheProgram whileTheBoxIsOpen;
  HWND window = nullptr;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (owner != nullptr && SDL_GetWindowWMInfo(owner, &info) == SDL_TRUE) window = info.info.win.window;
  const int answer = MessageBoxW(window, WideOfUtf8(text).c_str(), WideOfUtf8(title).c_str(),
                                 BoxStyle(error) | (window == nullptr ? MB_TASKMODAL : 0));
  if (answer != 0) return true;
  WriteOutput(title + ": the message box cannot be shown (error " + std::to_string(GetLastError()) + ")\n",
              OutputStream::Error);
  return false;
}

}  // namespace kelpen
