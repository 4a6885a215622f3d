// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
#include "app/music_volume.h"

#include <algorithm>

#include "desktop/desktop.h"
#include "game/language_file.h"

namespace kelpen {

// Sorts a key code into a volume request, applies it to a by-value copy of the music's setting and
// words the result as a player command, the caller holding the setting between these steps.
VolumeKey VolumeKeyOf(std::uint16_t vkCode) {
  switch (vkCode) {
    case vk::Digit0:
    case vk::Numpad0:
    case vk::VolumeMute: return VolumeKey::Mute;
    case vk::OemMinus:
    case vk::Subtract:
    case vk::VolumeDown: return VolumeKey::Quieter;
    case vk::OemPlus:
    case vk::Add:
    case vk::VolumeUp: return VolumeKey::Louder;
    default: return VolumeKey::None;
  }
}

MusicVolume AfterVolumeKey(MusicVolume music, VolumeKey key) {
  switch (key) {
    case VolumeKey::Mute: music.muted = !music.muted; break;
    case VolumeKey::Quieter:
    case VolumeKey::Louder:
      music.muted = false;
      // From 95, Louder reaches 105 and is cut to 100; from 5, Quieter ends at 0.
      music.volume = std::clamp(music.volume + (key == VolumeKey::Louder ? kVolumeStep : -kVolumeStep), 0, 100);
      break;
    case VolumeKey::None: break;
  }
  return music;
}

std::string VolumeCommand(const MusicVolume& music) {
  // A volume of 60 is sent as 600; muting sends 0 but leaves music.volume untouched.
  const int level = music.muted ? 0 : std::clamp(music.volume, 0, 100) * 10;
  return "SETAUDIO Musik VOLUME TO " + std::to_string(level);
}

}  // namespace kelpen
