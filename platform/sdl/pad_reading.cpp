// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
#include "platform/sdl/pad_reading.h"

#include <SDL.h>

namespace kelpen {

// Keeps at most one pad open, as a game controller or as a plain joystick, and reads its state
// afresh for each question. OpenIfNone fills one of the two handles, Unplugged and Close empty
// them, and ReadPad turns whichever is set into a PadState. GetDevCaps may open a pad, but GetPos
// and AnyButtonHeld only read one that is open already.
std::optional<PadState> ReadPad(SDL_GameController* controller, SDL_Joystick* joystick) {
  PadState s;
  if (controller != nullptr) {
    // A detached controller ends the reading here, without a try at the joystick.
    if (!SDL_GameControllerGetAttached(controller)) return std::nullopt;
    s.axisX = SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTX);
    s.axisY = SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTY);
    s.padLeft = SDL_GameControllerGetButton(controller, SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    s.padRight = SDL_GameControllerGetButton(controller, SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    s.padUp = SDL_GameControllerGetButton(controller, SDL_CONTROLLER_BUTTON_DPAD_UP);
    s.padDown = SDL_GameControllerGetButton(controller, SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    s.buttons[0] = SDL_GameControllerGetButton(controller, SDL_CONTROLLER_BUTTON_A);
    s.buttons[1] = SDL_GameControllerGetButton(controller, SDL_CONTROLLER_BUTTON_B);
    s.buttons[2] = SDL_GameControllerGetButton(controller, SDL_CONTROLLER_BUTTON_X);
    s.buttons[3] = SDL_GameControllerGetButton(controller, SDL_CONTROLLER_BUTTON_Y);
    return s;
  }
  if (joystick == nullptr || !SDL_JoystickGetAttached(joystick)) return std::nullopt;
  if (SDL_JoystickNumAxes(joystick) >= 2) {
    s.axisX = SDL_JoystickGetAxis(joystick, 0);
    s.axisY = SDL_JoystickGetAxis(joystick, 1);
  }
  if (SDL_JoystickNumHats(joystick) >= 1) {
    // The hat is a bit mask: up-left carries both the left and the up bit.
    const Uint8 hat = SDL_JoystickGetHat(joystick, 0);
    s.padLeft = hat & SDL_HAT_LEFT;
    s.padRight = hat & SDL_HAT_RIGHT;
    s.padUp = hat & SDL_HAT_UP;
    s.padDown = hat & SDL_HAT_DOWN;
  }
  const int n = SDL_JoystickNumButtons(joystick);
  // A joystick with two buttons leaves the last two entries as PadState set them.
  for (int b = 0; b < 4 && b < n; ++b) s.buttons[b] = SDL_JoystickGetButton(joystick, b);
  return s;
}

void PlayerPad::OpenIfNone(int index) {
  if (IsOpen() || index < 0 || index >= SDL_NumJoysticks()) return;
  if (SDL_IsGameController(index)) controller_.reset(SDL_GameControllerOpen(index));
  // Also reached when SDL knows the device as a controller but could not open it as one.
  if (!controller_) joystick_.reset(SDL_JoystickOpen(index));
}

void PlayerPad::Unplugged(std::int32_t instance) {
  // SDL reports removals by joystick instance, so a controller is compared through the joystick
  // inside it. That pointer belongs to the controller and is not closed separately.
  SDL_Joystick* js = controller_ ? SDL_GameControllerGetJoystick(controller_.get()) : joystick_.get();
  if (js != nullptr && SDL_JoystickInstanceID(js) == instance) Close();
}

void PlayerPad::Close() {
  controller_.reset();
  joystick_.reset();
}

std::uint32_t PlayerPad::GetDevCaps(std::uint8_t id, JoyCaps& caps) {
  if (id != 0) return JOYERR_UNPLUGGED;
  // Device 0 is tried only when no pad is open; `caps` is written only on success.
  OpenIfNone(0);
  if (!IsOpen()) return JOYERR_UNPLUGGED;
  caps = FullRangeCaps();
  return JOYERR_NOERROR;
}

std::uint32_t PlayerPad::GetPos(std::uint8_t id, JoyInfo& info) const {
  if (id != 0) return JOYERR_UNPLUGGED;
  const std::optional<PadState> pad = ReadPad(controller_.get(), joystick_.get());
  if (!pad) return JOYERR_UNPLUGGED;
  info = JoyInfoFromPad(*pad);
  return JOYERR_NOERROR;
}

bool PlayerPad::AnyButtonHeld() const {
  const std::optional<PadState> pad = ReadPad(controller_.get(), joystick_.get());
  if (!pad) return false;
  for (const bool down : pad->buttons)
    if (down) return true;
  return false;
}

}  // namespace kelpen
