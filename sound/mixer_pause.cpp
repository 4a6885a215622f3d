// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
#include "sound/mixer_pause.h"

#include <SDL.h>
#include <SDL_mixer.h>

namespace kelpen {

void PauseMixerChannel(int channel) {
  while (SDL_GetTicks() == 0) SDL_Delay(1);
  Mix_Pause(channel);
}

}  // namespace kelpen
