// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
#pragma once
// How a stick or game controller becomes one joystick reading: axes on
// 0 .. 65535 (so that the quarter thresholds are exact), buttons 1..4 as bits 0..3.
#include <cstdint>

#include "desktop/desktop.h"

namespace kelpen {

struct PadState {
  std::int16_t axisX = 0, axisY = 0;                                       // -32768 .. 32767, negative is left / up
  bool padLeft = false, padRight = false, padUp = false, padDown = false;  // D-pad or hat
  bool buttons[4] = {false, false, false, false};                          // south, east, west, north
};

inline JoyCaps FullRangeCaps() { return JoyCaps{0, 65535, 0, 65535, 4}; }

inline std::uint32_t AxisToRange(std::int16_t v) { return static_cast<std::uint32_t>(v + 32768); }

inline JoyInfo JoyInfoFromPad(const PadState& s) {
  JoyInfo info;
  info.wXpos = AxisToRange(s.axisX);
  info.wYpos = AxisToRange(s.axisY);
  // The D-pad wins over the stick: it is a full push.
  if (s.padLeft != s.padRight) info.wXpos = s.padLeft ? 0u : 65535u;
  if (s.padUp != s.padDown) info.wYpos = s.padUp ? 0u : 65535u;
  info.wZpos = 32768;
  for (unsigned b = 0; b < 4; ++b)
    if (s.buttons[b]) info.wButtons |= 1u << b;
  return info;
}

}  // namespace kelpen
