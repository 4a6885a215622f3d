// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
#include "sound/mixer_volume.h"

#include <SDL_mixer.h>

#include "desktop/mci_command.h"

namespace kelpen {

int MixerVolume(int volume) { return (volume * MIX_MAX_VOLUME + kMciFullVolume / 2) / kMciFullVolume; }

}  // namespace kelpen
