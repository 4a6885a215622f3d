// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
#pragma once
// The fishing simulation: one tick of a running level (PlayStep), and a fish
// leaving play from an angler's hook (FischWeg), which may end the level.
#include "game/frame_sizes.h"
#include "game/game_state.h"

namespace kelpen {

void PlayStep(GameState& G, const FrameSizes& sizes);
void FischWeg(GameState& G, const FrameSizes& sizes, u8 angler);

}  // namespace kelpen
