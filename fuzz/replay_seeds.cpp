// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// The replays the replay fuzzer starts from, written by the game's own writer so
// that they follow the format as it is.
#include "fuzz/replay_target.h"

#include "formats/replay_file.h"

namespace kelpen {

namespace {

// `ticks` frame ticks of a session with the timers interleaved, keys changing,
// key-down events and checkpoints; `cut` leaves off the end line.
std::string Session(const char* version, std::uint32_t ticks, bool joystick, bool cut) {
  std::string text = ReplayHeaderText(version, 45296789u, 1);
  ReplayEncoder encoder;
  ReplayEvent opened{ReplayEventKind::JoystickOpened, 0, 0, 1, {}, {}};
  if (joystick) opened.range = JoyCaps{0, 65535, 0, 65535, 4};
  text += encoder.Add(opened);
  for (std::uint32_t t = 1; t <= ticks; ++t) {
    ReplayEvent tick{
        ReplayEventKind::FrameTicks, static_cast<std::uint8_t>((t / 9) % 4 == 1 ? kHeldLeft : 0), 0, 1, {}, {}};
    if (joystick) tick.joystick = JoyInfo{t < 40 ? 0u : 65535u, 32767, 0, t % 50 == 0 ? 1u : 0u};
    text += encoder.Add(tick);
    if (t % 2 == 0) text += encoder.Add({ReplayEventKind::AnimationTick, 0, 0, 1, {}, {}});
    if (t % 31 == 0)
      text += encoder.Add({ReplayEventKind::KeyDown, 0, static_cast<std::uint16_t>(37 + t % 4), 1, {}, {}});
    if (t % kReplayCheckpointInterval == 0) text += encoder.Checkpoint(0x0123456789abcdefull * t);
  }
  if (!cut) text += encoder.Finish(0xfedcba9876543210ull);
  return text;
}

}  // namespace

std::vector<NamedReplay> ReplaySeeds() {
  return {
      {"keyboard.replay", Session("1.4.0", 250, false, false)},
      {"joystick.replay", Session("1.4.0", 120, true, false)},
      {"cut-short.replay", Session("1.4.0", 150, false, true)},
      {"older-game.replay", Session("0.9.1", 20, false, false)},
  };
}

}  // namespace kelpen
