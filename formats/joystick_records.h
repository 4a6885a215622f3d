// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
#pragma once
// The joystick's two records, as the desktop hands them to the game: what
// opening it found and one reading. They are here, below the desktop, because
// a replay file stores them as they came (formats/replay_file.h), so the
// desktop, the recorder and the player share one type and nothing converts.
#include <cstdint>

namespace kelpen {

// The joystick's capabilities: the axis ranges are what the game uses.
struct JoyCaps {
  std::uint32_t wXmin = 0, wXmax = 0, wYmin = 0, wYmax = 0;
  std::uint32_t wNumButtons = 0;
  bool operator==(const JoyCaps&) const = default;
};

// One reading of the joystick.
struct JoyInfo {
  std::uint32_t wXpos = 0, wYpos = 0, wZpos = 0, wButtons = 0;
  bool operator==(const JoyInfo&) const = default;
};

}  // namespace kelpen
