// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
#pragma once
// The animation clock's step, every 120 ms while a match is set up.
#include "game/game_state.h"

namespace kelpen {

void AnimationStep(GameState& G);

}  // namespace kelpen
