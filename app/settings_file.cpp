// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// Reading and writing the settings file.
#include "app/settings_file.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <system_error>
#include <utility>

#include "formats/file_reading.h"
#include "formats/os_files.h"
#include "formats/utf8_paths.h"
#include "game/language_file.h"

namespace kelpen {

namespace fs = std::filesystem;

namespace {

constexpr int kLastDisplay = 63;
constexpr int kLoudest = 100;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// How much of a wrong value a warning quotes.
constexpr std::size_t kQuotedBytes = 40;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// Well-formed UTF-8: no stray continuation bytes, no overlong forms, no
// surrogates, nothing past U+10FFFF.
bool IsUtf8(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<std::uint8_t>(text[i]);
    std::size_t length = 0;
    std::uint32_t lowest = 0;
    std::uint32_t code = 0;
    if (lead < 0x80) {
      ++i;
      continue;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2, lowest = 0x80, code = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3, lowest = 0x800, code = lead & 0x0Fu;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4, lowest = 0x10000, code = lead & 0x07u;
    } else {
      return false;
    }
    if (text.size() - i < length) return false;
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<std::uint8_t>(text[i + k]);
      if ((next & 0xC0u) != 0x80u) return false;
      code = (code << 6) | (next & 0x3Fu);
    }
    if (code < lowest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    i += length;
  }
  return true;
}

bool HasControlCharacters(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) {
    const auto byte = static_cast<std::uint8_t>(c);
    return (byte < 0x20 && c != '\t') || byte == 0x7F;
  });
}

// A name of letters, digits and "-_." as the game writes them.
bool IsSettingName(std::string_view name) {
  return !name.empty() && name.size() <= kMaxSettingsLineBytes && std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
           c == '.';
  });
}

// What a kept line may hold as its value, so that it is written back as one line
// and read back the same.
bool IsKeepableValue(std::string_view value) {
  return value.size() <= kMaxSettingsLineBytes && Trimmed(value) == value && !HasControlCharacters(value) &&
         IsUtf8(value);
}

// A whole number from `lowest` to `highest`, digits only.
bool ReadNumber(std::string_view text, int lowest, int highest, int& value) {
  if (text.empty() || text.front() < '0' || text.front() > '9') return false;
  int n = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (error != std::errc() || end != text.data() + text.size() || n < lowest || n > highest) return false;
  value = n;
  return true;
}

bool ReadYesNo(std::string_view text, bool& value) {
  if (text == "yes" || text == "true" || text == "on" || text == "1") {
    value = true;
  } else if (text == "no" || text == "false" || text == "off" || text == "0") {
    value = false;
  } else {
    return false;
  }
  return true;
}

const char* YesNo(bool value) { return value ? "yes" : "no"; }

bool IsGameLanguage(std::string_view code) {
  return std::any_of(std::begin(kLanguageCodes), std::end(kLanguageCodes),
                     [code](const char* known) { return code == known; });
}

// The settings the game knows: how each is read from its value and written.
struct KnownSetting {
  const char* name;
  const char* wants;  // what the value must be, for the warning
  bool (*read)(std::string_view value, Settings& into);
  // The value to write; empty: no line.
  std::string (*write)(const Settings& from);
};

