// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
#pragma once
// Level set-up (SpielStarten): a fresh board for the current level.
#include "game/frame_sizes.h"
#include "game/game_state.h"

namespace kelpen {

void SpielStarten(GameState& G, const FrameSizes& sizes);

}  // namespace kelpen
