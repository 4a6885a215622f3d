// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
#pragma once
// The three hidden key sequences of a running match.
#include <cstdint>

#include "game/frame_sizes.h"
#include "game/game_state.h"

namespace kelpen {

// One key of a running match: starts, continues or ends a sequence; a finished
// one takes effect at once.
void MatchCheatKey(GameState& G, const FrameSizes& sizes, std::uint16_t key);

}  // namespace kelpen
