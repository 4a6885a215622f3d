// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
#pragma once
// The rules' part of the 60 ms tick, once the keys and the joystick have been
// read into this tick's requests.
#include "game/frame_sizes.h"
#include "game/game_state.h"

namespace kelpen {

// The open dialog reacts, or else the computer angler, the Escape poll and the
// current screen take their steps; then the tick's requests are cleared.
void FrameTick(GameState& G, const FrameSizes& sizes);

}  // namespace kelpen
