// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
#pragma once
// When each of the form's timers is due, for the message loops of the desktop
// and the browser (milliseconds of any steady clock). A timer starts its
// period when it is switched on; while the loop is paused the clocks stand
// still, and they start their periods afresh after; a timer that ran late runs
// once, and its missed periods are not made up.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "desktop/form.h"

namespace kelpen {

class TimerSchedule {
 public:
  // Takes note of whether timer `i` is on at `now`: one switched on since the
  // last note, and every one that is on while paused, starts its period now.
  void Note(std::size_t i, const TTimer& timer, std::uint64_t now, bool paused = false);
  // Notes every timer; returns when the first of those that are on is due,
  // nullopt when none is on or the loop is paused.
  std::optional<std::uint64_t> NoteAll(const std::vector<TTimer*>& timers, std::uint64_t now, bool paused);

  // True when timer `i` was on at its last note, still is, and its period is
  // over at `now`.
  bool Due(std::size_t i, const TTimer& timer, std::uint64_t now) const;
  // Timer `i` ran at `now`: its next period follows the last, or starts at
  // `now` when it ran too late for that.
  void Ran(std::size_t i, const TTimer& timer, std::uint64_t now);

 private:
  std::vector<std::uint64_t> due_;
  std::vector<bool> wasOn_;
};

}  // namespace kelpen
