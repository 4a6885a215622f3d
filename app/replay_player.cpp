// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// Playing a recorded session again, event for event.
#include "app/replay_player.h"

#include <utility>

#include "app/form1.h"
#include "app/replay_keys.h"
#include "game/state_checksum.h"

namespace kelpen {

// replay_ is declared before recordedTicks_, so the count reads the member already filled; the
// parameter has been moved from by then.
ReplayPlayer::ReplayPlayer(Desktop& inner, Replay replay)
    : ForwardingDesktop(inner), replay_(std::move(replay)), recordedTicks_(CountFrameTicks(replay_.events)) {}

// Animation ticks, key presses and the like before the next frame tick run in the same call, and
// their time counts into the step's. Terminated() is asked again before each event, since a
// handler may have ended the program.
void ReplayPlayer::Step(TForm1& form) {
  const std::uint64_t start = timing_ ? SteadyMicroseconds() : 0;
  const std::vector<ReplayEvent>& events = replay_.events;
  while (!Terminated()) {
    if (next_ >= events.size()) {
      Inner().Terminate(0);
      return;
    }
    const ReplayEvent& e = events[next_];
    switch (e.kind) {
      case ReplayEventKind::AnimationTick:
        // Moves on before the handler runs, so a JoyGetDevCaps call from inside it looks at the
        // event after this one.
        ++next_;
        form.AniTimerTimer();
        break;
      case ReplayEventKind::KeyDown:
        ++next_;
        form.FormKeyDown(e.key);
        break;
      case ReplayEventKind::LanguageChosen:
        ++next_;
        form.G.Language = static_cast<u8>(e.key);
        break;
      case ReplayEventKind::JoystickOpened: {
        // Opening the joystick takes this event (JoyGetDevCaps).
        const std::size_t at = next_;
        form.InitJoy(form.G.Anglers[0].Joy, 0);
        // If InitJoy never asked for the range, the event is still here; without this step the
        // loop would run it forever.
        if (next_ == at) ++next_;
        break;
      }
      case ReplayEventKind::FrameTicks:
        held_ = e.keys;
        reading_ = e.joystick;
        // One event stands for `count` ticks with the same input: with a count of 3, usedOfNext_
        // goes to 1, then 2, and the third Step resets it and moves on. This comes before the tick
        // runs, so Destroyed finds all events used if the last tick ends the game.
        if (++usedOfNext_ >= e.count) {
          usedOfNext_ = 0;
          ++next_;
        }
        form.FrameTimerTimer();
        if (timing_) stepMicroseconds_.push_back(SteadyMicroseconds() - start);
        return;
    }
  }
}

bool ReplayPlayer::KeyDown(std::uint16_t vkCode) const { return (held_ & HeldKeyBit(vkCode)) != 0; }

std::uint32_t ReplayPlayer::JoyGetDevCaps(std::uint8_t, JoyCaps& caps) {
  if (next_ >= replay_.events.size() || replay_.events[next_].kind != ReplayEventKind::JoystickOpened)
    return JOYERR_UNPLUGGED;
  // The event is used up even when it holds no range, which is how a failed opening was recorded.
  const std::optional<JoyCaps>& range = replay_.events[next_++].range;
  if (!range) return JOYERR_UNPLUGGED;
  caps = *range;
  return JOYERR_NOERROR;
}

std::uint32_t ReplayPlayer::JoyGetPos(std::uint8_t, JoyInfo& info) {
  if (!reading_) return JOYERR_UNPLUGGED;
  info = *reading_;
  return JOYERR_NOERROR;
}

void ReplayPlayer::Present(const TBitmap& frame, const std::vector<TRect>& changed) {
  if (!changed.empty()) ++framesDrawn_;
  ForwardingDesktop::Present(frame, changed);
}

void ReplayPlayer::Created(GameState& G) { G.Language = replay_.language; }

void ReplayPlayer::FrameTickDone(const GameState& G) {
  ++ticks_;
  const std::vector<ReplayCheckpoint>& checkpoints = replay_.checkpoints;
  // Checkpoints behind the current tick are passed over without a comparison.
  for (; nextCheckpoint_ < checkpoints.size() && checkpoints[nextCheckpoint_].tick <= ticks_; ++nextCheckpoint_)
    if (checkpoints[nextCheckpoint_].tick == ticks_)
      Compare(ticks_, checkpoints[nextCheckpoint_].checksum, StateChecksum(G));
}

bool ReplayPlayer::PassKeyDown(std::uint16_t key) {
  if (key == vk::Escape && !Terminated()) {
    stoppedByPlayer_ = true;
    Inner().Terminate(0);
  }
  return false;
}

void ReplayPlayer::Destroyed(const GameState& G) {
  finalChecksum_ = StateChecksum(G);
  // A replay the player broke off counts neither as a difference nor as an end reached.
  if (stoppedByPlayer_) return;
  const bool allRun = next_ >= replay_.events.size();
  if (!allRun) {
    // The game ended before the recorded session did: it went another way.
    if (!firstDifference_) firstDifference_ = ticks_;
    return;
  }
  if (replay_.end) {
    endChecked_ = true;
    Compare(ticks_, replay_.end->checksum, finalChecksum_);
  }
}

void ReplayPlayer::Compare(std::uint64_t tick, std::uint64_t recorded, std::uint64_t played) {
  // Nothing is compared after the first difference, so lastAgreement_ stays before it: agreeing at
  // 10 and 20 and differing at 30 leaves 20 and 30.
  if (firstDifference_) return;
  if (recorded == played)
    lastAgreement_ = tick;
  else
    firstDifference_ = tick;
}

}  // namespace kelpen
