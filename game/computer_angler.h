// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
#pragma once
// The computer angler on the right bank: one step per tick of a running match.
#include "game/game_state.h"

namespace kelpen {

void ComputerAnglerStep(GameState& G);

}  // namespace kelpen
