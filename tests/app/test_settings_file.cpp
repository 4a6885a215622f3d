// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// The settings file: what is read from good and damaged text, what is written
// and read back, and that a file on the disk is never lost to damage or to a
// save that cannot be made.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "app/settings_file.h"
#include "tests/support/file_text.h"
#include "tests/support/scratch_folder.h"

namespace kelpen {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// Puts each warning on its own indented line for a failure message. An empty list gives an empty
// string, so it can be appended without a test first.
std::string Joined(const std::vector<std::string>& lines) {
  std::string all;
  for (const std::string& line : lines) all += "  " + line + "\n";
  return all;
}

// Writes the bytes as they are, since binary mode leaves line ends and control characters alone,
// and replaces whatever the file held. The folder must exist already: the stream makes none, and a
// failed open goes unreported. The file is closed on return, so a loader called next sees the
// whole text.
void Write(const fs::path& file, const std::string& text) {
  std::ofstream out(file, std::ios::binary);
  out << text;
}

// Asks for the effective user, the one permission checks go by. The tests that take permissions
// away use this to leave out what root would be allowed to do anyway.
bool RunAsRoot() { return geteuid() == 0; }

// Every setting away from its default, and two lines the game does not know.
Settings Changed() {
  // Several tests share these values, and two of them spell them out as text. A change here must
  // be made in the "every setting" case and in the exact text of IsWrittenInTheFormItIsRead too.
  Settings s;
  s.window.mode = WindowMode::Window;
  s.window.windowWidth = 1600;
  s.window.windowHeight = 900;
  s.window.scale = FrameScale::Integer;
  s.window.display = 2;
  s.window.pauseWhenInactive = true;
  s.musicVolume = 35;
  s.musicMuted = true;
  s.language = "fr";
  // The second value holds both an equals sign and a hash. It survives only if a line is split at
  // its first '=' and a '#' after the name does not start a comment.
  s.others = {{"joystick-dead-zone", "12"}, {"note", "a = b # not a comment"}};
  return s;
}

// Each case reads one text and compares the whole result with the defaults plus the case's own
// changes, so a setting the case does not name must have stayed at its default. The warnings must
// match in number and order.
TEST(SettingsText, IsReadWithEveryKindOfDamageLeftOut) {
  const struct {
    const char* name;
    // A std::string rather than a plain pointer, because some texts hold NUL bytes. Those literals
    // carry the s suffix, which keeps their full length; without it the text would end at the
    // first NUL.
    std::string text;
    std::function<void(Settings&)> expect;  // the changes from the defaults
    std::vector<std::string> warnings;      // a part of each warning, in order
  } cases[] = {
      {"empty", "", [](Settings&) {}, {}},
      {"every setting",
       "# TIRVAN Kelpen settings\nwindow = window\nwindow-size = 1600x900\nscale = integer\ndisplay = 2\n"
       "pause-when-inactive = yes\nmusic-volume = 35\nmute = yes\nlanguage = fr\n",
       [](Settings& s) {
         // The text of this case holds only the settings the game knows, so the two extra lines
         // that Changed() brings along have to go.
         s = Changed();
         s.others.clear();
       },
       {}},
      {"byte order mark, Windows line ends, blanks, tabs, other spellings, no last line end",
       "\xEF\xBB\xBF# written by hand\r\n\r\n   \t# indented comment\r\n  scale\t=  aspect  \r\n"
       "window-size=640X480\r\npause-when-inactive = on\r\nmute = false\r\nmusic-volume = 007",
       [](Settings& s) {
         s.window.scale = FrameScale::Aspect;
         s.window.windowWidth = 640;
         s.window.windowHeight = 480;
         s.window.pauseWhenInactive = true;
         // Leading zeros do not make the number octal or wrong: "007" is 7. The line also has no
         // line end and still counts.
         s.musicVolume = 7;
       },
       {}},
      {"no language chosen", "language =\n", [](Settings&) {}, {}},
      {"names the game does not know are kept in their order",
       "zeta = 1\nscale = aspect\nnew.thing_2 =   x = y  \nzeta = 2\nempty =\n",
       [](Settings& s) {
         s.window.scale = FrameScale::Aspect;
         // Unknown names may repeat, unlike known ones: both zeta lines stay, in file order.
         // Blanks around a value are cut but those inside stay, so "  x = y  " becomes "x = y",
         // and an empty value is kept as one.
         s.others = {{"zeta", "1"}, {"new.thing_2", "x = y"}, {"zeta", "2"}, {"empty", ""}};
       },
       {}},
      {"lines that are no setting, the lines after them still read",
       "window fullscreen\n= 5\nmy setting = 1\nSCALE = aspect\nmute = yes\n",
       [](Settings& s) {
         s.musicMuted = true;
         // Names are compared with their case, so SCALE is an unknown name to be kept and leaves
         // the real scale at its default.
         s.others = {{"SCALE", "aspect"}};
       },
       {"line 1: no '='", "line 2: no name", "line 3: 'my setting' is no setting's name"}},
      {"values out of range or of the wrong form",
       "window = windowed\nwindow-size = 0x600\nwindow-size = 800x\nwindow-size = 16385x768\nscale = big\n"
       "display = 64\ndisplay = -1\npause-when-inactive = maybe\nmusic-volume = 101\nmusic-volume = +5\n",
       [](Settings&) {},
       {"line 1: window wants fullscreen or window, not 'windowed'", "line 2: window-size wants", "line 3: window-size",
        "line 4: window-size", "line 5: scale wants stretch, aspect or integer, not 'big'", "line 6: display wants",
        "line 7: display", "line 8: pause-when-inactive wants yes or no", "line 9: music-volume wants",
        "line 10: music-volume"}},
      {"values out of range, and the ones after them",
       "music-volume = 99999999999999999999\nmute = 2\nlanguage = nl\nlanguage = DE\nlanguage = de\n",
       [](Settings& s) { s.language = "de"; },
       {"line 1: music-volume", "line 2: mute", "line 3: language wants one of de, en, fr, es, it",
        "line 4: language"}},
      {"a setting given twice: the first counts",
       "scale = aspect\nmute = no\nscale = integer\n",
       [](Settings& s) { s.window.scale = FrameScale::Aspect; },
       {"line 3: scale was set on line 1 already"}},
      {"a wrong value does not count as given",
       "scale = huge\nscale = integer\n",
       [](Settings& s) { s.window.scale = FrameScale::Integer; },
       {"line 1: scale wants"}},
      {"NUL and other control characters",
       "mute = yes\0\nscale = aspect\ndisplay = 1\x1b[2J\n"s,
       [](Settings& s) { s.window.scale = FrameScale::Aspect; },
       {"line 1: holds control characters", "line 3: holds control characters"}},
      {"bytes that are not UTF-8: a cut character, an overlong slash, a surrogate, a Latin-1 letter",
       "language = d\xC3\nnote = \xC0\xAF\nnote = \xED\xA0\x80\nnote = Fran\xE7ois\nnote = K\xC3\xA4pt'n "
       "\xF0\x9F\x90\x9F\n",
       [](Settings& s) {
         // Only the fifth line is well formed, so it alone is kept, byte for byte, with its
         // two-byte and four-byte characters. The three bad note lines before it leave nothing
         // behind.
         s.others = {{"note", "K\xC3\xA4pt'n \xF0\x9F\x90\x9F"}};
       },
       {"line 1: not UTF-8", "line 2: not UTF-8", "line 3: not UTF-8", "line 4: not UTF-8"}},
      {"an over-long line",
       "scale = aspect\nnote = " + std::string(2000, 'x') + "\nmute = yes\n",
       [](Settings& s) {
         // The middle line is 2007 bytes long and is dropped as a whole. Its tail must not be
         // taken for a line of its own, which would add a warning and shift the numbering.
         s.window.scale = FrameScale::Aspect;
         s.musicMuted = true;
       },
       {"line 2: longer than 1024 bytes"}},
      {"a long wrong value is quoted in part",
       "scale = " + std::string(500, 'q') + "\n",
       [](Settings&) {},
       {"'" + std::string(40, 'q') + "...'"}},
      {"more lines the game does not know than it keeps",
       [] {
         std::string text;
         // Makes other0 to other33, two more than are kept.
         for (int i = 0; i < 34; ++i) text += "other" + std::to_string(i) + " = " + std::to_string(i) + "\n";
         return text;
       }(),
       [](Settings& s) {
         for (int i = 0; i < 32; ++i) s.others.push_back({"other" + std::to_string(i), std::to_string(i)});
       },
       {"line 33: more than 32 settings the game does not know", "line 34: more than 32"}},
      {"a file of garbage gives ten warnings and a count",
       [] {
         std::string text;
         // Of 25 bad lines the first ten are named one by one, and an eleventh warning counts the
         // other 15. The list therefore stays short however bad the file is.
         for (int i = 0; i < 25; ++i) text += "garbage\n";
         return text;
       }(),
       [](Settings&) {},
       {"line 1:", "line 2:", "line 3:", "line 4:", "line 5:", "line 6:", "line 7:", "line 8:", "line 9:", "line 10:",
        "and 15 more lines left out"}},
      {"a text over 64 kB is not read at all",
       "scale = aspect\n" + std::string(kMaxSettingsBytes, '#'),
       [](Settings&) {},
       {"larger than 64 kB"}},
      {"a picture's bytes",
       "\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\x04\0"s,
       [](Settings&) {},
       {"line 1: not UTF-8", "line 2: holds control characters", "line 3: holds control characters"}},
  };
  for (const auto& c : cases) {
    const SettingsReadResult read = ReadSettingsText(c.text);
    Settings expected;
    // Starts from fresh defaults in each case, so no case can see what an earlier one changed.
    c.expect(expected);
    EXPECT_TRUE(SameSettings(read.settings, expected)) << c.name << "\nread back as:\n" << SettingsText(read.settings);
    // Must be an ASSERT: the loop below indexes both lists by the expected count and would run
    // past the end of a shorter one.
    ASSERT_EQ(read.warnings.size(), c.warnings.size()) << c.name << "\n" << Joined(read.warnings);
    for (std::size_t i = 0; i < c.warnings.size(); ++i) {
      // Looks for a part of the warning only, so the rest of its wording may change without
      // breaking the test.
      EXPECT_NE(read.warnings[i].find(c.warnings[i]), std::string::npos)
          << c.name << ": warning " << i << " is '" << read.warnings[i] << "', not about '" << c.warnings[i] << "'";
      // Warnings can quote the file's own text, so this also checks that no line end gets into
      // them with the quote.
      EXPECT_EQ(read.warnings[i].find('\n'), std::string::npos) << c.name << ": one line each";
    }
  }
}

TEST(SettingsText, IsWrittenInTheFormItIsRead) {
  // Pins the full text: two comment lines, the known settings in a fixed order, then the unknown
  // ones in theirs. Switches are written as yes or no, whatever other spelling the reader takes.
  EXPECT_EQ(SettingsText(Changed()),
            "# TIRVAN Kelpen settings\n"
            "# The game writes this file again when a setting changes; lines it does not know are kept.\n"
            "window = window\n"
            "window-size = 1600x900\n"
            "scale = integer\n"
            "display = 2\n"
            "pause-when-inactive = yes\n"
            "music-volume = 35\n"
            "mute = yes\n"
            "language = fr\n"
            "joystick-dead-zone = 12\n"
            "note = a = b # not a comment\n");
  const std::string defaults = SettingsText(Settings{});
  EXPECT_EQ(defaults.find("language"), std::string::npos) << "no language chosen: no line";
  // The line ends on both sides make this match a whole line, so neither a longer name nor a
  // longer value could pass for it.
  EXPECT_NE(defaults.find("\nwindow = fullscreen\n"), std::string::npos) << defaults;
  EXPECT_NE(defaults.find("\nmusic-volume = 100\n"), std::string::npos) << defaults;
}

TEST(SettingsText, WrittenTextReadsBackTheSame) {
  Settings aspect;
  aspect.window.scale = FrameScale::Aspect;
  // The name, '=' and 1019 characters make exactly 1024 bytes, the longest line the reader takes.
  // The usual " = " would make it 1026, so the writer has to leave the blanks out here or the line
  // would be lost on the next read.
  aspect.others = {{"x", ""}, {"long", std::string(1019, 'v')}};  // read from "long=vvv...", no room for blanks
  for (const Settings& settings : {Settings{}, Changed(), aspect}) {
    const std::string text = SettingsText(settings);
    const SettingsReadResult read = ReadSettingsText(text);
    EXPECT_TRUE(read.warnings.empty()) << text << Joined(read.warnings);
    EXPECT_TRUE(SameSettings(read.settings, settings)) << text;
    // Writing what was read gives the same text again, so repeated loading and saving does not
    // slowly change the file.
    EXPECT_EQ(SettingsText(read.settings), text);
  }
  // A file written by hand, damage and all, becomes a clean file that holds
  // what could be read of it.
  const std::string byHand = "\xEF\xBB\xBF  mute=1\r\nfuture = on\nscale = wide\nlanguage = it # Italiano\n";
  const SettingsReadResult first = ReadSettingsText(byHand);
  const std::string written = SettingsText(first.settings);
  const SettingsReadResult second = ReadSettingsText(written);
  // The wrong scale in the first text must not be carried into the written one, or each later
  // start would warn about it again.
  EXPECT_TRUE(second.warnings.empty()) << written << Joined(second.warnings);
  EXPECT_TRUE(SameSettings(first.settings, second.settings)) << written;
  EXPECT_TRUE(second.settings.musicMuted);
  ASSERT_EQ(second.settings.others.size(), 1u);
  EXPECT_EQ(second.settings.others[0], (OtherSetting{"future", "on"}));
}

// Settings in memory can hold values the reader would refuse. This checks that the writer brings
// them into range or leaves them out, so that its own output always reads back without a warning
// here.
TEST(SettingsText, WhatTheFileCannotHoldIsNotWritten) {
  Settings s;
  // Numbers out of range go to the nearest limit: 250 becomes 100, -3 becomes 0, a width of 0
  // becomes 1 and a height of 100000 becomes 16384. A language has no nearest value, so an unknown
  // one is left out.
  s.musicVolume = 250;
  s.window.display = -3;
  s.window.windowWidth = 0;
  s.window.windowHeight = 100000;
  s.language = "klingon";
  // Only the last entry can be written. The others would add a line of their own, pass for a known
  // setting, have a blank in the name, hold a NUL, or lose their outer blanks on reading and so
  // come back changed.
  s.others = {{"sneaky", "1\nscale = integer"}, {"scale", "aspect"},    {"bad name", "1"},
              {"nul", std::string("a\0b", 3)},  {"blanks", " padded "}, {"kept", "yes"}};
  const std::string text = SettingsText(s);
  const SettingsReadResult read = ReadSettingsText(text);
  // If the scale smuggled in by an unknown entry were written, it would show either as a warning
  // about a second scale or as a changed value below.
  EXPECT_TRUE(read.warnings.empty()) << text << Joined(read.warnings);
  EXPECT_EQ(read.settings.musicVolume, 100);
  EXPECT_EQ(read.settings.window.display, 0);
  EXPECT_EQ(read.settings.window.windowWidth, 1);
  EXPECT_EQ(read.settings.window.windowHeight, 16384);
  EXPECT_EQ(read.settings.window.scale, FrameScale::Stretch) << "no line of a kept value becomes a setting";
  EXPECT_EQ(read.settings.language, "");
  ASSERT_EQ(read.settings.others.size(), 1u) << text;
  EXPECT_EQ(read.settings.others[0].name, "kept");
}

TEST(SettingsFile, LoadsWhatIsThereAndSaysWhatIsNot) {
  const ScratchFolder scratch;
  const fs::path& dir = scratch.Path();
  Write(dir / "good.ini", SettingsText(Changed()));
  // The first line is good and must still count. The second has a wrong value and the third holds
  // control characters, which gives the two warnings expected below.
  Write(dir / "damaged.ini", "scale = aspect\nmute = loud\n\x01\x02\n");
  // Goes over the limit by the 15 bytes of its first line. That line is well formed, yet the scale
  // must stay at its default, because such a file is not read even in part.
  Write(dir / "large.ini", "scale = aspect\n" + std::string(kMaxSettingsBytes, '#'));
  fs::create_directories(dir / "folder.ini" / "inside");
  // Opening a pipe for reading normally waits for a writer. A loader that opened it that way
  // before looking at its type would hang here instead of failing.
  ASSERT_EQ(mkfifo((dir / "pipe.ini").c_str(), 0600), 0) << "a pipe no writer opens";

  const struct {
    const char* file;
    bool same;  // as Changed(), else the defaults (scale aside)
    FrameScale scale;
    // Set wherever something stands at the path that was not taken in completely. A file read
    // without damage and a missing file both leave it false, and the missing one gives no warning
    // either.
    bool keepOldFile;
    std::vector<std::string> warnings;
  } cases[] = {
      {"missing.ini", false, FrameScale::Stretch, false, {}},
      {"good.ini", true, FrameScale::Integer, false, {}},
      {"damaged.ini", false, FrameScale::Aspect, true, {"damaged.ini, line 2: mute wants", "damaged.ini, line 3:"}},
      {"large.ini", false, FrameScale::Stretch, true, {"large.ini is larger than 64 kB"}},
      {"folder.ini", false, FrameScale::Stretch, true, {"folder.ini is a folder"}},
      {"pipe.ini", false, FrameScale::Stretch, true, {"pipe.ini is not a regular file"}},
  };
  for (const auto& c : cases) {
    const SettingsLoad load = LoadSettingsFile((dir / c.file).string());
    Settings expected = c.same ? Changed() : Settings{};
    // Scale is set for each case because damaged.ini is neither all defaults nor equal to
    // Changed(): its one good line still has an effect.
    expected.window.scale = c.scale;
    EXPECT_TRUE(SameSettings(load.settings, expected)) << c.file << "\n" << SettingsText(load.settings);
    EXPECT_EQ(load.keepOldFile, c.keepOldFile) << c.file;
    ASSERT_EQ(load.warnings.size(), c.warnings.size()) << c.file << "\n" << Joined(load.warnings);
    for (std::size_t i = 0; i < c.warnings.size(); ++i)
      EXPECT_NE(load.warnings[i].find(c.warnings[i]), std::string::npos) << c.file << ": " << load.warnings[i];
  }
}

TEST(SettingsFile, AnUnreadableFileIsKept) {
  if (RunAsRoot()) GTEST_SKIP() << "root reads a file of mode 000 all the same";
  const ScratchFolder scratch;
  const fs::path file = scratch.Path() / "settings.ini";
  Write(file, "scale = aspect\n");
  // The file still exists but cannot be opened. The loader must tell this from a missing file,
  // which would give no warning and leave keepOldFile false.
  fs::permissions(file, fs::perms::none);
  const SettingsLoad load = LoadSettingsFile(file.string());
  EXPECT_TRUE(SameSettings(load.settings, Settings{}));
  EXPECT_TRUE(load.keepOldFile);
  ASSERT_EQ(load.warnings.size(), 1u) << Joined(load.warnings);
  EXPECT_NE(load.warnings[0].find("settings.ini cannot be read"), std::string::npos) << load.warnings[0];
}

TEST(SettingsFile, IsSavedIntoNewFoldersAndReplacedWhole) {
  const ScratchFolder scratch;
  // Neither of the two folders between the scratch folder and the file exists yet, so the save has
  // to make both.
  const fs::path file = scratch.Path() / "config" / "tirvan-kelpen" / "settings.ini";
  const SettingsSave first = SaveSettingsFile(file.string(), Changed());
  ASSERT_TRUE(first.saved) << first.error;
  EXPECT_TRUE(SameSettings(LoadSettingsFile(file.string()).settings, Changed()));

  // A save the game did not live to finish left its temporary file behind.
  Write(file.string() + ".part", "window = win");
  Settings next = Changed();
  next.musicVolume = 0;
  // With a shorter volume and one line fewer, the new text is shorter than the old. Writing over
  // the old file without cutting it would leave its tail behind, which the exact comparison below
  // would show.
  next.others.pop_back();
  const SettingsSave second = SaveSettingsFile(file.string(), next);
  ASSERT_TRUE(second.saved) << second.error;
  EXPECT_EQ(FileText(file), SettingsText(next));
  EXPECT_FALSE(fs::exists(file.string() + ".part"));
  // The folder holds one entry, the settings file itself, so no temporary file or copy under any
  // other name is left either.
  EXPECT_EQ(std::distance(fs::directory_iterator(file.parent_path()), fs::directory_iterator()), 1);
}

TEST(SettingsFile, ASaveWhereNoneCanBeMadeSaysWhy) {
  const ScratchFolder scratch;
  const fs::path& dir = scratch.Path();
  Write(dir / "a-file", "not a folder");
  // The folder is not empty, so the end of the test can check that the failed save did not clear
  // it away.
  fs::create_directories(dir / "folder.ini" / "inside");
  fs::create_directories(dir / "read-only");
  Write(dir / "read-only" / "settings.ini", "mute = yes\n");
  // Without write permission no entry can be added, so the temporary file cannot be made. Read and
  // search permission stay, so the old file can still be compared afterwards.
  fs::permissions(dir / "read-only", fs::perms::owner_read | fs::perms::owner_exec);

  const struct {
    const char* name;
    fs::path file;
    std::string error;  // a part of the message
    // The first two cases fail because of what stands at the path, which stops root as well. The
    // last rests on permissions alone.
    bool evenForRoot;
  } cases[] = {
      {"a file where a folder should be", dir / "a-file" / "settings.ini", "its folder cannot be made", true},
      {"a folder in the file's place", dir / "folder.ini", "cannot take the old one's place", true},
      {"a read-only folder", dir / "read-only" / "settings.ini", "read-only/settings.ini.part cannot be made", false},
  };
  for (const auto& c : cases) {
    if (!c.evenForRoot && RunAsRoot()) continue;  // root writes into a read-only folder all the same
    const SettingsSave save = SaveSettingsFile(c.file.string(), Changed());
    EXPECT_FALSE(save.saved) << c.name;
    EXPECT_NE(save.error.find(c.error), std::string::npos) << c.name << ": " << save.error;
    EXPECT_NE(save.error.find(c.file.string()), std::string::npos) << c.name << ": " << save.error;
    // For the folder in the file's place, the temporary file is written before the replacement
    // fails, so the save has to remove it again.
    EXPECT_FALSE(fs::exists(c.file.string() + ".part")) << c.name;
  }
  EXPECT_TRUE(fs::is_directory(dir / "folder.ini" / "inside"));
  EXPECT_EQ(FileText(dir / "read-only" / "settings.ini"), "mute = yes\n");
  // Entries can be removed only from a folder that can be written to, so the permission comes back
  // before the scratch folder goes. The checks above are EXPECTs, which do not leave the test
  // early.
  fs::permissions(dir / "read-only", fs::perms::owner_all);
}

}  // namespace
}  // namespace kelpen
