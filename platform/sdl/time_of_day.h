// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
#pragma once
// The local time of day, read from the system clock: what every target's
// Desktop::MillisecondsOfDay answers, for seeding the random generator.
#include <cstdint>

namespace kelpen {

// Milliseconds since local midnight.
std::uint32_t LocalMillisecondsOfDay();

}  // namespace kelpen
