// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
#pragma once
// The part of the message loop every SDL target shares: SDL's key, pad and
// window events become the form's handlers, each run through the one wrapper
// that reports its errors; the keys held and the player's pad are kept here.
// What a target does with the events that are not the game's (closing, focus,
// full screen, its own keys) it says through SdlEventTarget.
#include <SDL_events.h>

#include <array>
#include <cstdint>

#include "desktop/desktop.h"
#include "desktop/form.h"
#include "platform/sdl/pad_reading.h"

namespace kelpen {

class SdlEventTarget {
 public:
  virtual ~SdlEventTarget() = default;
  // The window or the program was asked to close.
  virtual void CloseRequested() = 0;
  // The window became the active one (true) or stopped being it; the keys held
  // are let go already.
  virtual void FocusChanged(bool active) = 0;
  // What the window shows must be drawn again (uncovered, resized, shown).
  virtual void WindowChanged() = 0;
  // Alt+Enter or F11, pressed (not repeated).
  virtual void ToggleFullscreen() = 0;
  // Any other key press that is the target's own and not the game's; true when
  // the target took it.
  virtual bool TakeOwnKey(SDL_Keycode key, bool alt, bool repeat) = 0;
  // A key was pressed: the player is there (the browser lets sound start).
  virtual void PlayerGesture() = 0;
  // The pixel of the 1024 x 768 frame at a point of the window (SDL's mouse
  // coordinates); false where the frame is not (the bars beside it).
  virtual bool FramePoint(int x, int y, int& frameX, int& frameY) const = 0;
};

class SdlEventPump {
 public:
  SdlEventPump(Desktop& desktop, SdlEventTarget& target) : desktop_(desktop), target_(target) {}

  void Handle(TForm& form, const SDL_Event& ev);

  // Runs one of the form's handlers; an error it raises is shown, and the loop goes on.
  template <typename Handler>
  void Run(Handler&& handler) {
    RunHandlerReportingErrors(desktop_, handler);
  }

  // True while the key is held, in step with the key events already handled.
  bool KeyDown(std::uint16_t code) const { return code < held_.size() && held_[code]; }
  PlayerPad& Pad() { return pad_; }
  // A key the game reads, or a button of the pad, is held down now.
  bool InputHeld() const;

 private:
  void KeyPressed(TForm& form, const SDL_KeyboardEvent& key);
  void WindowEvent(std::uint8_t event);
  void PadButtonPressed(TForm& form, std::uint8_t button);
  void StickMoved(TForm& form, std::uint8_t axis, std::int16_t value);

  Desktop& desktop_;
  SdlEventTarget& target_;
  PlayerPad pad_;
  std::array<bool, 256> held_{};
  // The left stick's push as a direction, so that a push counts once.
  int stickX_ = 0, stickY_ = 0;
};

}  // namespace kelpen
