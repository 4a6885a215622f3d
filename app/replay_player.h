// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
#pragma once
// Plays a recorded session again (--replay): it stands between the game and
// the desktop and answers the game's questions about the player's input from
// the replay, and it runs the recorded events in their recorded order, one
// frame tick per Step. The real keys and pads reach the game no more; Escape
// ends the replay. The state's checksum is compared at every checkpoint and at
// the end, and the first checkpoint that differs is remembered.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/forwarding_desktop.h"
#include "app/session_hooks.h"
#include "formats/replay_file.h"

namespace kelpen {

class TForm1;

class ReplayPlayer : public ForwardingDesktop, public SessionHooks {
 public:
  ReplayPlayer(Desktop& inner, Replay replay);

  // Runs the recorded events up to and including the next frame tick. After the
  // last one, ends the program through the desktop.
  void Step(TForm1& form);
  // Times every Step with the desktop's steady clock (the timedemo).
  void TimeSteps() { timing_ = true; }

  // How it went.
  std::uint64_t TicksPlayed() const { return ticks_; }
  std::uint64_t TicksRecorded() const { return recordedTicks_; }
  bool StoppedByPlayer() const { return stoppedByPlayer_; }
  // The tick of the first checkpoint (or the end) whose state differs; none
  // while all agree.
  std::optional<std::uint64_t> FirstDifference() const { return firstDifference_; }
  // The tick of the last checkpoint before it that agreed (0 for the start).
  std::uint64_t LastAgreement() const { return lastAgreement_; }
  bool EndReached() const { return endChecked_; }
  std::uint64_t FinalChecksum() const { return finalChecksum_; }
  const std::vector<std::uint64_t>& StepMicroseconds() const { return stepMicroseconds_; }
  int FramesDrawn() const { return framesDrawn_; }
  const Replay& Recorded() const { return replay_; }

  // Desktop: the recorded input in place of the real one.
  bool KeyDown(std::uint16_t vkCode) const override;
  std::uint32_t JoyGetDevCaps(std::uint8_t id, JoyCaps& caps) override;
  std::uint32_t JoyGetPos(std::uint8_t id, JoyInfo& info) override;
  std::uint32_t MillisecondsOfDay() const override { return replay_.seed; }
  // The product page was opened when the session was played; not again.
  void OpenUrl(const std::string&) override {}
  void Present(const TBitmap& frame, const std::vector<TRect>& changed) override;

  // SessionHooks.
  void Created(GameState& G) override;
  void FrameTickDone(const GameState& G) override;
  void AnimationTickDone() override {}
  void KeyDownDone(std::uint16_t) override {}
  void LanguageChosen(std::uint8_t) override {}
  bool PassKeyDown(std::uint16_t key) override;
  bool PassDeviceChange() override { return false; }
  void Destroyed(const GameState& G) override;

 private:
  void Compare(std::uint64_t tick, std::uint64_t recorded, std::uint64_t played);

  Replay replay_;
  std::uint64_t recordedTicks_ = 0;
  std::size_t next_ = 0;          // the next event to run
  std::uint32_t usedOfNext_ = 0;  // of its frame ticks, those run already
  std::uint8_t held_ = 0;         // the keys of the frame tick running
  std::optional<JoyInfo> reading_;
  std::size_t nextCheckpoint_ = 0;
  std::uint64_t ticks_ = 0;
  bool stoppedByPlayer_ = false;
  bool endChecked_ = false;
  std::optional<std::uint64_t> firstDifference_;
  std::uint64_t lastAgreement_ = 0;
  std::uint64_t finalChecksum_ = 0;
  bool timing_ = false;
  std::vector<std::uint64_t> stepMicroseconds_;
  int framesDrawn_ = 0;
};

}  // namespace kelpen
