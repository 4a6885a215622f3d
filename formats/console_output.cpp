// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// The standard streams' text: UTF-16 for a console, UTF-8 bytes elsewhere.
#include "formats/console_output.h"

namespace kelpen {

namespace {

constexpr char16_t kReplacement = 0xFFFD;

bool Continuation(unsigned char c) { return (c & 0xC0) == 0x80; }

}  // namespace

std::u16string Utf16OfUtf8(std::string_view text) {
  std::u16string wide;
  wide.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) {
      wide.push_back(lead);
      ++i;
      continue;
    }
    // The length the lead byte announces, the least code point of that length
    // (a shorter form is not UTF-8), and the lead's own bits.
    std::size_t length = 0;
    char32_t least = 0, point = 0;
    if ((lead & 0xE0) == 0xC0) {
      length = 2, least = 0x80, point = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
      length = 3, least = 0x800, point = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
      length = 4, least = 0x10000, point = lead & 0x07;
    }
    std::size_t n = 1;
    while (length > 0 && n < length && i + n < text.size() && Continuation(static_cast<unsigned char>(text[i + n]))) {
      point = (point << 6) | (static_cast<unsigned char>(text[i + n]) & 0x3F);
      ++n;
    }
    if (length == 0 || n < length || point < least || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) {
      wide.push_back(kReplacement);  // this byte alone; the next may start a character
      ++i;
      continue;
    }
    if (point >= 0x10000) {
      point -= 0x10000;
      wide.push_back(static_cast<char16_t>(0xD800 + (point >> 10)));
      wide.push_back(static_cast<char16_t>(0xDC00 + (point & 0x3FF)));
    } else {
      wide.push_back(static_cast<char16_t>(point));
    }
    i += length;
  }
  return wide;
}

void WriteOutputThrough(OutputCalls& calls, std::string_view text, OutputStream stream) {
  if (text.empty()) return;
  if (calls.IsConsole(stream)) {
    calls.WriteConsoleText(stream, Utf16OfUtf8(text));
  } else {
    calls.WriteBytes(stream, text);
  }
}

}  // namespace kelpen
