// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
#pragma once
// The options screen over the game: what it lists on a target, where its
// cursor stands and what the player's keys do to the values. It only holds and
// changes values; the window (TForm1) carries each change out and keeps it.
#include <cstdint>
#include <string>
#include <vector>

#include "app/music_volume.h"
#include "desktop/window_settings.h"

namespace kelpen {

// The screen's lines, in the order they are listed.
enum class OptionItem : std::uint8_t {
  WindowMode,         // full screen or window
  Scale,              // stretch, aspect or integer
  Display,            // which monitor
  MusicVolume,        // 0 to 100 in steps of kVolumeStep
  Mute,               // the music off or on
  Language,           // the game's texts, as on the flag screen
  PauseWhenInactive,  // the match stands still while the window is not active
  SettingsFile,       // where the settings are kept (shown only)
  Controls,           // the keys and buttons (a page of its own to come)
  Back,               // closes the screen
};

// What a target offers of the screen's lines.
struct OptionsPlace {
  bool windowChoices = true;  // full screen or window, the scale, pausing: the desktop's
  int displays = 1;           // monitors to choose from; the choice is listed from two on
  std::string settingsFile;   // shown where there is one; empty: not listed
};

// The values the lines show and change.
struct OptionValues {
  WindowSettings window;
  MusicVolume music;
  int language = 0;  // the flag screen's number, 0 to kLanguages - 1
  bool operator==(const OptionValues&) const = default;
};

// The player's requests, from keys, the pad or the pointer.
enum class OptionsInput : std::uint8_t { Up, Down, Left, Right, Choose, Back };

enum class OptionsOutcome : std::uint8_t {
  Nothing,  // the request changed nothing (the cursor at an end, a value at its limit, a line shown only)
  Moved,    // the cursor went to another line
  Changed,  // the value of the cursor's line changed
  Closed,   // the screen is to close
};

class OptionsScreen {
 public:
  // Opens the screen with the cursor on its first line.
  void Open(const OptionsPlace& place, const OptionValues& values);
  void Close() { open_ = false; }
  bool IsOpen() const { return open_; }

  const std::vector<OptionItem>& Items() const { return items_; }
  std::size_t Cursor() const { return cursor_; }
  OptionItem Current() const { return items_[cursor_]; }
  const OptionValues& Values() const { return values_; }
  const OptionsPlace& Place() const { return place_; }

  // Up and Down move the cursor, stopping at either end; Left and Right step
  // the cursor's value back and forth (choices go round, the volume stops at 0
  // and 100); Choose steps it forth, or closes the screen on Back; Back closes
  // it from anywhere.
  OptionsOutcome Apply(OptionsInput input);
  // A click or tap on line `index`: the cursor goes there and chooses it.
  OptionsOutcome Point(std::size_t index);
  // Takes values changed elsewhere (the volume keys, full screen by F11).
  void Update(const OptionValues& values) { values_ = values; }

 private:
  OptionsOutcome Step(int direction);
  bool open_ = false;
  OptionsPlace place_;
  OptionValues values_;
  std::vector<OptionItem> items_{OptionItem::Back};
  std::size_t cursor_ = 0;
};

}  // namespace kelpen
