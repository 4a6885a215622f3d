// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// The settings reader under hostile text.
#include <string>
#include <string_view>

#include "app/settings_file.h"
#include "fuzz/broken_rule.h"
#include "fuzz/fuzz_targets.h"
#include "game/language_file.h"

namespace kelpen {

namespace {

// Compares whole codes by content. An empty code is not a match, which is why CheckRanges lets an
// empty language through by itself.
bool IsGameLanguage(const std::string& code) {
  for (const char* known : kLanguageCodes)
    if (code == known) return true;
  return false;
}

// What the reader promises of any settings it hands over: every value in its
// range, a bounded number of kept lines.
void CheckRanges(const Settings& s) {
  // The input may say anything, such as a music volume of 120; the rules bind only the values that
  // come out of the reader.
  const WindowSettings& w = s.window;
  Require(w.windowWidth >= 1 && w.windowWidth <= 16384 && w.windowHeight >= 1 && w.windowHeight <= 16384,
          "a window size read is from 1 to 16384 each way");
  Require(w.display >= 0 && w.display <= 63, "a display read is from 0 to 63");
  Require(s.musicVolume >= 0 && s.musicVolume <= 100, "a music volume read is from 0 to 100");
  Require(s.language.empty() || IsGameLanguage(s.language), "a language read is one of the game's");
  Require(s.others.size() <= kMaxKeptSettingsLines, "no more unknown lines are kept than the limit");
}

}  // namespace

int FuzzSettings(const std::uint8_t* data, std::size_t size) {
  // The input has no closing zero, so the length must go along with the pointer.
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const SettingsReadResult read = ReadSettingsText(text);
  // The extra one leaves room for the line that counts the warnings beyond the limit.
  Require(read.warnings.size() <= kMaxSettingsWarnings + 1, "a text gives at most ten warnings and a count");
  for (const std::string& warning : read.warnings)
    Require(!warning.empty() && warning.find('\n') == std::string::npos && warning.size() <= 256,
            "every warning is one short line");
  CheckRanges(read.settings);

  // From here on the reader and the writer are held against each other: whatever the first reading
  // mended or dropped must be settled by now, so the second reading has nothing to warn about.
  const std::string again = SettingsText(read.settings);
  Require(again.size() <= kMaxSettingsBytes, "settings written again fit in a file the game reads");
  const SettingsReadResult reread = ReadSettingsText(again);
  Require(reread.warnings.empty(), "settings written again read back without a warning");
  Require(SameSettings(reread.settings, read.settings), "settings written again read back the same");
  // Comparing the text as well demands that writing is stable, so that loading and saving
  // repeatedly does not keep changing the file.
  Require(SettingsText(reread.settings) == again, "settings written a second time are the same text");
  return 0;
}

}  // namespace kelpen
