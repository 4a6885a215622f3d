// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// The player's joystick: opened once at start, read once per tick. The stick's
// outer quarters are directions; button 1 confirms on its press, button 2 cancels.
#include "input/joystick.h"

namespace kelpen {

namespace {
// InitJoy asks the device for its ranges once and stores them in the TJoyState. GetJoyPos measures
// each later reading against those ranges, so InitJoy has to run first. JoystickStep works on the
// first angler: it takes a fresh reading and turns it into directions and requests in the
// GameState.
TJoyCaps FromDevice(const JoyCaps& c) { return {c.wXmin, c.wXmax, c.wYmin, c.wYmax, c.wNumButtons}; }
TJoyInfo FromDevice(const JoyInfo& i) { return {i.wXpos, i.wYpos, i.wZpos, i.wButtons}; }
}  // namespace

void InitJoy(Desktop& desktop, TJoyState& joy, u8 id) {
  joy.Valid = joy.Present = false;
  joy.Button1 = joy.Button2 = joy.Button3 = joy.Button4 = false;
  joy.JoyLeft = joy.JoyRight = joy.JoyUp = joy.JoyDown = false;
  joy.Id = id;
  JoyCaps caps;
  if (desktop.JoyGetDevCaps(id, caps) == JOYERR_NOERROR) {
    joy.Caps = FromDevice(caps);
    joy.Valid = true;
    joy.Present = true;
  }
}

void GetJoyPos(Desktop& desktop, TJoyState& joy) {
  joy.Valid = false;
  joy.Button1 = joy.Button2 = joy.Button3 = joy.Button4 = false;
  joy.JoyLeft = joy.JoyRight = joy.JoyUp = joy.JoyDown = false;
  if (!joy.Present) return;
  JoyInfo reading;
  if (desktop.JoyGetPos(joy.Id, reading) != JOYERR_NOERROR) return;
  joy.Info = FromDevice(reading);
  joy.Valid = true;
  const TJoyInfo& i = joy.Info;
  joy.Button1 = (i.wButtons & 1u) != 0;
  joy.Button2 = (i.wButtons & 2u) != 0;
  joy.Button3 = (i.wButtons & 4u) != 0;
  joy.Button4 = (i.wButtons & 8u) != 0;
  const TJoyCaps& c = joy.Caps;
  // With a range of 0 .. 65535, qx is 16383: left is a position below 16383 and right one above
  // 49152.
  const std::uint32_t qx = (c.wXmax - c.wXmin) / 4u;
  const std::uint32_t qy = (c.wYmax - c.wYmin) / 4u;
  joy.JoyLeft = i.wXpos < c.wXmin + qx;
  joy.JoyRight = i.wXpos > c.wXmax - qx;
  joy.JoyUp = i.wYpos < c.wYmin + qy;
  joy.JoyDown = i.wYpos > c.wYmax - qy;
}

void JoystickStep(Desktop& desktop, GameState& G) {
  TAngler& p = G.Anglers[0];
  TJoyState& joy = p.Joy;
  GetJoyPos(desktop, joy);
  // A failed reading leaves the angler's directions and the latch as they were.
  if (!joy.Valid) return;
  if (G.Dialog == dlgNone && joy.Button2) G.CancelPressed = true;
  // The latch lets a held button confirm once; a valid reading with the button up re-arms it.
  if (joy.Button1 && !G.ButtonLatch) {
    G.ConfirmPressed = true;
    G.ButtonLatch = true;
  }
  if (!joy.Button1) G.ButtonLatch = false;
  // Assigned rather than or-ed, so a centred stick clears directions set earlier.
  p.Left = joy.JoyLeft;
  p.Right = joy.JoyRight;
  p.Up = joy.JoyUp;
  p.Down = joy.JoyDown;
}

}  // namespace kelpen
