// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
#include "desktop/timer_schedule.h"

namespace kelpen {

// A timer's first tick falls one interval after it is seen switched on. While paused, each call
// moves the due time on again, so a full interval follows the last paused call.
void TimerSchedule::Note(std::size_t i, const TTimer& timer, std::uint64_t now, bool paused) {
  if (i >= due_.size()) {
    due_.resize(i + 1, 0);
    wasOn_.resize(i + 1, false);
  }
  if (timer.Enabled && (!wasOn_[i] || paused)) due_[i] = now + timer.Interval;
  wasOn_[i] = timer.Enabled;
}

std::optional<std::uint64_t> TimerSchedule::NoteAll(const std::vector<TTimer*>& timers, std::uint64_t now,
                                                    bool paused) {
  std::optional<std::uint64_t> next;
  for (std::size_t i = 0; i < timers.size(); ++i) {
    Note(i, *timers[i], now, paused);
    if (timers[i]->Enabled && !paused && (!next || due_[i] < *next)) next = due_[i];
  }
  return next;
}

bool TimerSchedule::Due(std::size_t i, const TTimer& timer, std::uint64_t now) const {
  // A timer switched on since the last Note still has an old due time, so it must wait until Note
  // has seen it.
  return timer.Enabled && i < wasOn_.size() && wasOn_[i] && due_[i] <= now;
}

void TimerSchedule::Ran(std::size_t i, const TTimer& timer, std::uint64_t now) {
  if (i >= due_.size()) return;
  due_[i] += timer.Interval;
  // Missed ticks are dropped, not made up: due at 100 with interval 40, a run at 110 gives 140,
  // but one at 150 gives 190.
  if (due_[i] <= now) due_[i] = now + timer.Interval;
}

}  // namespace kelpen
