// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
#pragma once
// The players' volume, 0 to kMciFullVolume as SETAUDIO gives it, as the
// mixer's volume of a channel.

namespace kelpen {

// Even steps, each rounded to the nearest of the mixer's. 0 stays 0: the mixer
// adds nothing of a channel at volume 0 to its output, which stays silent.
int MixerVolume(int volume);

}  // namespace kelpen
