// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
#pragma once
// The players' volume, 0 to kMciFullVolume as SETAUDIO gives it, as the
// mixer's volume of a channel. For the players' sources: it includes the mixer.
#include <SDL_mixer.h>

#include "desktop/mci_command.h"

namespace kelpen {

// Even steps, each rounded to the nearest of the mixer's. 0 stays 0: the mixer
// adds nothing of a channel at volume 0 to its output, which stays silent.
inline int MixerVolume(int volume) { return (volume * MIX_MAX_VOLUME + kMciFullVolume / 2) / kMciFullVolume; }

}  // namespace kelpen
