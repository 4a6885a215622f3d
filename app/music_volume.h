// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
#pragma once
// The music's volume and its keys. The keys are ones the game has no use for:
// 0, - and + of the main keys (side by side on most keyboards; = stands for +
// where + needs Shift), the same on the number pad, and the keyboard's own
// mute and volume keys where the system hands them over. Letters are read by
// the hidden key rows, and the arrows, Enter, Escape, F11 and F12 have their
// jobs; these keys never reach the game.
#include <cstdint>
#include <string>

namespace kelpen {

inline constexpr int kVolumeStep = 10;

struct MusicVolume {
  int volume = 100;  // 0 to 100
  bool muted = false;
  bool operator==(const MusicVolume&) const = default;
};

enum class VolumeKey { None, Mute, Quieter, Louder };

VolumeKey VolumeKeyOf(std::uint16_t vkCode);
// The volume after the key: mute switches the music off and on again at its
// volume; quieter and louder step by kVolumeStep within 0 to 100, and switch
// muted music on again.
MusicVolume AfterVolumeKey(MusicVolume music, VolumeKey key);
// The command that sets the music player's volume (0 to 1000; 0 when muted).
std::string VolumeCommand(const MusicVolume& music);

}  // namespace kelpen
