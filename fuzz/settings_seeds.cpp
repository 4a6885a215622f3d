// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// The settings files the settings fuzzer starts from; most are written by the
// game's own writer, so that they follow the format as it is.
#include "app/settings_file.h"
#include "fuzz/settings_target.h"

namespace kelpen {

std::vector<NamedSettingsText> SettingsSeeds() {
  Settings changed;
  changed.window.mode = WindowMode::Window;
  changed.window.windowWidth = 1280;
  changed.window.windowHeight = 960;
  changed.window.scale = FrameScale::Integer;
  changed.window.display = 1;
  changed.window.pauseWhenInactive = true;
  changed.musicVolume = 40;
  changed.musicMuted = true;
  changed.language = "es";
  Settings later = changed;
  later.window.scale = FrameScale::Aspect;
  later.others = {{"joystick-dead-zone", "12"}, {"theme", "night = dark"}, {"empty", ""}};
  return {
      {"defaults.ini", SettingsText(Settings{})},
      {"changed.ini", SettingsText(changed)},
      {"from-a-later-game.ini", SettingsText(later)},
      {"by-hand-on-windows.ini",
       "\xEF\xBB\xBF# my settings\r\n\r\n  window\t= window  \r\nwindow-size=800X600\r\nmute = on\r\nlanguage ="},
      {"damaged.ini",
       "scale = aspect\nscale = integer\nmusic-volume = 120\ndisplay\nbad name = 1\nlanguage = d\xC3\n"
       "note = K\xC3\xA4pt'n \xF0\x9F\x90\x9F\n"},
  };
}

}  // namespace kelpen
