// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
#pragma once
// The replays the replay reader's fuzz target (FuzzReplay, fuzz/fuzz_targets.h)
// starts its corpus from.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace kelpen {

struct NamedReplay {
  std::string name;
  std::string text;
};

// Replays written by the game's own writer: every kind of event, runs and
// repeats, a joystick, a session cut short, and one of another game version.
std::vector<NamedReplay> ReplaySeeds();

}  // namespace kelpen
