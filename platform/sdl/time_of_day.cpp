// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
#include "platform/sdl/time_of_day.h"

#include <chrono>

namespace kelpen {

namespace {

// The C library's thread-safe local time has another name on Windows.
std::tm LocalTime(std::time_t at) {
  std::tm local{};
#ifdef _WIN32
  // The Windows function takes the result first, localtime_r takes it last.
  localtime_s(&local, &at);
#else
  localtime_r(&at, &local);
#endif
  return local;
}

}  // namespace

std::uint32_t LocalMillisecondsOfDay() {
  using namespace std::chrono;
  const std::int64_t ms = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
  // Rounds down before 1970 too: -1 ms gives second -1, which leaves 999 ms, where plain division
  // would give second 0 and a negative rest.
  const std::int64_t floorSecond = ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000);
  const std::tm local = LocalTime(static_cast<std::time_t>(floorSecond));
  const std::int64_t second = (local.tm_hour * 60 + local.tm_min) * 60 + local.tm_sec;
  // At 10:00:01.250 this is 36001 * 1000 + 250 = 36001250.
  return static_cast<std::uint32_t>(second * 1000 + (ms - floorSecond * 1000));
}

std::tm LocalTimeNow() { return LocalTime(std::time(nullptr)); }

std::uint64_t SteadyMicrosecondsNow() {
  using namespace std::chrono;
  // The starting point is arbitrary, so only differences between readings mean anything.
  return static_cast<std::uint64_t>(duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count());
}

}  // namespace kelpen
