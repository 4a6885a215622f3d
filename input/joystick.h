// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
#pragma once
// The player's joystick: opened once at start, read once per tick.
#include "desktop/desktop.h"
#include "game/game_state.h"

namespace kelpen {

// Opens joystick `id` into `joy` (InitJoy): present when the device answers.
void InitJoy(Desktop& desktop, TJoyState& joy, u8 id);
// Reads the joystick's position and buttons into `joy` (GetJoyPos).
void GetJoyPos(Desktop& desktop, TJoyState& joy);
// Reads the player's joystick and turns it into this tick's requests.
void JoystickStep(Desktop& desktop, GameState& G);

}  // namespace kelpen
