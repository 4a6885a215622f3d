// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
#pragma once
// The local time, read from the system clock: the time of day every target's
// Desktop::MillisecondsOfDay answers (it seeds the random generator), and the
// date and time a screen picture is named after.
#include <cstdint>
#include <ctime>

namespace kelpen {

// Milliseconds since local midnight.
std::uint32_t LocalMillisecondsOfDay();
// The local date and time now, to the second.
std::tm LocalTimeNow();
// A steady clock in microseconds (Desktop::SteadyMicroseconds).
std::uint64_t SteadyMicrosecondsNow();

}  // namespace kelpen
