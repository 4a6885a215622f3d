// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
#pragma once
// The player's pad on SDL, the same on the desktop and in the browser: which
// device it is, and how one reading of it becomes the desktop's joystick.
#include <cstdint>
#include <optional>

#include "desktop/desktop.h"
#include "desktop/joystick_mapping.h"
#include "platform/sdl/sdl_handles.h"

namespace kelpen {

// One reading of a pad: a game controller by its standard layout (left stick,
// D-pad, the south, east, west and north buttons), else a plain joystick by its
// first two axes, first hat and first four buttons. nullopt when the pad has
// been unplugged, or when there is none.
std::optional<PadState> ReadPad(SDL_GameController* controller, SDL_Joystick* joystick);

// The one pad the player steers with: the first device seen, and after it is
// unplugged the next one plugged in.
class PlayerPad {
 public:
  bool IsOpen() const { return controller_ || joystick_; }
  // Device `index` becomes the pad, as a game controller where SDL knows it as
  // one, unless a pad is open already.
  void OpenIfNone(int index);
  // A device was unplugged: when it was the pad, there is none any more.
  void Unplugged(std::int32_t instance);
  void Close();

  // The desktop's joystick 0: the first device plugged in is looked for when
  // the game asks, as the game asks at start-up.
  std::uint32_t GetDevCaps(std::uint8_t id, JoyCaps& caps);
  std::uint32_t GetPos(std::uint8_t id, JoyInfo& info) const;
  // One of the pad's buttons the game reads (south, east, west, north) is down.
  bool AnyButtonHeld() const;

 private:
  // Closed controller first: declared in the reverse of that order.
  SdlJoystickPtr joystick_;
  SdlControllerPtr controller_;
};

}  // namespace kelpen
