// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// The program's options: the defaults are the game's own, every option is
// read, and a wrong one ends the program with status 2 and a hint.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "app/command_line.h"

namespace kelpen {
namespace {

// Feeds ParseCommandLine with argument lists as a program's main would get them, and checks the
// CommandLine that comes back. Parse puts a program name in front, keeps the arguments as writable
// strings and ends argv with a null pointer. The first two tests read options from command lines
// that are accepted; the last two check the status and text of those that end the program.
CommandLine Parse(std::initializer_list<const char*> args) {
  std::vector<std::string> owned{"tirvan-kelpen"};
  for (const char* a : args) owned.emplace_back(a);
  std::vector<char*> argv;
  argv.reserve(owned.size() + 1);
  // Pointers are taken after the last string is in: a growing vector moves its strings, and
  // pointers taken earlier could dangle.
  for (std::string& s : owned) argv.push_back(s.data());
  argv.push_back(nullptr);
  // The count comes from the strings, not from argv, whose closing null is not an argument:
  // Parse({}) passes 1 while argv holds two entries.
  return ParseCommandLine(static_cast<int>(owned.size()), argv.data());
}

TEST(CommandLine, NoOptionsKeepTheGamesOwnBehaviour) {
  const CommandLine c = Parse({});
  EXPECT_FALSE(c.finished);
  EXPECT_EQ(c.options.window.mode, WindowMode::Fullscreen);
  EXPECT_EQ(c.options.window.scale, FrameScale::Stretch);
  EXPECT_EQ(c.options.window.display, 0);
  EXPECT_FALSE(c.options.window.pauseWhenInactive);
  EXPECT_EQ(c.options.window.renderer, "");
  EXPECT_EQ(c.options.dataFolder, "");
}

TEST(CommandLine, EveryOptionIsRead) {
  const CommandLine c = Parse({"--window=800x600", "--display=2", "--scale=integer", "--data=/games/kelpen",
                               "--pause-when-inactive", "--renderer=software"});
  // Stops the test here with the parser's own message, since the values below mean nothing if the
  // line was refused.
  ASSERT_FALSE(c.finished) << c.text;
  EXPECT_EQ(c.options.window.mode, WindowMode::Window);
  EXPECT_EQ(c.options.window.windowWidth, 800);
  EXPECT_EQ(c.options.window.windowHeight, 600);
  EXPECT_EQ(c.options.window.display, 2);
  EXPECT_EQ(c.options.window.scale, FrameScale::Integer);
  EXPECT_EQ(c.options.dataFolder, "/games/kelpen");
  EXPECT_TRUE(c.options.window.pauseWhenInactive);
  EXPECT_EQ(c.options.window.renderer, "software");

  // The value of --scale comes as an argument of its own here, not after an equals sign; --window
  // is followed by another option and so has no size.
  const CommandLine plain = Parse({"--window", "--scale", "aspect"});
  EXPECT_EQ(plain.options.window.mode, WindowMode::Window);
  EXPECT_EQ(plain.options.window.windowWidth, 1024) << "a window without a size is the frame's size";
  EXPECT_EQ(plain.options.window.windowHeight, 768);
  EXPECT_EQ(plain.options.window.scale, FrameScale::Aspect);

  const CommandLine record = Parse({"--record=match.replay"});
  EXPECT_EQ(record.options.recordFile, "match.replay");
  const CommandLine verify = Parse({"--replay", "match.replay", "--verify"});
  EXPECT_EQ(verify.options.replayFile, "match.replay");
  EXPECT_TRUE(verify.options.verify);
  EXPECT_FALSE(verify.options.timedemo);
  // The replay that --timedemo needs comes after it, so the parser cannot refuse a missing one
  // before it has read the whole line.
  EXPECT_TRUE(Parse({"--timedemo", "--replay=m"}).options.timedemo);
  const CommandLine sound = Parse({"--music-volume=35", "--mute", "--settings=my.ini"});
  EXPECT_EQ(sound.options.musicVolume, 35);
  EXPECT_TRUE(sound.options.mute);
  EXPECT_EQ(sound.options.settingsFile, "my.ini");
  EXPECT_TRUE(Parse({"--no-settings"}).options.noSettings);
  EXPECT_EQ(c.options.musicVolume, -1) << "no volume given";
  // What the command line gave wins over the settings file; the rest is the file's.
  EXPECT_TRUE(c.options.windowGiven.mode && c.options.windowGiven.size && c.options.windowGiven.display &&
              c.options.windowGiven.scale && c.options.windowGiven.pauseWhenInactive);
  // The width is 1024 here too, as above, but windowGiven.size stays false: the flags tell a
  // default from a value that was asked for.
  const CommandLine bare = Parse({"--window"});
  EXPECT_TRUE(bare.options.windowGiven.mode);
  EXPECT_FALSE(bare.options.windowGiven.size || bare.options.windowGiven.scale || bare.options.windowGiven.display);

  EXPECT_EQ(Parse({"--window", "--fullscreen"}).options.window.mode, WindowMode::Fullscreen) << "the last one counts";
}

TEST(CommandLine, HelpAndVersionEndAtOnceWithStatusZero) {
  for (const char* option : {"--help", "-h"}) {
    // The unknown option behind the help option would give status 2 by itself; status 0 shows that
    // help wins over what follows it.
    const CommandLine c = Parse({option, "--bogus"});
    EXPECT_TRUE(c.finished);
    EXPECT_EQ(c.exitStatus, 0);
    for (const char* named : {"--window", "--fullscreen", "--display", "--scale", "--data", "--pause-when-inactive",
                              "--renderer", "--record", "--replay", "--verify", "--timedemo", "--music-volume",
                              "--mute", "--settings", "--no-settings", "--help", "--version"})
      EXPECT_NE(c.text.find(named), std::string::npos) << option << " does not mention " << named;
  }
  for (const char* option : {"--version", "-V"}) {
    const CommandLine c = Parse({option});
    EXPECT_TRUE(c.finished);
    EXPECT_EQ(c.exitStatus, 0);
    // Searching backwards from position 0 can match at the start alone, so this tests a prefix.
    EXPECT_EQ(c.text.rfind("TIRVAN Kelpen ", 0), 0u) << c.text;
    EXPECT_EQ(c.text.back(), '\n');
  }
}

TEST(CommandLine, WrongOptionsEndWithStatusTwoNamingTheFault) {
  // Each case pairs a command line with words its message must hold: the bad value where one was
  // given, as 800 for --window=800, the option's name where the value is missing or empty, and
  // both names where two options exclude each other.
  const struct {
    std::vector<const char*> args;
    const char* named;
  } cases[] = {
      {{"--bogus"}, "--bogus"},
      {{"--bogus=3"}, "--bogus"},
      {{"-x"}, "-x"},
      {{"--window=800"}, "800"},
      {{"--window=0x600"}, "0x600"},
      {{"--window=800x-6"}, "800x-6"},
      {{"--window=99999x600"}, "99999x600"},
      {{"--window=800x600junk"}, "800x600junk"},
      {{"--display=-1"}, "-1"},
      {{"--display=one"}, "one"},
      {{"--display"}, "--display"},
      {{"--scale=round"}, "round"},
      {{"--data="}, "--data"},
      {{"--renderer="}, "--renderer"},
      {{"--renderer=Open GL"}, "Open GL"},
      {{"--renderer"}, "--renderer"},
      {{"extra"}, "extra"},
      {{"--record="}, "--record"},
      {{"--replay"}, "--replay"},
      {{"--record=a", "--replay=b"}, "--record and --replay"},
      {{"--verify"}, "--verify wants a replay"},
      {{"--timedemo"}, "--timedemo wants a replay"},
      {{"--replay=a", "--verify", "--timedemo"}, "--verify and --timedemo"},
      {{"--music-volume=101"}, "101"},
      {{"--music-volume=loud"}, "loud"},
      {{"--settings="}, "--settings"},
      {{"--settings=a", "--no-settings"}, "--settings and --no-settings"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> owned{"tirvan-kelpen"};
    for (const char* a : c.args) owned.emplace_back(a);
    std::vector<char*> argv;
    // Room for the arguments and the closing null, as in Parse, which takes a braced list and
    // cannot be handed this vector.
    argv.reserve(owned.size() + 1);
    for (std::string& s : owned) argv.push_back(s.data());
    argv.push_back(nullptr);
    const CommandLine r = ParseCommandLine(static_cast<int>(owned.size()), argv.data());
    EXPECT_TRUE(r.finished) << c.args[0];
    EXPECT_EQ(r.exitStatus, 2) << c.args[0];
    EXPECT_NE(r.text.find(c.named), std::string::npos) << r.text;
    EXPECT_NE(r.text.find("--help"), std::string::npos) << r.text;
    // The first line break must be the last character: in a text of 40 characters it stands at
    // index 39. A text without a break fails too, because find then gives npos.
    EXPECT_EQ(r.text.find('\n'), r.text.size() - 1) << "one line: " << r.text;
  }
}

}  // namespace
}  // namespace kelpen
