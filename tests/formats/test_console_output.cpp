// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// The standard streams' text: UTF-16 for a console, UTF-8 bytes for a file or
// a pipe, through calls that stand for the system's.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "formats/console_output.h"

namespace kelpen {
namespace {

enum class Leads { Console, File, Pipe };

// Streams that lead where a case says, and keep what each was given.
class FakeStreams final : public OutputCalls {
 public:
  std::map<OutputStream, Leads> leads;
  std::map<OutputStream, std::u16string> console;
  std::map<OutputStream, std::string> bytes;

  // at() throws std::out_of_range for a stream without an entry, so leads must be filled before a
  // stream is asked about.
  bool IsConsole(OutputStream stream) override { return leads.at(stream) == Leads::Console; }
  // The first write creates the entry and later ones append, so the checks hold whether the text
  // comes in one piece or several.
  void WriteConsoleText(OutputStream stream, std::u16string_view text) override { console[stream] += text; }
  void WriteBytes(OutputStream stream, std::string_view text) override { bytes[stream] += text; }
};

TEST(ConsoleOutput, ConsoleTakesUtf16FileAndPipeTakeUtf8) {
  const std::string line = "tirvan-kelpen: C:\\Spiele\\K\xC3\xA4pt'n \xF0\x9F\x90\x9F\\bilder.dat\n";
  // U+1F41F lies beyond 16 bits and is held here as the pair D83D DC1F, so the comparison covers
  // surrogates too.
  const std::u16string wide = u"tirvan-kelpen: C:\\Spiele\\K\u00E4pt'n \U0001F41F\\bilder.dat\n";
  const struct {
    const char* name = "";
    OutputStream stream = OutputStream::Output;
    Leads output = Leads::File, error = Leads::File;
  } cases[] = {
      {"error to a console", OutputStream::Error, Leads::File, Leads::Console},
      {"output to a console", OutputStream::Output, Leads::Console, Leads::Pipe},
      {"error to a file", OutputStream::Error, Leads::Console, Leads::File},
      {"output to a pipe", OutputStream::Output, Leads::Pipe, Leads::Console},
      {"output to a file", OutputStream::Output, Leads::File, Leads::File},
  };
  for (const auto& c : cases) {
    FakeStreams streams;
    streams.leads = {{OutputStream::Output, c.output}, {OutputStream::Error, c.error}};
    WriteOutputThrough(streams, line, c.stream);
    const OutputStream other = c.stream == OutputStream::Error ? OutputStream::Output : OutputStream::Error;
    const bool toConsole = (c.stream == OutputStream::Error ? c.error : c.output) == Leads::Console;
    EXPECT_EQ(streams.console[c.stream], toConsole ? wide : u"") << c.name;
    EXPECT_EQ(streams.bytes[c.stream], toConsole ? "" : line) << c.name;
    // Text sent to the wrong stream, or to both, shows up here.
    EXPECT_TRUE(streams.console[other].empty() && streams.bytes[other].empty()) << c.name << ": the other stream";
  }
}

// Malformed input costs one U+FFFD per rejected byte, not per sequence: E2 82 before z gives two,
// and z survives.
TEST(ConsoleOutput, Utf16OfUtf8) {
  const struct {
    const char* name = "";
    std::string utf8;
    std::u16string want;
  } cases[] = {
      {"ASCII", "--window=WxH\n", u"--window=WxH\n"},
      {"two bytes", "K\xC3\xA4pt'n", u"K\u00E4pt'n"},
      {"three bytes", "\xE2\x82\xAC 5", u"\u20AC 5"},
      {"four bytes: a surrogate pair", "\xF0\x9F\x90\x9F", u"\U0001F41F"},
      {"the last code point", "\xF4\x8F\xBF\xBF", u"\U0010FFFF"},
      {"a lone continuation byte", "a\x80z", u"a\uFFFDz"},
      {"a character cut short", "a\xC3", u"a\uFFFD"},
      {"cut short before ASCII", "\xE2\x82z", u"\uFFFD\uFFFDz"},
      {"an overlong form", "\xC0\xAF", u"\uFFFD\uFFFD"},
      {"a surrogate in UTF-8", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
      {"a byte no UTF-8 starts with", "\xFF!", u"\uFFFD!"},
  };
  for (const auto& c : cases) EXPECT_EQ(Utf16OfUtf8(c.utf8), c.want) << c.name;
}

}  // namespace
}  // namespace kelpen
