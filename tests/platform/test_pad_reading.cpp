// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// The player's pad read through SDL, on SDL's virtual devices: a game
// controller by its standard layout, a plain stick by its axes, hat and first
// buttons, and nothing once it is unplugged.
#include <SDL.h>
#include <gtest/gtest.h>

#include <optional>

#include "platform/sdl/pad_reading.h"
#include "platform/sdl/sdl_handles.h"

namespace kelpen {

namespace {

// A virtual device, plugged in for the test's lifetime (unless pulled first).
// Known by its instance: device indexes move when another device goes.
class VirtualPad {
 public:
  VirtualPad(SDL_JoystickType type, int axes, int buttons, int hats) {
    const int index = SDL_JoystickAttachVirtual(type, axes, buttons, hats);
    if (index >= 0) instance_ = SDL_JoystickGetDeviceInstanceID(index);
  }
  ~VirtualPad() { Pull(); }
  VirtualPad(const VirtualPad&) = delete;
  VirtualPad& operator=(const VirtualPad&) = delete;
  // The device's index now; -1 when it is not plugged in.
  int Index() const {
    for (int i = 0; instance_ >= 0 && i < SDL_NumJoysticks(); ++i)
      if (SDL_JoystickGetDeviceInstanceID(i) == instance_) return i;
    return -1;
  }
  std::int32_t Instance() const { return instance_; }
  void Pull() {
    const int index = Index();
    if (index >= 0) SDL_JoystickDetachVirtual(index);
  }

 private:
  std::int32_t instance_ = -1;
};

class PadReading : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!pads_.Started()) GTEST_SKIP() << "SDL's joysticks cannot start here: " << SDL_GetError();
  }
  SdlSubsystem pads_{SDL_INIT_GAMECONTROLLER};
};

}  // namespace

TEST_F(PadReading, APlainStickGivesItsFirstAxesHatAndFourButtons) {
  VirtualPad device(SDL_JOYSTICK_TYPE_FLIGHT_STICK, 3, 6, 1);
  ASSERT_GE(device.Index(), 0) << SDL_GetError();
  const SdlJoystickPtr stick(SDL_JoystickOpen(device.Index()));
  ASSERT_TRUE(stick) << SDL_GetError();
  SDL_JoystickSetVirtualAxis(stick.get(), 0, -32768);
  SDL_JoystickSetVirtualAxis(stick.get(), 1, 12345);
  SDL_JoystickSetVirtualAxis(stick.get(), 2, 32767);  // a third axis steers nothing
  SDL_JoystickSetVirtualHat(stick.get(), 0, SDL_HAT_LEFTDOWN);
  SDL_JoystickSetVirtualButton(stick.get(), 1, SDL_PRESSED);
  SDL_JoystickSetVirtualButton(stick.get(), 3, SDL_PRESSED);
  SDL_JoystickSetVirtualButton(stick.get(), 4, SDL_PRESSED);  // a fifth button is no part of the game
  SDL_JoystickUpdate();

  const std::optional<PadState> pad = ReadPad(nullptr, stick.get());
  ASSERT_TRUE(pad.has_value());
  EXPECT_EQ(pad->axisX, -32768);
  EXPECT_EQ(pad->axisY, 12345);
  EXPECT_TRUE(pad->padLeft);
  EXPECT_TRUE(pad->padDown);
  EXPECT_FALSE(pad->padRight);
  EXPECT_FALSE(pad->padUp);
  EXPECT_FALSE(pad->buttons[0]);
  EXPECT_TRUE(pad->buttons[1]);
  EXPECT_FALSE(pad->buttons[2]);
  EXPECT_TRUE(pad->buttons[3]);
  EXPECT_EQ(JoyInfoFromPad(*pad).wButtons, 0b1010u);
}

TEST_F(PadReading, AStickWithoutTwoAxesOrAHatStandsInTheMiddle) {
  VirtualPad device(SDL_JOYSTICK_TYPE_FLIGHT_STICK, 1, 2, 0);
  ASSERT_GE(device.Index(), 0) << SDL_GetError();
  const SdlJoystickPtr stick(SDL_JoystickOpen(device.Index()));
  ASSERT_TRUE(stick) << SDL_GetError();
  SDL_JoystickSetVirtualAxis(stick.get(), 0, -32768);
  SDL_JoystickSetVirtualButton(stick.get(), 0, SDL_PRESSED);
  SDL_JoystickUpdate();

  const std::optional<PadState> pad = ReadPad(nullptr, stick.get());
  ASSERT_TRUE(pad.has_value());
  EXPECT_EQ(pad->axisX, 0);
  EXPECT_EQ(pad->axisY, 0);
  EXPECT_FALSE(pad->padLeft || pad->padRight || pad->padUp || pad->padDown);
  EXPECT_TRUE(pad->buttons[0]);
  EXPECT_FALSE(pad->buttons[1]);
}

