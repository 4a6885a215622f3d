// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// The game's settings in the settings file: which there are, what their values
// mean, and the file read and saved.
#include "app/settings_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <iterator>
#include <optional>
#include <system_error>
#include <utility>

#include "formats/file_reading.h"
#include "formats/utf8_paths.h"
#include "formats/whole_file.h"
#include "game/language_file.h"

namespace kelpen {

namespace fs = std::filesystem;

namespace {

// Converts Settings to text and back through one table, FieldsOf, whose entries pair a setting's
// name with a reader and a writer for the same member. ReadSettingsText and SettingsText both pass
// that table to the general functions of the text format, so an entry added there is read and
// saved alike. LoadSettingsFile and SaveSettingsFile put the file access around them and turn
// failures into one-line messages. SameSettings names its members by hand, apart from the table,
// and has to be extended along with it.
constexpr int kLastDisplay = 63;
constexpr int kLoudest = 100;

// Compares the characters exactly, so "de" is known and "DE" is not.
bool IsGameLanguage(std::string_view code) {
  return std::any_of(std::begin(kLanguageCodes), std::end(kLanguageCodes),
                     [code](const char* known) { return code == known; });
}

// The settings the game knows, read into and written from `s`.
std::vector<SettingsField> FieldsOf(Settings& s) {
  // Both names refer to the caller's object, and the lambdas go on using it after this function
  // returns, so `s` must outlive the table. `from` is const so that no writer can change a
  // setting.
  Settings& into = s;
  const Settings& from = s;
  return {
      {"window", "fullscreen or window",
       [&into](std::string_view value) {
         if (value != "fullscreen" && value != "window") return false;
         into.window.mode = value == "window" ? WindowMode::Window : WindowMode::Fullscreen;
         return true;
       },
       [&from]() -> std::string { return from.window.mode == WindowMode::Window ? "window" : "fullscreen"; }},
      {"window-size", "a size such as 800x600, from 1 to 16384 each way",
       [&into](std::string_view value) {
         // For "800x600" the x is at 3, which leaves "800" before it and "600" after it.
         const std::size_t x = value.find_first_of("xX");
         int width = 0;
         int height = 0;
         // The missing x is ruled out first, since `npos + 1` would wrap to 0 and read the whole
         // value again as the height. Both numbers go into locals, so a good width with a bad
         // height leaves the old size whole.
         if (x == std::string_view::npos || !ReadSettingsNumber(value.substr(0, x), 1, kLargestWindowSide, width) ||
             !ReadSettingsNumber(value.substr(x + 1), 1, kLargestWindowSide, height))
           return false;
         into.window.windowWidth = width;
         into.window.windowHeight = height;
         return true;
       },
       [&from]() {
         // Clamping keeps the written line within what the reader accepts: a width of 0 is written
         // as 1, and 20000 as 16384.
         return std::to_string(std::clamp(from.window.windowWidth, 1, kLargestWindowSide)) + "x" +
                std::to_string(std::clamp(from.window.windowHeight, 1, kLargestWindowSide));
       }},
      {"scale", "stretch, aspect or integer",
       [&into](std::string_view value) {
         if (value == "stretch") {
           into.window.scale = FrameScale::Stretch;
         } else if (value == "aspect") {
           into.window.scale = FrameScale::Aspect;
         } else if (value == "integer") {
           into.window.scale = FrameScale::Integer;
         } else {
           return false;
         }
         return true;
       },
       [&from]() -> std::string {
         switch (from.window.scale) {
           case FrameScale::Aspect: return "aspect";
           case FrameScale::Integer: return "integer";
           // Stretch leaves the switch for the return below, which also covers a value outside the
           // enumeration.
           case FrameScale::Stretch: break;
         }
         return "stretch";
       }},
      {"display", "a number from 0 to 63",
       [&into](std::string_view value) { return ReadSettingsNumber(value, 0, kLastDisplay, into.window.display); },
       [&from]() { return std::to_string(std::clamp(from.window.display, 0, kLastDisplay)); }},
      {"pause-when-inactive", "yes or no",
       [&into](std::string_view value) { return ReadSettingsYesNo(value, into.window.pauseWhenInactive); },
       [&from]() -> std::string { return SettingsYesNo(from.window.pauseWhenInactive); }},
      {"music-volume", "a number from 0 to 100",
       [&into](std::string_view value) { return ReadSettingsNumber(value, 0, kLoudest, into.musicVolume); },
       [&from]() { return std::to_string(std::clamp(from.musicVolume, 0, kLoudest)); }},
      {"mute", "yes or no", [&into](std::string_view value) { return ReadSettingsYesNo(value, into.musicMuted); },
       [&from]() -> std::string { return SettingsYesNo(from.musicMuted); }},
      {"language", "one of de, en, fr, es, it, or nothing",
       [&into](std::string_view value) {
         // An empty value is accepted and means that no language has been chosen; an unknown code
         // leaves the old one in place.
         if (!value.empty() && !IsGameLanguage(value)) return false;
         into.language = value;
         return true;
       },
       [&from]() { return IsGameLanguage(from.language) ? from.language : std::string(); }},
  };
}

// The text of a reason the system gave, if it gave one.
std::string Because(int error) {
  // Error 0 gives no text, so a failure without a system reason does not end in a misleading
  // "success".
  return error == 0 ? std::string() : " (" + std::generic_category().message(error) + ")";
}

}  // namespace

// The kept unknown lines count too, and in their order: the same lines in another order make the
// settings unequal.
bool SameSettings(const Settings& a, const Settings& b) {
  const WindowSettings& x = a.window;
  const WindowSettings& y = b.window;
  return x.mode == y.mode && x.windowWidth == y.windowWidth && x.windowHeight == y.windowHeight &&
         x.display == y.display && x.scale == y.scale && x.pauseWhenInactive == y.pauseWhenInactive &&
         a.musicVolume == b.musicVolume && a.musicMuted == b.musicMuted && a.language == b.language &&
         a.others == b.others;
}

SettingsReadResult ReadSettingsText(std::string_view text) {
  SettingsReadResult result;
  // The readers store straight into `result.settings`, which starts with the defaults; a setting
  // that no reader touches therefore keeps its default.
  SettingsTextRead read = ReadSettingsText(text, FieldsOf(result.settings));
  result.settings.others = std::move(read.others);
  result.warnings = std::move(read.warnings);
  return result;
}

std::string SettingsText(const Settings& settings) {
  // FieldsOf needs an object it may change, so the table is built over a copy that lives until the
  // text is made.
  Settings written = settings;
  return SettingsText(FieldsOf(written), written.others);
}

SettingsLoad LoadSettingsFile(const std::string& path) {
  SettingsLoad load;
  const fs::path file = PathOfUtf8(path);
  std::error_code ec;
  // With an error code given, `fs::status` reports trouble through its result and does not throw
  // for it. Only a file that is surely absent counts as a first start; an unclear status goes on
  // to the read.
  const fs::file_status status = fs::status(file, ec);
  if (status.type() == fs::file_type::not_found) return load;
  load.found = true;

  // Cleared first, because a failure that sets no `errno` would otherwise show an older error, and
  // copied right after the read, before the file queries below can change it.
  errno = 0;
  const std::optional<std::vector<std::uint8_t>> bytes = ReadRegularFile(path, kMaxSettingsBytes);
  const int error = errno;
  if (!bytes) {
    std::string why;
    // The reason is worked out only after the read failed. On an error `fs::file_size` returns the
    // largest possible number, so `!ec`, evaluated after it, keeps a failed query from being
    // reported as a file that is too large.
    if (fs::is_directory(status)) {
      why = " is a folder";
    } else if (fs::is_regular_file(status) && fs::file_size(file, ec) > kMaxSettingsBytes && !ec) {
      why = " is larger than " + std::to_string(kMaxSettingsBytes >> 10) + " kB";
    } else if (fs::exists(status) && !fs::is_regular_file(status)) {
      why = " is not a regular file";
    } else {
      why = " cannot be read" + Because(error);
    }
    load.warnings.push_back("cannot read the settings: " + path + why + "; the defaults are used");
    // The defaults now in `load` must not be written over a file whose contents were never seen.
    load.keepOldFile = true;
    return load;
  }
  SettingsReadResult read =
      ReadSettingsText(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
  load.settings = std::move(read.settings);
  for (const std::string& warning : read.warnings) load.warnings.emplace_back(path).append(", ").append(warning);
  // A single warning is enough, since it may stand for a line that a save would drop.
  load.keepOldFile = !load.warnings.empty();
  return load;
}

SettingsSave SaveSettingsFile(const std::string& path, const Settings& settings) {
  const WholeFileSave save = SaveWholeFile(path, SettingsText(settings));
  if (save.saved) return {true, {}};
  // Read-only is told apart from other failures so that the caller can see it in `readOnly`; the
  // last return leaves that flag false.
  if (save.readOnly) return {false, "the settings file " + save.file + " is read-only; the change is not kept", true};
  return {false, "cannot save the settings in " + save.file + ": " + save.reason};
}

}  // namespace kelpen
