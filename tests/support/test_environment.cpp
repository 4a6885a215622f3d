// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// Every test runs without a sound card: SDL's dummy audio driver stands in,
// unless the caller chose a driver.
#include <cstdlib>

namespace kelpen {

namespace {
const bool kDummyAudio = [] { return setenv("SDL_AUDIODRIVER", "dummy", 0) == 0; }();
}  // namespace

}  // namespace kelpen
