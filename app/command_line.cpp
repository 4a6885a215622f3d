// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// The options, read with getopt_long.
#include "app/command_line.h"

#include <getopt.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/system_places.h"
#include "app/version.h"

namespace kelpen {

namespace {

// The codes getopt_long answers with: the short options' letters, then codes of
// their own past every character.
constexpr int kHelp = 'h';
constexpr int kVersion = 'V';
// The table's flag field is null, so getopt_long returns these codes as they stand. A new option
// needs a free code here, a row in kLongOptions, a case in the switch and a line in HelpText;
// without a case it would be refused as unknown.
constexpr int kWindow = 256;
constexpr int kFullscreen = 257;
constexpr int kDisplay = 258;
constexpr int kScale = 259;
constexpr int kData = 260;
constexpr int kPauseWhenInactive = 261;
constexpr int kRenderer = 262;
constexpr int kRecord = 263;
constexpr int kReplay = 264;
constexpr int kVerify = 265;
constexpr int kTimedemo = 266;
constexpr int kMusicVolume = 267;
constexpr int kMute = 268;
constexpr int kSettings = 269;
constexpr int kNoSettings = 270;

// Takes a plain decimal number with nothing after it: "12" passes, while "", "+5", "-0" and "12a"
// fail. The caller may use `value` only after true, since a number out of range is stored before
// it is refused.
bool ParseNumber(const char* text, long lowest, long highest, long& value) {
  if (text == nullptr || *text == '\0' || *text == '+' || *text == '-') return false;
  char* end = nullptr;
  // strtol reports overflow through errno but never clears it, so an old error would refuse a good
  // number.
  errno = 0;
  value = std::strtol(text, &end, 10);
  return errno == 0 && *end == '\0' && value >= lowest && value <= highest;
}

// "800x600"
bool ParseSize(const std::string& text, int& width, int& height) {
  // Splits at the first x only: "800x600" gives "800" and "600", while "800x600x2" leaves "600x2",
  // which ParseNumber refuses. A missing side, as in "800x", fails as an empty number.
  const std::size_t x = text.find_first_of("xX");
  if (x == std::string::npos) return false;
  // Both sides are read into locals first, so a bad height leaves the caller's width and height as
  // they were.
  long w = 0, h = 0;
  if (!ParseNumber(text.substr(0, x).c_str(), 1, kLargestWindowSide, w)) return false;
  if (!ParseNumber(text.substr(x + 1).c_str(), 1, kLargestWindowSide, h)) return false;
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}

// The last part of argv[0], so "/usr/bin/tirvan-kelpen" becomes "tirvan-kelpen". A process can be
// started with no arguments at all, hence the fixed name.
std::string ProgramName(int argc, char** argv) {
  if (argc < 1 || argv[0] == nullptr) return "tirvan-kelpen";
  const std::string path = argv[0];
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Builds a new result instead of changing the one being filled, so the options read before the
// mistake are dropped and stand at their defaults.
CommandLine Refuse(const std::string& program, const std::string& what) {
  CommandLine result;
  result.finished = true;
  result.exitStatus = 2;
  result.text = program + ": " + what + " (try '" + program + " --help')\n";
  return result;
}

}  // namespace

// Limits and defaults are plain words here. A change to a range checked in ParseCommandLine, such
// as 0 to 100 for --music-volume, has to be repeated in this text.
std::string HelpText(const std::string& program) {
  return "Usage: " + program +
         " [OPTION]...\n"
         "TIRVAN Kelpen, a fishing game for one player against the computer.\n"
         "\n"
         "  --fullscreen            borderless over the whole display (the default)\n"
         "  --window[=WxH]          a window of its own, 1024x768 unless a size is given\n"
         "  --display=N             the display to use, counted from 0 (default 0)\n"
         "  --scale=MODE            stretch (default): the picture fills the screen;\n"
         "                          aspect: 4:3 with black bars; integer: whole multiples\n"
         "  --data=DIR              the game folder (holds sprachen.dat and Grafik/)\n"
         "  --pause-when-inactive   the match stands still while the window is not active\n"
         "  --renderer=NAME         SDL's renderer: software, opengl, opengles2, ...;\n"
         "                          by default OpenGL unless the processor draws it\n"
         "  --music-volume=N        the music's volume, 0 to 100 (keys: - and +)\n"
         "  --mute                  no music (key: 0)\n"
         "  --settings=FILE         keeps the settings in FILE instead of the usual place\n"
         "  --no-settings           neither reads nor writes a settings file\n"
         "  --record=FILE           records the session into FILE, a new file\n"
         "  --replay=FILE           plays the session recorded in FILE again; Escape ends it\n"
         "  --verify                with --replay: checks it without a window, as fast as\n"
         "                          it goes; status 1 when it comes out otherwise\n"
         "  --timedemo              with --replay: plays it as fast as it goes and prints\n"
         "                          the milliseconds per frame\n"
         "  -h, --help              this help, then exit\n"
         "  -V, --version           the version, then exit\n"
         "\n"
         "In the game, F1 (or a game controller's Start button) opens the options screen.\n"
         "\n" +
         ThisSystemsPlacesHelp();
}

const char* GameVersion() { return kVersionText; }

// Stores each value as its option is read and returns at the first mistake; a repeated option
// overwrites the earlier value. Rules about options that exclude or need each other wait until the
// loop is over, so their order on the command line does not matter. getopt's globals make this
// unfit for two threads at once.
CommandLine ParseCommandLine(int argc, char** argv) {
  const std::string program = ProgramName(argc, argv);
  // The row of nulls ends the table. getopt_long also takes a shortened name while it fits one
  // row: "--disp=1" works, but "--ver" fits both --version and --verify and is refused.
  static const option kLongOptions[] = {
      {"help", no_argument, nullptr, kHelp},
      {"version", no_argument, nullptr, kVersion},
      {"window", optional_argument, nullptr, kWindow},
      {"fullscreen", no_argument, nullptr, kFullscreen},
      {"display", required_argument, nullptr, kDisplay},
      {"scale", required_argument, nullptr, kScale},
      {"data", required_argument, nullptr, kData},
      {"pause-when-inactive", no_argument, nullptr, kPauseWhenInactive},
      {"renderer", required_argument, nullptr, kRenderer},
      {"record", required_argument, nullptr, kRecord},
      {"replay", required_argument, nullptr, kReplay},
      {"verify", no_argument, nullptr, kVerify},
      {"timedemo", no_argument, nullptr, kTimedemo},
      {"music-volume", required_argument, nullptr, kMusicVolume},
      {"mute", no_argument, nullptr, kMute},
      {"settings", required_argument, nullptr, kSettings},
      {"no-settings", no_argument, nullptr, kNoSettings},
      {nullptr, 0, nullptr, 0},
  };
  CommandLine result;
  Options& o = result.options;
  // getopt_long keeps its place in globals: start afresh, and say nothing itself.
  optind = 0;
  opterr = 0;
  // A leading '+' stops at the first operand; ':' reports a missing argument apart.
  const char* const kShortOptions = "+:hV";
  for (;;) {
    const int before = optind == 0 ? 1 : optind;  // 0 asks for a fresh start at argument 1
    // The default case reads optopt to name the option, so a value left from before this call
    // would put the wrong letter in the message.
    optopt = 0;
    const int code = getopt_long(argc, argv, kShortOptions, kLongOptions, nullptr);
    // -1 comes at the end of the arguments, at the first operand or after "--"; optind then tells
    // whether words are left over.
    if (code == -1) break;
    // An absent value and an empty one look the same in `arg`. Where the difference matters, as
    // between "--window" and "--window=", optarg itself is asked.
    const std::string arg = optarg ? optarg : "";
    // The word as written, without a value joined to it.
    std::string written = before < argc ? argv[before] : "";
    // "--scale=big" becomes "--scale"; without a '=' find gives npos and the whole word stays.
    written = written.substr(0, written.find('='));
    switch (code) {
      case kHelp:
        // Ends the reading here with status 0, so words after --help are not checked, while a
        // mistake before it has already been refused.
        result.finished = true;
        result.text = HelpText(program);
        return result;
      case kVersion:
        result.finished = true;
        result.text = "TIRVAN Kelpen " + std::string(kVersionText) + "\n";
        return result;
      case kWindow:
        o.window.mode = WindowMode::Window;
        o.windowGiven.mode = true;
        // Once given, a size stays given: in "--window=800x600 --window" the second option brings
        // no size and leaves 800x600 in place.
        o.windowGiven.size = o.windowGiven.size || optarg != nullptr;
        if (optarg != nullptr && !ParseSize(arg, o.window.windowWidth, o.window.windowHeight))
          return Refuse(program, "--window wants a size such as 800x600, not '" + arg + "'");
        break;
      case kFullscreen:
        o.window.mode = WindowMode::Fullscreen;
        o.windowGiven.mode = true;
        break;
      case kDisplay: {
        long n = 0;
        if (!ParseNumber(optarg, 0, 63, n))
          return Refuse(program, "--display wants a number from 0, not '" + arg + "'");
        o.window.display = static_cast<int>(n);
        o.windowGiven.display = true;
        break;
      }
      case kScale:
        if (arg == "stretch") {
          o.window.scale = FrameScale::Stretch;
        } else if (arg == "aspect") {
          o.window.scale = FrameScale::Aspect;
        } else if (arg == "integer") {
          o.window.scale = FrameScale::Integer;
        } else {
          return Refuse(program, "--scale wants stretch, aspect or integer, not '" + arg + "'");
        }
        o.windowGiven.scale = true;
        break;
      case kData:
        // An empty folder name in Options means that none was given, so "--data=" is refused here
        // instead of quietly starting the usual search. The empty file names below are refused for
        // the same reason.
        if (arg.empty()) return Refuse(program, "--data wants a folder");
        o.dataFolder = arg;
        break;
      case kPauseWhenInactive:
        o.window.pauseWhenInactive = true;
        o.windowGiven.pauseWhenInactive = true;
        break;
      // Only the form of the name is checked, so an unknown name such as "foo" passes here.
      case kRenderer:
        // SDL's renderers are named in small letters and digits.
        if (arg.empty() || arg.size() > 32 ||
            arg.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789_") != std::string::npos)
          return Refuse(program, "--renderer wants a renderer's name such as software or opengl, not '" + arg + "'");
        o.window.renderer = arg;
        break;
      case kRecord:
        if (arg.empty()) return Refuse(program, "--record wants a file name");
        o.recordFile = arg;
        break;
      case kReplay:
        if (arg.empty()) return Refuse(program, "--replay wants a file name");
        o.replayFile = arg;
        break;
      // Whether there is a replay to check is asked after the loop, so --verify may stand before
      // --replay.
      case kVerify: o.verify = true; break;
      case kMusicVolume: {
        long n = 0;
        if (!ParseNumber(optarg, 0, 100, n))
          return Refuse(program, "--music-volume wants a number from 0 to 100, not '" + arg + "'");
        // 0 is a real volume here; only -1, the default, means not given.
        o.musicVolume = static_cast<int>(n);
        break;
      }
      case kMute: o.mute = true; break;
      case kSettings:
        if (arg.empty()) return Refuse(program, "--settings wants a file name");
        o.settingsFile = arg;
        break;
      case kNoSettings: o.noSettings = true; break;
      case kTimedemo: o.timedemo = true; break;
      // Reached when the value is missing at the end of the line, as in a final "--data". In
      // "--data --mute" getopt_long takes "--mute" as the folder instead.
      case ':': return Refuse(program, "option " + written + " wants a value");
      default:
        // A short option is named by the letter getopt stopped at; a long one as written.
        return Refuse(
            program,
            "unknown option " + (optopt > 0 && optopt < 128 ? std::string("-") + static_cast<char>(optopt) : written));
    }
  }
  // Operands are not accepted, and because reading stops at the first one, "foo --mute" is refused
  // for foo before --mute is seen.
  if (optind < argc) return Refuse(program, std::string("unexpected argument '") + argv[optind] + "'");
  if (!o.recordFile.empty() && !o.replayFile.empty())
    return Refuse(program, "--record and --replay cannot be used together");
  // With both options and no replay the message names --verify; the next check is reached with
  // both set only when a replay was given.
  if ((o.verify || o.timedemo) && o.replayFile.empty())
    return Refuse(program, std::string(o.verify ? "--verify" : "--timedemo") + " wants a replay (--replay=FILE)");
  if (o.verify && o.timedemo) return Refuse(program, "--verify and --timedemo cannot be used together");
  if (o.noSettings && !o.settingsFile.empty())
    return Refuse(program, "--settings and --no-settings cannot be used together");
  return result;
}

}  // namespace kelpen
