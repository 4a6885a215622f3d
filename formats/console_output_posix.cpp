// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// The standard streams on POSIX systems and in the browser: a terminal takes
// UTF-8 as a file does, so every stream takes the bytes.
#include <cstdio>

#include "formats/console_output.h"

namespace kelpen {

namespace {

class PosixOutput final : public OutputCalls {
 public:
  bool IsConsole(OutputStream /*stream*/) override { return false; }
  void WriteConsoleText(OutputStream /*stream*/, std::u16string_view /*text*/) override {}
  void WriteBytes(OutputStream stream, std::string_view bytes) override {
    std::fwrite(bytes.data(), 1, bytes.size(), stream == OutputStream::Error ? stderr : stdout);
  }
};

}  // namespace

void WriteOutput(std::string_view text, OutputStream stream) {
  PosixOutput calls;
  WriteOutputThrough(calls, text, stream);
}

}  // namespace kelpen
