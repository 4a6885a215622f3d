// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// What the event pump hands the form beside the game's own input: a game
// controller's buttons and stick pushes (on SDL's virtual devices), a click
// on the picture, and whether anything is still held.
#include <SDL.h>
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/headless/headless_desktop.h"
#include "platform/sdl/event_pump.h"
#include "platform/sdl/sdl_handles.h"

namespace kelpen {

namespace {

class RecordingForm : public TForm {
 public:
  void DoPadButton(PadButton button) override { buttons.push_back(button); }
  void DoPointerDown(int x, int y) override { points.emplace_back(x, y); }
  std::vector<PadButton> buttons;
  std::vector<std::pair<int, int>> points;
};

// The frame lies at (100, 50) in the window, at half its size.
class HalfSizeTarget : public SdlEventTarget {
 public:
  void CloseRequested() override {}
  void FocusChanged(bool) override {}
  void WindowChanged() override {}
  void ToggleFullscreen() override {}
  bool TakeOwnKey(SDL_Keycode, bool, bool) override { return false; }
  void PlayerGesture() override {}
  bool FramePoint(int x, int y, int& frameX, int& frameY) const override {
    if (x < 100 || y < 50 || x >= 612 || y >= 434) return false;
    frameX = (x - 100) * 2;
    frameY = (y - 50) * 2;
    return true;
  }
};

class EventPumpInput : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!pads_.Started()) GTEST_SKIP() << "SDL's game controllers cannot start here: " << SDL_GetError();
  }
  // Hands every event SDL has gathered to the pump.
  void Pump() {
    SDL_GameControllerUpdate();
    SDL_Event ev;
    while (SDL_PollEvent(&ev) == 1) pump.Handle(form, ev);
  }
  SdlSubsystem pads_{SDL_INIT_GAMECONTROLLER};
  HeadlessDesktop desk;
  HalfSizeTarget target;
  SdlEventPump pump{desk, target};
  RecordingForm form;
};

}  // namespace

TEST_F(EventPumpInput, AControllersButtonsAndStickPushesReachTheForm) {
  const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                              SDL_CONTROLLER_BUTTON_MAX, 0);
  ASSERT_GE(index, 0) << SDL_GetError();
  Pump();  // the device's arrival opens it as the player's pad
  ASSERT_TRUE(pump.Pad().IsOpen());
  SDL_Joystick* raw = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index));
  ASSERT_NE(raw, nullptr);
  const auto press = [&](SDL_GameControllerButton b, bool down) {
    SDL_JoystickSetVirtualButton(raw, b, down ? SDL_PRESSED : SDL_RELEASED);
    Pump();
  };
  const auto push = [&](SDL_GameControllerAxis a, int value) {
    SDL_JoystickSetVirtualAxis(raw, a, static_cast<Sint16>(value));
    Pump();
  };

  press(SDL_CONTROLLER_BUTTON_START, true);
  press(SDL_CONTROLLER_BUTTON_START, false);
  press(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true);
  press(SDL_CONTROLLER_BUTTON_DPAD_DOWN, false);
  press(SDL_CONTROLLER_BUTTON_B, true);
  EXPECT_TRUE(pump.InputHeld()) << "the east button is still down";
  press(SDL_CONTROLLER_BUTTON_B, false);
  EXPECT_FALSE(pump.InputHeld());
  push(SDL_CONTROLLER_AXIS_LEFTX, 30000);
  push(SDL_CONTROLLER_AXIS_LEFTX, 32000);  // still the same push
  push(SDL_CONTROLLER_AXIS_LEFTX, 12000);  // not back far enough to push again
  push(SDL_CONTROLLER_AXIS_LEFTX, 30000);
  push(SDL_CONTROLLER_AXIS_LEFTX, 0);
  push(SDL_CONTROLLER_AXIS_LEFTX, -30000);
  push(SDL_CONTROLLER_AXIS_LEFTY, -30000);
  push(SDL_CONTROLLER_AXIS_RIGHTY, 30000);  // the right stick steers nothing

  const std::vector<PadButton> expected{PadButton::Start, PadButton::Down, PadButton::East,
                                        PadButton::Right, PadButton::Left, PadButton::Up};
  EXPECT_EQ(form.buttons, expected);
  SDL_JoystickDetachVirtual(index);
}

TEST_F(EventPumpInput, AClickOnThePictureReachesTheFormInTheFramesPixels) {
  const auto click = [&](int x, int y, Uint8 button) {
    SDL_Event ev{};
    ev.type = SDL_MOUSEBUTTONDOWN;
    ev.button.button = button;
    ev.button.x = x;
    ev.button.y = y;
    pump.Handle(form, ev);
  };
  click(110, 60, SDL_BUTTON_LEFT);
  click(611, 433, SDL_BUTTON_LEFT);
  click(50, 60, SDL_BUTTON_LEFT);     // on the bar beside the picture
  click(300, 200, SDL_BUTTON_RIGHT);  // only the main button
  const std::vector<std::pair<int, int>> expected{{20, 20}, {1022, 766}};
  EXPECT_EQ(form.points, expected);
}

}  // namespace kelpen
