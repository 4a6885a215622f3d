// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
#pragma once
// A fingerprint of the game state, to tell at a replay's checkpoints whether
// playing it again still follows the recorded session.
#include <cstdint>

#include "game/game_state.h"

namespace kelpen {

// 64-bit FNV-1a over every field of GameState, one after the other in the
// order they are declared, each as its own width in little-endian bytes (a
// bool as one byte, 0 or 1): the screen, menu cursor, dialog, level, match,
// fish left, language, the computer's target, the hidden key sequence's place,
// the animation counters and the big fish, the pending confirm and cancel, the
// button latch and Escape; every fish slot; both anglers with their hooks,
// poses, scores, requests, catches and joysticks (validity, presence, id, axis
// ranges, last reading, buttons and directions); the random generator's seed;
// and the window requests. Never the struct's raw bytes, whose padding is
// undefined, so equal states always give equal sums, on every platform.
std::uint64_t StateChecksum(const GameState& G);

}  // namespace kelpen
