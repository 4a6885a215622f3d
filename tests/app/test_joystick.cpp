// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// The player's joystick, from a fake device behind the desktop.
#include <gtest/gtest.h>

#include "app/form1.h"
#include "desktop/joystick_mapping.h"
#include "input/joystick.h"
#include "platform/headless/headless_desktop.h"

namespace kelpen {

namespace {

// Drives the joystick input through a headless desktop whose presence flag, reading and read
// result the tests set by hand. A Pad joins that desktop to a form and puts the form on the menu.
// The tests then call the reading step alone (GetJoyPos, JoystickStep) or run whole ticks with
// FrameTimerTimer, and check the flags, menu index and screen in f.G. The last test needs no Pad
// and checks how controller readings become joystick values. The desktop is declared before the
// form because the form is constructed on it.
struct Pad {
  HeadlessDesktop desk;
  TForm1 f{desk};
  // Presence is set before InitJoy, which decides from it whether the joystick counts as present.
  explicit Pad(bool present = true) {
    desk.joystickPresent = present;
    f.InitJoy(f.G.Anglers[0].Joy, 0);
    f.G.GameScreen = gsMenu;
    f.G.Level = 1;
  }
  // The axes run from 0 to 65535 with 32767 as the centre, and buttons is a bit mask: 1 is button
  // one, 2 is button two. A reading stays until the next call, so further ticks see the stick or
  // button as held.
  void Stick(std::uint32_t x, std::uint32_t y, std::uint32_t buttons = 0) { desk.joystickInfo = {x, y, 0, buttons}; }
};

}  // namespace

TEST(Joystick, QuarterThresholdsAreStrict) {
  struct Case {
    std::uint32_t x, y;
    bool left, right, up, down;
  };
  // Each limit is tried on both sides: x = 16382 is left and 16383 is not, 49153 is right and
  // 49152 is not. The last case shows that the axes are judged independently.
  const Case cases[] = {
      {16382, 32767, true, false, false, false}, {16383, 32767, false, false, false, false},
      {49153, 32767, false, true, false, false}, {49152, 32767, false, false, false, false},
      {32767, 16382, false, false, true, false}, {32767, 16383, false, false, false, false},
      {32767, 49153, false, false, false, true}, {32767, 49152, false, false, false, false},
      {0, 65535, true, false, false, true},
  };
  for (const Case& c : cases) {
    Pad p;
    p.Stick(c.x, c.y);
    p.f.GetJoyPos(p.f.G.Anglers[0].Joy);
    const TJoyState& j = p.f.G.Anglers[0].Joy;
    EXPECT_TRUE(j.Valid);
    EXPECT_EQ(j.JoyLeft, c.left) << c.x << "," << c.y;
    EXPECT_EQ(j.JoyRight, c.right) << c.x << "," << c.y;
    EXPECT_EQ(j.JoyUp, c.up) << c.x << "," << c.y;
    EXPECT_EQ(j.JoyDown, c.down) << c.x << "," << c.y;
  }
}

TEST(Joystick, ButtonOneConfirmsOncePerPress) {
  Pad p;
  p.f.G.GameScreen = gsSplash;
  p.Stick(32767, 32767, 1);
  JoystickStep(p.desk, p.f.G);
  EXPECT_TRUE(p.f.G.ConfirmPressed);
  EXPECT_TRUE(p.f.G.ButtonLatch);
  // Cleared by hand, so that a later true can only come from a new press.
  p.f.G.ConfirmPressed = false;
  for (int i = 0; i < 5; ++i) JoystickStep(p.desk, p.f.G);  // held
  EXPECT_FALSE(p.f.G.ConfirmPressed);
  p.desk.joystickReadResult = JOYERR_UNPLUGGED;  // a failed read does not release the latch
  // The device already shows the button up, but the failing read must keep that from reaching the
  // latch.
  p.Stick(32767, 32767, 0);
  JoystickStep(p.desk, p.f.G);
  EXPECT_TRUE(p.f.G.ButtonLatch);
  p.desk.joystickReadResult = JOYERR_NOERROR;
  JoystickStep(p.desk, p.f.G);  // seen released
  EXPECT_FALSE(p.f.G.ButtonLatch);
  p.Stick(32767, 32767, 1);
  JoystickStep(p.desk, p.f.G);
  EXPECT_TRUE(p.f.G.ConfirmPressed);
}

TEST(Joystick, AfterAMenuChoiceWithEnterButtonOneMustBeReleasedFirst) {
  Pad p;
  p.f.G.MenuIndex = 2;
  p.f.FormKeyDown(vk::Return);
  p.f.FrameTimerTimer();  // the button is seen released, then the choice sets the latch
  EXPECT_EQ(p.f.G.GameScreen, gsCredits);
  EXPECT_TRUE(p.f.G.ButtonLatch);
  p.Stick(32767, 32767, 1);
  p.f.FrameTimerTimer();  // pressed, but not seen released since the choice
  EXPECT_EQ(p.f.G.GameScreen, gsCredits);
  // Two ticks are needed: one that sees the button up and clears the latch, then one that takes
  // the new press.
  p.Stick(32767, 32767, 0);
  p.f.FrameTimerTimer();
  p.Stick(32767, 32767, 1);
  p.f.FrameTimerTimer();
  EXPECT_EQ(p.f.G.GameScreen, gsMenu);
}

TEST(Joystick, StickReplacesArrowKeysButEnterAndEscapeStillWork) {
  Pad p;
  p.Stick(32767, 32767);  // centred
  p.f.FormKeyDown(vk::Down);
  p.f.FrameTimerTimer();
  EXPECT_EQ(p.f.G.MenuIndex, 0);  // the centred stick wiped the arrow
  // 60000 lies above the limit of 49152, so each of the two ticks moves the index down: 0, 1, 2.
  p.Stick(32767, 60000);
  p.f.FrameTimerTimer();
  p.f.FrameTimerTimer();
  EXPECT_EQ(p.f.G.MenuIndex, 2);  // a held stick steps once per tick
  p.f.FormKeyDown(vk::Return);
  p.Stick(32767, 32767);
  p.f.FrameTimerTimer();
  EXPECT_EQ(p.f.G.GameScreen, gsCredits);
  p.desk.held[vk::Escape] = true;
  p.f.FrameTimerTimer();
  EXPECT_EQ(p.f.G.GameScreen, gsMenu);
}

TEST(Joystick, UnpluggedDeviceLeavesTheKeyboardInCharge) {
  Pad p;
  p.desk.joystickReadResult = JOYERR_UNPLUGGED;
  p.f.FormKeyDown(vk::Down);
  p.f.FrameTimerTimer();
  EXPECT_EQ(p.f.G.MenuIndex, 1);
  EXPECT_FALSE(p.f.G.Anglers[0].Joy.Valid);
}

TEST(Joystick, AbsentAtStartIsNeverRead) {
  Pad p(false);
  EXPECT_FALSE(p.f.G.Anglers[0].Joy.Present);
  p.desk.joystickPresent = true;  // plugged in later
  // Left, up and both buttons at once, so that a reading taken by mistake would show in the flags
  // checked below.
  p.Stick(0, 0, 3);
  p.f.FormKeyDown(vk::Down);
  p.f.FrameTimerTimer();
  EXPECT_EQ(p.f.G.MenuIndex, 1);
  EXPECT_FALSE(p.f.G.ConfirmPressed || p.f.G.CancelPressed);
}

TEST(Joystick, APadPluggedInLaterIsTakenWhenTheDesktopReportsItAndDroppedWhenPulled) {
  Pad p(false);
  p.desk.joystickPresent = true;
  p.Stick(32767, 65535, 1);  // stick down, button 1
  p.f.DoDeviceChange();
  EXPECT_TRUE(p.f.G.Anglers[0].Joy.Present);
  p.f.FrameTimerTimer();
  EXPECT_EQ(p.f.G.GameScreen, gsRules) << "button 1 chose the menu's first entry";

  p.f.G.GameScreen = gsMenu;
  p.f.G.MenuIndex = 0;
  p.desk.joystickPresent = false;  // pulled out
  p.f.DoDeviceChange();
  p.f.FormKeyDown(vk::Down);
  p.f.FrameTimerTimer();
  EXPECT_FALSE(p.f.G.Anglers[0].Joy.Valid);
  EXPECT_EQ(p.f.G.MenuIndex, 1) << "the keyboard stays in charge";

  p.desk.joystickPresent = true;  // and back: the pad open from before is read again
  p.Stick(0, 32767, 0);
  p.f.DoDeviceChange();
  p.f.FrameTimerTimer();
  EXPECT_TRUE(p.f.G.Anglers[0].Joy.Valid);
  EXPECT_TRUE(p.f.G.Anglers[0].Joy.JoyLeft);
}

TEST(Joystick, ButtonTwoCancelsOnlyWithoutADialog) {
  Pad p;
  p.f.G.GameScreen = gsPlaying;
  p.f.G.Match = msIdle;  // keeps the match logic out of this test
  p.f.G.Dialog = dlgLeaveNo;
  p.Stick(32767, 32767, 2);
  p.f.FrameTimerTimer();
  EXPECT_FALSE(p.f.G.CancelPressed);
  EXPECT_EQ(p.f.G.Dialog, dlgLeaveNo);
  p.f.G.Dialog = dlgNone;
  // Button two is still held from the tick before. It cancels as soon as the dialog is gone, so a
  // press ignored under a dialog needs no release first.
  p.f.FrameTimerTimer();
  EXPECT_EQ(p.f.G.Dialog, dlgLeaveNo);  // the play screen opened the leave dialog
  EXPECT_TRUE(p.f.G.CancelPressed);
  p.Stick(32767, 32767, 4 | 8);  // buttons 3 and 4 do nothing
  p.f.G.Dialog = dlgNone;
  p.f.G.CancelPressed = false;
  p.f.FrameTimerTimer();
  EXPECT_FALSE(p.f.G.CancelPressed);
  EXPECT_FALSE(p.f.G.ConfirmPressed);
}

TEST(Joystick, ControllerReadingsMapOntoTheFullRange) {
  PadState s;
  // The signed axis is shifted by 32768: -32768 becomes 0, 0 becomes 32768 and 32767 becomes
  // 65535.
  s.axisX = -32768;
  s.axisY = 32767;
  JoyInfo i = JoyInfoFromPad(s);
  EXPECT_EQ(i.wXpos, 0u);
  EXPECT_EQ(i.wYpos, 65535u);
  s = PadState{};
  i = JoyInfoFromPad(s);
  EXPECT_EQ(i.wXpos, 32768u);  // centred counts as neither side
  // The direction pad overrides the centred stick with full deflection, and the first two buttons
  // give the mask 1 + 2 = 3.
  s.padUp = true;
  s.padRight = true;
  s.buttons[0] = true;
  s.buttons[1] = true;
  i = JoyInfoFromPad(s);
  EXPECT_EQ(i.wXpos, 65535u);
  EXPECT_EQ(i.wYpos, 0u);
  EXPECT_EQ(i.wButtons, 3u);
  s.padLeft = true;  // left and right together: the stick decides
  EXPECT_EQ(JoyInfoFromPad(s).wXpos, 32768u);
}

}  // namespace kelpen
