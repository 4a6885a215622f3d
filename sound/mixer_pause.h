// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
#pragma once
// Pausing a mixer channel so that the pause holds.

namespace kelpen {

// Mix_Pause, except in SDL's first millisecond: the mixer marks a paused
// channel with the time of the pause (SDL_GetTicks) and takes a mark of 0 for
// none, so such a pause would not hold and the channel would play on. That
// millisecond is waited out.
void PauseMixerChannel(int channel);

}  // namespace kelpen
