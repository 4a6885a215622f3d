// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
#pragma once
// The flow between screens and the confirmation dialog: what the confirm and
// cancel requests and the arrows do on each screen, the main menu's entries,
// the dialog's answers and the way back to the menu.
#include "game/frame_sizes.h"
#include "game/game_state.h"

namespace kelpen {

// Carries out main-menu entry `entry` (Menueauswahl).
void Menueauswahl(GameState& G, u8 entry);
// Ends the match and shows the main menu (BackToMenue).
void BackToMenue(GameState& G);
// Carries out the highlighted answer of the open dialog and closes it (EventAuswahl).
void EventAuswahl(GameState& G);

// One tick of the open dialog: the arrows move its highlight, confirm answers it.
void DialogStep(GameState& G);
// Escape held this tick raises a cancel; the splash, credits and rules screens
// consume it at once and move on.
void EscapePoll(GameState& G);
// One tick of the current screen; during a match, one tick of the fishing.
void ScreenStep(GameState& G, const FrameSizes& sizes);

}  // namespace kelpen