TEST_F(PadReading, AGameControllerIsReadByItsStandardLayoutBeforeAnyStick) {
  VirtualPad device(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
  ASSERT_GE(device.Index(), 0) << SDL_GetError();
  ASSERT_TRUE(SDL_IsGameController(device.Index()));
  const SdlControllerPtr controller(SDL_GameControllerOpen(device.Index()));
  ASSERT_TRUE(controller) << SDL_GetError();
  SDL_Joystick* raw = SDL_GameControllerGetJoystick(controller.get());
  SDL_JoystickSetVirtualAxis(raw, SDL_CONTROLLER_AXIS_LEFTX, 20000);
  SDL_JoystickSetVirtualAxis(raw, SDL_CONTROLLER_AXIS_LEFTY, -20000);
  SDL_JoystickSetVirtualAxis(raw, SDL_CONTROLLER_AXIS_RIGHTX, -32768);  // the right stick steers nothing
  SDL_JoystickSetVirtualButton(raw, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, SDL_PRESSED);
  SDL_JoystickSetVirtualButton(raw, SDL_CONTROLLER_BUTTON_DPAD_UP, SDL_PRESSED);
  SDL_JoystickSetVirtualButton(raw, SDL_CONTROLLER_BUTTON_B, SDL_PRESSED);
  SDL_JoystickSetVirtualButton(raw, SDL_CONTROLLER_BUTTON_Y, SDL_PRESSED);
  SDL_JoystickSetVirtualButton(raw, SDL_CONTROLLER_BUTTON_START, SDL_PRESSED);
  SDL_GameControllerUpdate();

  // The controller's own joystick is there too: the controller's reading wins.
  const std::optional<PadState> pad = ReadPad(controller.get(), raw);
  ASSERT_TRUE(pad.has_value());
  EXPECT_EQ(pad->axisX, 20000);
  EXPECT_EQ(pad->axisY, -20000);
  EXPECT_TRUE(pad->padRight);
  EXPECT_TRUE(pad->padUp);
  EXPECT_FALSE(pad->padLeft || pad->padDown);
  EXPECT_EQ(JoyInfoFromPad(*pad).wButtons, 0b1010u);  // east and north
}

TEST_F(PadReading, APulledPadOrNoneReadsAsUnplugged) {
  EXPECT_EQ(ReadPad(nullptr, nullptr), std::nullopt);
  VirtualPad device(SDL_JOYSTICK_TYPE_FLIGHT_STICK, 2, 2, 0);
  ASSERT_GE(device.Index(), 0) << SDL_GetError();
  const SdlJoystickPtr stick(SDL_JoystickOpen(device.Index()));
  ASSERT_TRUE(stick) << SDL_GetError();
  ASSERT_TRUE(ReadPad(nullptr, stick.get()).has_value());
  device.Pull();
  SDL_JoystickUpdate();
  EXPECT_EQ(ReadPad(nullptr, stick.get()), std::nullopt);
}

TEST_F(PadReading, ThePlayersPadIsTheFirstDeviceUntilItIsPulled) {
  VirtualPad first(SDL_JOYSTICK_TYPE_FLIGHT_STICK, 2, 2, 0);
  VirtualPad second(SDL_JOYSTICK_TYPE_FLIGHT_STICK, 2, 2, 0);
  ASSERT_GE(first.Index(), 0) << SDL_GetError();
  ASSERT_GE(second.Index(), 0) << SDL_GetError();
  PlayerPad pad;
  JoyCaps caps;
  JoyInfo info;
  EXPECT_EQ(pad.GetPos(0, info), JOYERR_UNPLUGGED);  // nothing opened yet
  pad.OpenIfNone(first.Index());
  ASSERT_TRUE(pad.IsOpen());
  EXPECT_EQ(pad.GetDevCaps(1, caps), JOYERR_UNPLUGGED);  // the game's joystick 0 only
  EXPECT_EQ(pad.GetDevCaps(0, caps), JOYERR_NOERROR);
  EXPECT_EQ(caps.wXmax, 65535u);

  pad.OpenIfNone(second.Index());  // a second device does not take over
  pad.Unplugged(second.Instance());
  EXPECT_EQ(pad.GetPos(0, info), JOYERR_NOERROR);
  EXPECT_EQ(info.wXpos, 32768u);

  first.Pull();
  pad.Unplugged(first.Instance());
  EXPECT_FALSE(pad.IsOpen());
  EXPECT_EQ(pad.GetPos(0, info), JOYERR_UNPLUGGED);
  pad.OpenIfNone(second.Index());  // the next one plugged in is taken
  EXPECT_TRUE(pad.IsOpen());
}

}  // namespace kelpen
