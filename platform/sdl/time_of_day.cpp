// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
#include "platform/sdl/time_of_day.h"

#include <ctime>

namespace kelpen {

std::uint32_t LocalMillisecondsOfDay() {
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  std::tm local{};
  localtime_r(&ts.tv_sec, &local);
  const std::int64_t second = (local.tm_hour * 60 + local.tm_min) * 60 + local.tm_sec;
  return static_cast<std::uint32_t>(second * 1000 + ts.tv_nsec / 1000000);
}

}  // namespace kelpen
