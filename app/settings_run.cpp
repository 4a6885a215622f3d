// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
#include "app/settings_run.h"

#include <string_view>

#include "game/language_file.h"

namespace kelpen {

// Lays the command line over the settings file to get a run's start, and later decides what goes
// back into the file. SettingsToKeep compares the end with that start, not with the file, so a
// value given only on the command line counts as unchanged and the file's own value survives.
RunSettings SettingsOfRun(const Settings& file, const Options& options) {
  RunSettings run;
  run.window = file.window;
  const WindowSettings& given = options.window;
  run.window.renderer = given.renderer;
  if (options.windowGiven.mode) run.window.mode = given.mode;
  if (options.windowGiven.size) {
    run.window.windowWidth = given.windowWidth;
    run.window.windowHeight = given.windowHeight;
  }
  if (options.windowGiven.display) run.window.display = given.display;
  if (options.windowGiven.scale) run.window.scale = given.scale;
  if (options.windowGiven.pauseWhenInactive) run.window.pauseWhenInactive = given.pauseWhenInactive;
  run.music = MusicVolume{file.musicVolume, file.musicMuted};
  // A negative volume means none was given; 0 is a real choice.
  if (options.musicVolume >= 0) run.music.volume = options.musicVolume;
  // The option can only mute, never lift the file's mute.
  if (options.mute) run.music.muted = true;
  // A code not in the table leaves `language` at -1.
  for (int l = 0; l < kLanguages; ++l)
    if (file.language == kLanguageCodes[l]) run.language = l;
  return run;
}

Settings SettingsToKeep(const Settings& file, const RunSettings& start, const RunEnd& end) {
  Settings keep = file;
  // A fullscreen file run and ended in a window by command line stays fullscreen.
  if (end.window.mode != start.window.mode) keep.window.mode = end.window.mode;
  // A window's size is the player's when the run ends in a window it could resize.
  if (end.window.mode == WindowMode::Window &&
      (end.window.windowWidth != start.window.windowWidth || end.window.windowHeight != start.window.windowHeight)) {
    keep.window.windowWidth = end.window.windowWidth;
    keep.window.windowHeight = end.window.windowHeight;
  }
  if (end.music.volume != start.music.volume) keep.musicVolume = end.music.volume;
  if (end.music.muted != start.music.muted) keep.musicMuted = end.music.muted;
  // The range check protects the table index.
  if (end.language != end.languageAtStart && end.language >= 0 && end.language < kLanguages)
    keep.language = kLanguageCodes[end.language];
  return keep;
}

}  // namespace kelpen
