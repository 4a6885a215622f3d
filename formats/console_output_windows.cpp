// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// The standard streams on Windows: a console takes UTF-16 through
// WriteConsoleW, whatever its code page; a file or a pipe takes the UTF-8 bytes.
#include <windows.h>

#include <cstdio>

#include "formats/console_output.h"

namespace kelpen {

static_assert(sizeof(wchar_t) == sizeof(char16_t));

namespace {

std::FILE* StreamOf(OutputStream stream) { return stream == OutputStream::Error ? stderr : stdout; }

HANDLE HandleOf(OutputStream stream) {
  return GetStdHandle(stream == OutputStream::Error ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE);
}

class WindowsOutput final : public OutputCalls {
 public:
  bool IsConsole(OutputStream stream) override {
    const HANDLE h = HandleOf(stream);
    DWORD mode = 0;
    return h != nullptr && h != INVALID_HANDLE_VALUE && GetConsoleMode(h, &mode) != 0;
  }
  void WriteConsoleText(OutputStream stream, std::u16string_view text) override {
    std::fflush(StreamOf(stream));  // what the C library holds goes first
    const HANDLE h = HandleOf(stream);
    while (!text.empty()) {
      const DWORD chunk = text.size() > 16384 ? 16384 : static_cast<DWORD>(text.size());
      DWORD written = 0;
      // Windows' wchar_t is UTF-16, of the same size as char16_t.
      if (WriteConsoleW(h, reinterpret_cast<const wchar_t*>(text.data()), chunk, &written, nullptr) == 0 ||
          written == 0)
        return;
      text.remove_prefix(written);
    }
  }
  void WriteBytes(OutputStream stream, std::string_view bytes) override {
    std::fwrite(bytes.data(), 1, bytes.size(), StreamOf(stream));
    std::fflush(StreamOf(stream));
  }
};

}  // namespace

void WriteOutput(std::string_view text, OutputStream stream) {
  WindowsOutput calls;
  WriteOutputThrough(calls, text, stream);
}

}  // namespace kelpen