const KnownSetting kKnownSettings[] = {
    {"window", "fullscreen or window",
     [](std::string_view value, Settings& into) {
       if (value != "fullscreen" && value != "window") return false;
       into.window.mode = value == "window" ? WindowMode::Window : WindowMode::Fullscreen;
       return true;
     },
     [](const Settings& from) -> std::string {
       return from.window.mode == WindowMode::Window ? "window" : "fullscreen";
     }},
    {"window-size", "a size such as 800x600, from 1 to 16384 each way",
     [](std::string_view value, Settings& into) {
       const std::size_t x = value.find_first_of("xX");
       int width = 0;
       int height = 0;
       if (x == std::string_view::npos || !ReadNumber(value.substr(0, x), 1, kLargestWindowSide, width) ||
           !ReadNumber(value.substr(x + 1), 1, kLargestWindowSide, height))
         return false;
       into.window.windowWidth = width;
       into.window.windowHeight = height;
       return true;
     },
     [](const Settings& from) {
       return std::to_string(std::clamp(from.window.windowWidth, 1, kLargestWindowSide)) + "x" +
              std::to_string(std::clamp(from.window.windowHeight, 1, kLargestWindowSide));
     }},
    {"scale", "stretch, aspect or integer",
     [](std::string_view value, Settings& into) {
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
     [](const Settings& from) -> std::string {
       switch (from.window.scale) {
         case FrameScale::Aspect: return "aspect";
         case FrameScale::Integer: return "integer";
         case FrameScale::Stretch: break;
       }
       return "stretch";
     }},
    {"display", "a number from 0 to 63",
     [](std::string_view value, Settings& into) { return ReadNumber(value, 0, kLastDisplay, into.window.display); },
     [](const Settings& from) { return std::to_string(std::clamp(from.window.display, 0, kLastDisplay)); }},
    {"pause-when-inactive", "yes or no",
     [](std::string_view value, Settings& into) { return ReadYesNo(value, into.window.pauseWhenInactive); },
     [](const Settings& from) -> std::string { return YesNo(from.window.pauseWhenInactive); }},
    {"music-volume", "a number from 0 to 100",
     [](std::string_view value, Settings& into) { return ReadNumber(value, 0, kLoudest, into.musicVolume); },
     [](const Settings& from) { return std::to_string(std::clamp(from.musicVolume, 0, kLoudest)); }},
    {"mute", "yes or no", [](std::string_view value, Settings& into) { return ReadYesNo(value, into.musicMuted); },
     [](const Settings& from) -> std::string { return YesNo(from.musicMuted); }},
    {"language", "one of de, en, fr, es, it, or nothing",
     [](std::string_view value, Settings& into) {
       if (!value.empty() && !IsGameLanguage(value)) return false;
       into.language = value;
       return true;
     },
     [](const Settings& from) { return IsGameLanguage(from.language) ? from.language : std::string(); }},
};
constexpr std::size_t kKnownCount = std::size(kKnownSettings);

const KnownSetting* KnownSettingNamed(std::string_view name) {
  for (const KnownSetting& known : kKnownSettings)
    if (name == known.name) return &known;
  return nullptr;
}

// Up to kQuotedBytes of a value that is UTF-8 already, cut where a character
// starts.
std::string Quoted(std::string_view value) {
  if (value.size() > kQuotedBytes) {
    std::size_t cut = kQuotedBytes;
    while (cut > 0 && (static_cast<std::uint8_t>(value[cut]) & 0xC0u) == 0x80u) --cut;
    return "'" + std::string(value.substr(0, cut)) + "...'";
  }
  return "'" + std::string(value) + "'";
}

// The warnings of one text, kMaxSettingsWarnings at most and then a count.
class Warnings {
 public:
  explicit Warnings(std::vector<std::string>& into) : into_(into) {}
  void Add(std::size_t line, const std::string& what) {
    if (into_.size() < kMaxSettingsWarnings) {
      into_.push_back("line " + std::to_string(line) + ": " + what);
    } else {
      ++leftOut_;
    }
  }
  void Finish() {
    if (leftOut_ > 0)
      into_.push_back("and " + std::to_string(leftOut_) + " more line" + (leftOut_ == 1 ? "" : "s") + " left out");
  }

 private:
  std::vector<std::string>& into_;
  std::size_t leftOut_ = 0;
};

// The text of a reason the system gave, if it gave one.
std::string Because(int error) {
  return error == 0 ? std::string() : " (" + std::generic_category().message(error) + ")";
}

}  // namespace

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
  if (text.size() > kMaxSettingsBytes) {
    result.warnings.push_back("the settings are larger than " + std::to_string(kMaxSettingsBytes >> 10) +
                              " kB; none of them was read");
    return result;
  }
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  Warnings warnings(result.warnings);
  std::size_t setOnLine[kKnownCount] = {};  // 0: not set yet
  std::size_t number = 0;
  while (!text.empty()) {
    ++number;
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (line.ends_with('\r')) line.remove_suffix(1);

    if (line.size() > kMaxSettingsLineBytes) {
      warnings.Add(number, "longer than " + std::to_string(kMaxSettingsLineBytes) + " bytes");
      continue;
    }
    if (HasControlCharacters(line)) {
      warnings.Add(number, "holds control characters");
      continue;
    }
    if (!IsUtf8(line)) {
      warnings.Add(number, "not UTF-8 text");
      continue;
    }
    line = Trimmed(line);
    if (line.empty() || line.front() == '#') continue;
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) {
      warnings.Add(number, "no '=' between a name and a value");
      continue;
    }
    const std::string_view name = Trimmed(line.substr(0, equals));
    const std::string_view value = Trimmed(line.substr(equals + 1));
    if (!IsSettingName(name)) {
      warnings.Add(number,
                   name.empty() ? std::string("no name before the '='") : Quoted(name) + " is no setting's name");
      continue;
    }
    const KnownSetting* known = KnownSettingNamed(name);
    if (known == nullptr) {
      if (result.settings.others.size() >= kMaxKeptSettingsLines) {
        warnings.Add(number, "more than " + std::to_string(kMaxKeptSettingsLines) +
                                 " settings the game does not know; this one is left out");
        continue;
      }
      result.settings.others.push_back({std::string(name), std::string(value)});
      continue;
    }
    std::size_t& setOn = setOnLine[known - kKnownSettings];
    if (setOn != 0) {
      warnings.Add(number, std::string(known->name) + " was set on line " + std::to_string(setOn) +
                               " already; this line is left out");
      continue;
    }
    if (!known->read(value, result.settings)) {
      warnings.Add(number, std::string(known->name) + " wants " + known->wants + ", not " + Quoted(value));
      continue;
    }
    setOn = number;
  }
  warnings.Finish();
  return result;
}

