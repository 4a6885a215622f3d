// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
#pragma once
// Every line the program writes to its standard output and standard error
// goes through WriteOutput. The text is UTF-8 (paths and file names
// included), and a file or a pipe takes it as it is; but a Windows console
// shows bytes in its own code page, "Käpt'n" as "KÃ¤pt'n", so text for a
// console goes to it as UTF-16. The build takes console_output_posix.cpp or
// console_output_windows.cpp for the system's calls; the choice and the
// conversion are here, the same on every system, so that they are tested on any.
#include <string>
#include <string_view>

namespace kelpen {

enum class OutputStream { Output, Error };

// What writing to a standard stream needs of the system.
class OutputCalls {
 public:
  virtual ~OutputCalls() = default;
  // The stream leads to a console that takes UTF-16 (on Windows: GetConsoleMode succeeds).
  virtual bool IsConsole(OutputStream stream) = 0;
  virtual void WriteConsoleText(OutputStream stream, std::u16string_view text) = 0;
  virtual void WriteBytes(OutputStream stream, std::string_view bytes) = 0;
};

// The UTF-16 of UTF-8 text; each byte that is not part of a well-formed
// character becomes U+FFFD, so that a damaged name still shows the rest.
std::u16string Utf16OfUtf8(std::string_view text);

// Writes `text` to `stream`: as UTF-16 to a console, else as its UTF-8 bytes.
void WriteOutputThrough(OutputCalls& calls, std::string_view text, OutputStream stream);

// The same through the system's own calls.
void WriteOutput(std::string_view text, OutputStream stream);

}  // namespace kelpen
