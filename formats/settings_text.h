// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
#pragma once
// The settings file's text: UTF-8, one setting a line, "name = value".
//
// Blanks around the name and the value do not count, nor do empty lines and
// lines whose first character that is not a blank is '#'. A leading byte order
// mark and Windows line ends are taken. A line that is wrong in any way (no
// '=', a name of other characters than letters, digits and "-_.", a value its
// field refuses, a field given twice, control characters, bytes that are not
// UTF-8, a line over 1024 bytes) is left out with a warning that names its
// line, and its field keeps what it had (or, given twice, the first value).
// Names no field knows, as a later version may write them, are kept in their
// order and written back after the fields, up to 32 of them. Comments are not
// kept: the text written starts with its own. A text over 64 kB is not read.
//
// Which settings there are, and what their values mean, is the caller's: it
// hands over its fields.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kelpen {

// The largest settings text read; a larger one is surely not the game's.
inline constexpr std::size_t kMaxSettingsBytes = std::size_t{64} << 10;
inline constexpr std::size_t kMaxSettingsLineBytes = 1024;
// How many lines with a name no field knows are kept. With the line limit, a
// text written again stays well under kMaxSettingsBytes.
inline constexpr std::size_t kMaxKeptSettingsLines = 32;
// The most warnings one text gives; one more line then tells how many were left
// out, so that a file of garbage does not flood the log.
inline constexpr std::size_t kMaxSettingsWarnings = 10;

// A line whose name no field knows, kept as it was read (the blanks around
// the name and the value taken off).
struct OtherSetting {
  std::string name;
  std::string value;
  bool operator==(const OtherSetting&) const = default;
};

// One setting the caller knows.
struct SettingsField {
  std::string_view name;
  std::string_view wants;  // what the value must be, for the warning ("yes or no")
  // Takes the value; false when the field refuses it.
  std::function<bool(std::string_view value)> read;
  // The value to write; empty: no line.
  std::function<std::string()> write;
};

struct SettingsTextRead {
  std::vector<OtherSetting> others;
  // One line each, naming the line of the text ("line 3: ...").
  std::vector<std::string> warnings;
};

// Reads `text` into `fields`, in the text's order. Never fails: what cannot be
// read gives a warning.
SettingsTextRead ReadSettingsText(std::string_view text, const std::vector<SettingsField>& fields);
// The text: the first lines' comment, a line for each field that writes a
// value, then the kept lines that read back as they are and that no field
// names.
std::string SettingsText(const std::vector<SettingsField>& fields, const std::vector<OtherSetting>& others);

// The values the fields are made of.
// A whole number from `lowest` to `highest`, digits only.
bool ReadSettingsNumber(std::string_view text, int lowest, int highest, int& value);
// yes or no (also true/false, on/off, 1/0).
bool ReadSettingsYesNo(std::string_view text, bool& value);
const char* SettingsYesNo(bool value);

}  // namespace kelpen