std::string SettingsText(const Settings& settings) {
  std::string text =
      "# TIRVAN Kelpen settings\n"
      "# The game writes this file again when a setting changes; lines it does not know are kept.\n";
  for (const KnownSetting& known : kKnownSettings) {
    const std::string value = known.write(settings);
    if (!value.empty()) text += std::string(known.name) + " = " + value + "\n";
  }
  std::size_t kept = 0;
  for (const OtherSetting& other : settings.others) {
    // Only what reads back as the same line, and never one of the known names.
    if (kept == kMaxKeptSettingsLines || !IsSettingName(other.name) || KnownSettingNamed(other.name) != nullptr ||
        !IsKeepableValue(other.value) || other.name.size() + 1 + other.value.size() > kMaxSettingsLineBytes)
      continue;
    ++kept;
    // A line that was read at the longest has no room for the blanks.
    const bool room = other.name.size() + 3 + other.value.size() <= kMaxSettingsLineBytes;
    text += other.name + (other.value.empty() ? " =" : room ? " = " + other.value : "=" + other.value) + "\n";
  }
  return text;
}

SettingsLoad LoadSettingsFile(const std::string& path) {
  SettingsLoad load;
  const fs::path file = PathOfUtf8(path);
  std::error_code ec;
  const fs::file_status status = fs::status(file, ec);
  if (status.type() == fs::file_type::not_found) return load;

  errno = 0;
  const std::optional<std::vector<std::uint8_t>> bytes = ReadRegularFile(path, kMaxSettingsBytes);
  const int error = errno;
  if (!bytes) {
    std::string why;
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
    load.keepOldFile = true;
    return load;
  }
  SettingsReadResult read =
      ReadSettingsText(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
  load.settings = std::move(read.settings);
  for (const std::string& warning : read.warnings) load.warnings.emplace_back(path).append(", ").append(warning);
  load.keepOldFile = !load.warnings.empty();
  return load;
}

SettingsSave SaveSettingsFile(const std::string& path, const Settings& settings, SaveStep failAt) {
  fs::path target = PathOfUtf8(path);
  std::error_code ec;
  // A settings file kept elsewhere and linked here (as tools for one's own
  // settings files do) stays linked: the file the link names is replaced.
  if (fs::is_symlink(fs::symlink_status(target, ec))) {
    fs::path resolved = fs::weakly_canonical(target, ec);
    if (!ec) target = std::move(resolved);
  }
  const std::string name = Utf8OfPath(target);
  const std::string temporary = name + ".part";
  const auto failed = [&name](const std::string& what) {
    return SettingsSave{false, "cannot save the settings in " + name + ": " + what};
  };

  if (target.has_parent_path()) {
    fs::create_directories(target.parent_path(), ec);
    if (ec) return failed("its folder cannot be made (" + ec.message() + ")");
  }
  // Left behind by a save the game did not live to finish.
  RemoveFile(temporary);
  errno = 0;
  FileHandle file = CreateNewFile(temporary);
  if (file == nullptr) return failed("the new file " + temporary + " cannot be made" + Because(errno));

  const std::string text = SettingsText(settings);
  std::string failure;
  errno = 0;
  if (failAt == SaveStep::Write) {
    std::fwrite(text.data(), 1, text.size() / 2, file.get());
    errno = EIO;
    failure = "writing " + temporary + " failed" + Because(errno);
  } else if (std::fwrite(text.data(), 1, text.size(), file.get()) != text.size()) {
    failure = "writing " + temporary + " failed" + Because(errno);
  } else if (failAt == SaveStep::Flush || !FlushToDisk(file.get())) {
    if (failAt == SaveStep::Flush) errno = EIO;
    failure = "writing " + temporary + " failed" + Because(errno);
  }
  errno = 0;
  if (!CloseWritten(std::move(file)) && failure.empty()) failure = "writing " + temporary + " failed" + Because(errno);
  if (failure.empty()) {
    errno = 0;
    if (failAt == SaveStep::Replace) {
      errno = EIO;
      failure = "the new file cannot take the old one's place" + Because(errno);
    } else if (!ReplaceFileWith(temporary, name)) {
      failure = "the new file cannot take the old one's place" + Because(errno);
    }
  }
  if (!failure.empty()) {
    RemoveFile(temporary);
    return failed(failure);
  }
  return {true, {}};
}

std::string PosixSettingsPath(std::string_view xdgConfigHome, std::string_view home) {
  std::string folder;
  if (xdgConfigHome.starts_with('/')) {
    folder = xdgConfigHome;
  } else if (home.starts_with('/')) {
    folder = home;
    while (folder.ends_with('/')) folder.pop_back();
    folder += "/.config";
  } else {
    return {};
  }
  while (folder.ends_with('/')) folder.pop_back();
  return folder + "/tirvan-kelpen/settings.ini";
}

std::string WindowsSettingsPath(std::string_view appData) {
  const auto isSeparator = [](char c) { return c == '\\' || c == '/'; };
  const bool drive = appData.size() >= 3 &&
                     ((appData[0] >= 'A' && appData[0] <= 'Z') || (appData[0] >= 'a' && appData[0] <= 'z')) &&
                     appData[1] == ':' && isSeparator(appData[2]);
  const bool share = appData.size() >= 3 && isSeparator(appData[0]) && isSeparator(appData[1]);
  if (!drive && !share) return {};
  std::string folder(appData);
  while (!folder.empty() && isSeparator(folder.back())) folder.pop_back();
  return folder + "\\tirvan-kelpen\\settings.ini";
}

std::string SettingsPathOfThisProcess() {
  const auto environment = [](const char* name) {
    const char* value = std::getenv(name);
    return std::string(value != nullptr ? value : "");
  };
#if defined(__EMSCRIPTEN__)
  (void)environment;
  return {};
#elif defined(_WIN32)
  // The program's manifest makes the environment UTF-8.
  return WindowsSettingsPath(environment("APPDATA"));
#else
  return PosixSettingsPath(environment("XDG_CONFIG_HOME"), environment("HOME"));
#endif
}

}  // namespace kelpen
