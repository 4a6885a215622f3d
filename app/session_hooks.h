// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
#pragma once
// What the main window tells a recording or a replay of the session, and asks
// of it: the moments between which the player's input is read, and whether an
// event of the real window reaches the game at all.
#include <cstdint>

#include "game/game_state.h"

namespace kelpen {

class SessionHooks {
 public:
  virtual ~SessionHooks() = default;
  // The form has been created: the seed, the starting language and the
  // joystick are set; a replay puts in the recorded ones.
  virtual void Created(GameState& G) = 0;
  // A frame tick, an animation tick or a key-down event has been handled.
  virtual void FrameTickDone(const GameState& G) = 0;
  virtual void AnimationTickDone() = 0;
  virtual void KeyDownDone(std::uint16_t key) = 0;
  // The player chose the game's language on the options screen, between ticks.
  virtual void LanguageChosen(std::uint8_t language) = 0;
  // Whether a key-down event or a plugged or unplugged pad of the real window
  // reaches the game (a replay takes its own from the file).
  virtual bool PassKeyDown(std::uint16_t key) = 0;
  virtual bool PassDeviceChange() = 0;
  // The form is taken down with this state.
  virtual void Destroyed(const GameState& G) = 0;
};

}  // namespace kelpen
