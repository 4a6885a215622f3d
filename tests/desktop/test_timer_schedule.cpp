// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// The form's timers as the message loops run them, on a clock the test moves:
// periods start when a timer is switched on, stand still while paused and
// start afresh after, and a late timer runs once without making up what it missed.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "desktop/form.h"
#include "desktop/timer_schedule.h"

namespace kelpen {

namespace {

// A message loop as the desktop runs it: each pass notes the timers, then
// runs those that are due, on a clock that moves only when the test says so.
struct Loop {
  TimerSchedule schedule;
  std::vector<TTimer*> timers;
  std::uint64_t now = 0;
  bool paused = false;

  std::optional<std::uint64_t> Pass() {
    const std::optional<std::uint64_t> next = schedule.NoteAll(timers, now, paused);
    if (paused) return next;
    for (std::size_t i = 0; i < timers.size(); ++i) {
      if (!schedule.Due(i, *timers[i], now)) continue;
      if (timers[i]->OnTimer) timers[i]->OnTimer();
      schedule.Ran(i, *timers[i], now);
    }
    return next;
  }
  // One pass a millisecond up to (not including) `end`.
  void RunUntil(std::uint64_t end) {
    for (; now < end; ++now) Pass();
  }
};

// A timer that writes down when it ran.
struct Recorded {
  TTimer timer;
  std::vector<std::uint64_t> ranAt;
  Recorded(Loop& loop, std::uint32_t interval) {
    timer.Interval = interval;
    timer.OnTimer = [this, &loop] { ranAt.push_back(loop.now); };
    loop.timers.push_back(&timer);
  }
};

using Times = std::vector<std::uint64_t>;

}  // namespace

TEST(TimerSchedule, ATimerRunsAPeriodAfterItIsSwitchedOnAndThenEveryPeriod) {
  Loop loop;
  Recorded frame(loop, 60);
  loop.RunUntil(100);  // off: never runs
  EXPECT_TRUE(frame.ranAt.empty());
  frame.timer.Enabled = true;
  loop.RunUntil(300);
  EXPECT_EQ(frame.ranAt, (Times{160, 220, 280}));
}

TEST(TimerSchedule, SwitchedOffAndOnAgainItStartsAFreshPeriod) {
  Loop loop;
  Recorded frame(loop, 60);
  frame.timer.Enabled = true;
  loop.RunUntil(100);  // ran at 60; next due at 120
  frame.timer.Enabled = false;
  loop.RunUntil(130);
  frame.timer.Enabled = true;
  loop.RunUntil(200);
  EXPECT_EQ(frame.ranAt, (Times{60, 190}));
}

TEST(TimerSchedule, WhilePausedNothingRunsAndThePeriodsStartAfreshAfter) {
  Loop loop;
  Recorded frame(loop, 60);
  Recorded animation(loop, 120);
  frame.timer.Enabled = animation.timer.Enabled = true;
  loop.RunUntil(100);
  loop.paused = true;
  loop.RunUntil(1000);  // far past both timers' due times
  loop.paused = false;
  loop.RunUntil(1200);
  // The last look while paused was at 999: the fresh periods count from there.
  EXPECT_EQ(frame.ranAt, (Times{60, 1059, 1119, 1179}));
  EXPECT_EQ(animation.ranAt, (Times{1119}));
}

TEST(TimerSchedule, ALateTimerRunsOnceAndMissedPeriodsAreNotMadeUp) {
  Loop loop;
  Recorded frame(loop, 60);
  frame.timer.Enabled = true;
  loop.Pass();     // switched on at 0
  loop.now = 250;  // the loop was held up for four periods
  loop.Pass();
  loop.Pass();
  loop.RunUntil(400);
  EXPECT_EQ(frame.ranAt, (Times{250, 310, 370}));
}

TEST(TimerSchedule, ATimerALittleLateKeepsItsBeat) {
  Loop loop;
  Recorded frame(loop, 60);
  frame.timer.Enabled = true;
  loop.Pass();
  loop.now = 65;  // five milliseconds late
  loop.Pass();
  loop.now += 1;
  loop.RunUntil(200);
  EXPECT_EQ(frame.ranAt, (Times{65, 120, 180}));
}

TEST(TimerSchedule, ATimerSwitchedOnByAnotherStartsAtTheNextNote) {
  Loop loop;
  Recorded animation(loop, 120);
  Recorded frame(loop, 60);
  // The frame timer switches the animation clock on during its run at 60.
  frame.timer.OnTimer = [&] {
    frame.ranAt.push_back(loop.now);
    animation.timer.Enabled = true;
  };
  frame.timer.Enabled = true;
  loop.RunUntil(400);
  EXPECT_EQ(animation.ranAt, (Times{181, 301}));
}

TEST(TimerSchedule, TheLoopWaitsForTheFirstTimerDueAndNotAtAllWhenNoneIsOnOrItIsPaused) {
  Loop loop;
  Recorded frame(loop, 60);
  Recorded animation(loop, 120);
  EXPECT_EQ(loop.Pass(), std::nullopt);
  animation.timer.Enabled = true;
  loop.now = 10;
  EXPECT_EQ(loop.Pass(), std::optional<std::uint64_t>(130));
  frame.timer.Enabled = true;
  loop.now = 20;
  EXPECT_EQ(loop.Pass(), std::optional<std::uint64_t>(80));
  loop.paused = true;
  EXPECT_EQ(loop.Pass(), std::nullopt);
}

TEST(TimerSchedule, ATimerNeverNotedIsNeverDue) {
  TimerSchedule schedule;
  TTimer timer;
  timer.Enabled = true;
  timer.Interval = 0;
  EXPECT_FALSE(schedule.Due(3, timer, 1000));
  schedule.Ran(3, timer, 1000);  // nothing to move on, and nothing breaks
  schedule.Note(3, timer, 1000);
  EXPECT_TRUE(schedule.Due(3, timer, 1000));
}

}  // namespace kelpen
