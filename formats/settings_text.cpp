// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// Reading and writing the settings file's text.
#include "formats/settings_text.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <system_error>

namespace kelpen {

namespace {

// Reads settings text into the caller's fields and writes it back. ReadSettingsText takes one line
// at a time through checks of length, characters and name, then hands the value to the field's
// read function or keeps the pair as an unknown setting; a line that fails is skipped with a
// warning. SettingsText writes the fields first and then those unknown settings, putting them
// through the same name and character checks so that they can be read again. The small value
// readers at the end are for use in the fields' functions.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// How much of a wrong value a warning quotes.
constexpr std::size_t kQuotedBytes = 40;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The result is a view into the same bytes, so it lives no longer than the text passed in. Text of
// blanks alone gives an empty view.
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
      // Leads 0xC0 and 0xC1 match no branch, as they could only start overlong forms, and neither
      // do stray continuation bytes.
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
    // Checked before the loop below, which reads up to text[i + length - 1].
    if (text.size() - i < length) return false;
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<std::uint8_t>(text[i + k]);
      if ((next & 0xC0u) != 0x80u) return false;
      // Each continuation byte adds six bits: E2 82 AC starts with 2, becomes 0x82 and then
      // 0x20AC.
      code = (code << 6) | (next & 0x3Fu);
    }
    // The lead byte alone does not rule out all bad forms: E0 80 80 decodes to 0, below the 0x800
    // that three bytes are for.
    if (code < lowest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    i += length;
  }
  return true;
}

// The cast to an unsigned byte matters: where char is signed, the bytes of UTF-8 characters would
// be negative and count as control characters. Tabs are allowed, as they are blanks here.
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

// Names are compared exactly, case included. The pointer leads into the caller's vector, which
// ReadSettingsText uses to work out the field's index.
const SettingsField* FieldNamed(const std::vector<SettingsField>& fields, std::string_view name) {
  for (const SettingsField& field : fields)
    if (name == field.name) return &field;
  return nullptr;
}

// Up to kQuotedBytes of a value that is UTF-8 already, cut where a character
// starts.
std::string Quoted(std::string_view value) {
  if (value.size() > kQuotedBytes) {
    // value[cut] is the first byte left out. If a two-byte character lies on bytes 39 and 40, byte
    // 40 is a continuation byte and the cut moves back to 39.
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
  // To be called once, after the last Add. The count comes on top of the limit, so 12 warnings
  // give ten lines and "and 2 more lines left out".
  void Finish() {
    if (leftOut_ > 0)
      into_.push_back("and " + std::to_string(leftOut_) + " more line" + (leftOut_ == 1 ? "" : "s") + " left out");
  }

 private:
  std::vector<std::string>& into_;
  std::size_t leftOut_ = 0;
};

}  // namespace

SettingsTextRead ReadSettingsText(std::string_view text, const std::vector<SettingsField>& fields) {
  SettingsTextRead result;
  if (text.size() > kMaxSettingsBytes) {
    result.warnings.push_back("the settings are larger than " + std::to_string(kMaxSettingsBytes >> 10) +
                              " kB; none of them was read");
    return result;
  }
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  Warnings warnings(result.warnings);
  // Holds, for each field, the number of the line that set it; lines count from 1, which leaves 0
  // free to mean none.
  std::vector<std::size_t> setOnLine(fields.size(), 0);  // 0: not set yet
  std::size_t number = 0;
  while (!text.empty()) {
    ++number;
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // A last line without a line break gives npos: substr then takes all the rest, and the text
    // must be emptied here for the loop to end.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (line.ends_with('\r')) line.remove_suffix(1);

    if (line.size() > kMaxSettingsLineBytes) {
      warnings.Add(number, "longer than " + std::to_string(kMaxSettingsLineBytes) + " bytes");
      continue;
    }
    // These checks come before comments are skipped, so a comment line with bad bytes gets a
    // warning too. They also make sure that what Quoted puts in a warning is UTF-8 without control
    // characters.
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
    // The first '=' divides the line, so "a=b=c" is the name "a" with the value "b=c".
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
    const SettingsField* known = FieldNamed(fields, name);
    if (known == nullptr) {
      // Unknown names are not checked for duplicates: each such line is kept and counts towards
      // the limit.
      if (result.others.size() >= kMaxKeptSettingsLines) {
        warnings.Add(number, "more than " + std::to_string(kMaxKeptSettingsLines) +
                                 " settings the game does not know; this one is left out");
        continue;
      }
      result.others.push_back({std::string(name), std::string(value)});
      continue;
    }
    std::size_t& setOn = setOnLine[static_cast<std::size_t>(known - fields.data())];
    if (setOn != 0) {
      warnings.Add(number, std::string(known->name) + " was set on line " + std::to_string(setOn) +
                               " already; this line is left out");
      continue;
    }
    // A refused value leaves setOn at 0, so a later line may still set the same field without
    // being called a duplicate.
    if (!known->read(value)) {
      warnings.Add(number, std::string(known->name) + " wants " + std::string(known->wants) + ", not " + Quoted(value));
      continue;
    }
    setOn = number;
  }
  warnings.Finish();
  return result;
}

std::string SettingsText(const std::vector<SettingsField>& fields, const std::vector<OtherSetting>& others) {
  std::string text =
      "# TIRVAN Kelpen settings\n"
      "# The game writes this file again when a setting changes; lines it does not know are kept.\n";
  for (const SettingsField& field : fields) {
    const std::string value = field.write();
    if (!value.empty()) text += std::string(field.name) + " = " + value + "\n";
  }
  std::size_t kept = 0;
  for (const OtherSetting& other : others) {
    // Only what reads back as the same line, and never one of the known names.
    if (kept == kMaxKeptSettingsLines || !IsSettingName(other.name) || FieldNamed(fields, other.name) != nullptr ||
        !IsKeepableValue(other.value) || other.name.size() + 1 + other.value.size() > kMaxSettingsLineBytes)
      continue;
    // Counts only lines that are written; entries skipped above do not use up the limit.
    ++kept;
    // A line that was read at the longest has no room for the blanks.
    const bool room = other.name.size() + 3 + other.value.size() <= kMaxSettingsLineBytes;
    // A name of 4 bytes with a value of 1019 makes 1024 with a bare '=', but 1026 with blanks,
    // which the reader would refuse as too long.
    text += other.name + (other.value.empty() ? " =" : room ? " = " + other.value : "=" + other.value) + "\n";
  }
  return text;
}

// The first character is checked because from_chars would accept a minus sign. A number too large
// for int or followed by other characters is refused, and `value` is then left alone; leading
// zeros are accepted, so "007" is 7.
bool ReadSettingsNumber(std::string_view text, int lowest, int highest, int& value) {
  if (text.empty() || text.front() < '0' || text.front() > '9') return false;
  int n = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (error != std::errc() || end != text.data() + text.size() || n < lowest || n > highest) return false;
  value = n;
  return true;
}

// Only these lower-case spellings count; anything else returns false and leaves `value` as it was.
bool ReadSettingsYesNo(std::string_view text, bool& value) {
  if (text == "yes" || text == "true" || text == "on" || text == "1") {
    value = true;
  } else if (text == "no" || text == "false" || text == "off" || text == "0") {
    value = false;
  } else {
    return false;
  }
  return true;
}

// Gives spellings that ReadSettingsYesNo takes back.
const char* SettingsYesNo(bool value) { return value ? "yes" : "no"; }

}  // namespace kelpen
