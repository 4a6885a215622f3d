// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
#pragma once
// Keys reach the game by two roads: key-down events (menus, and the hidden
// sequences during a match) and held keys sampled every tick, so that a held
// arrow moves the hook continuously and Escape is polled.
#include <cstdint>

#include "desktop/desktop.h"
#include "game/frame_sizes.h"
#include "game/game_state.h"

namespace kelpen {

// A key-down event of the main window (FormKeyDown).
void HandleKeyDown(GameState& G, const FrameSizes& sizes, std::uint16_t key);
// The keys held at the start of a tick: the arrows and Enter during a match,
// Escape always.
void SampleKeys(const Desktop& desktop, GameState& G);

}  // namespace kelpen
