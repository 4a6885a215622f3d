// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
#include "app/options_screen.h"

#include "game/language_file.h"

namespace kelpen {

namespace {

// `value` stepped by `direction` (+1 or -1) round `count` choices.
int Round(int value, int direction, int count) { return count > 0 ? ((value + direction) % count + count) % count : 0; }

// The order of the pushes is the order the cursor walks. Controls and Back are added
// unconditionally, so the list is never empty and Current() has a line to return.
std::vector<OptionItem> ItemsFor(const OptionsPlace& place) {
  std::vector<OptionItem> items;
  if (place.windowChoices) {
    items.push_back(OptionItem::WindowMode);
    items.push_back(OptionItem::Scale);
    if (place.displays > 1) items.push_back(OptionItem::Display);
  }
  items.push_back(OptionItem::MusicVolume);
  items.push_back(OptionItem::Mute);
  items.push_back(OptionItem::Language);
  if (place.windowChoices) items.push_back(OptionItem::PauseWhenInactive);
  if (!place.settingsFile.empty()) items.push_back(OptionItem::SettingsFile);
  items.push_back(OptionItem::Controls);
  items.push_back(OptionItem::Back);
  return items;
}

}  // namespace

// The cursor goes back to 0 along with the new list, as that list may be shorter than the one it
// last stood in.
void OptionsScreen::Open(const OptionsPlace& place, const OptionValues& values) {
  place_ = place;
  values_ = values;
  items_ = ItemsFor(place);
  cursor_ = 0;
  open_ = true;
}

OptionsOutcome OptionsScreen::Apply(OptionsInput input) {
  switch (input) {
    case OptionsInput::Up:
      if (cursor_ == 0) return OptionsOutcome::Nothing;
      --cursor_;
      return OptionsOutcome::Moved;
    case OptionsInput::Down:
      // Adding to the cursor rather than subtracting from the unsigned size avoids a wrap below
      // zero.
      if (cursor_ + 1 >= items_.size()) return OptionsOutcome::Nothing;
      ++cursor_;
      return OptionsOutcome::Moved;
    case OptionsInput::Left: return Step(-1);
    case OptionsInput::Right: return Step(+1);
    // Closed is only reported here; open_ stays true until the owner calls Close().
    case OptionsInput::Choose: return Current() == OptionItem::Back ? OptionsOutcome::Closed : Step(+1);
    case OptionsInput::Back: return OptionsOutcome::Closed;
  }
  return OptionsOutcome::Nothing;
}

OptionsOutcome OptionsScreen::Point(std::size_t index) {
  if (index >= items_.size()) return OptionsOutcome::Nothing;
  cursor_ = index;
  return Apply(OptionsInput::Choose);
}

OptionsOutcome OptionsScreen::Step(int direction) {
  WindowSettings& window = values_.window;
  // Kept to tell a real change from a step that had no effect, whichever line it was.
  const OptionValues before = values_;
  switch (Current()) {
    case OptionItem::WindowMode:
      // With two choices both directions do the same, so `direction` is not looked at.
      window.mode = window.mode == WindowMode::Fullscreen ? WindowMode::Window : WindowMode::Fullscreen;
      break;
    case OptionItem::Scale:
      // Three scales, going round: from 0 a step left gives (-1 % 3 + 3) % 3 = 2.
      window.scale = static_cast<FrameScale>(Round(static_cast<int>(window.scale), direction, 3));
      break;
    case OptionItem::Display: window.display = Round(window.display, direction, place_.displays); break;
    case OptionItem::MusicVolume:
      // Shares the volume keys' rule, so a step also switches muted music on: at 100 and muted,
      // Right leaves 100 but still counts as Changed.
      values_.music = AfterVolumeKey(values_.music, direction < 0 ? VolumeKey::Quieter : VolumeKey::Louder);
      break;
    case OptionItem::Mute: values_.music = AfterVolumeKey(values_.music, VolumeKey::Mute); break;
    case OptionItem::Language: values_.language = Round(values_.language, direction, kLanguages); break;
    case OptionItem::PauseWhenInactive: window.pauseWhenInactive = !window.pauseWhenInactive; break;
    case OptionItem::SettingsFile:
    case OptionItem::Controls:
    case OptionItem::Back: break;
  }
  return values_ == before ? OptionsOutcome::Nothing : OptionsOutcome::Changed;
}

}  // namespace kelpen
