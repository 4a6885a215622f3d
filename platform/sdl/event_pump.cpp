// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
#include "platform/sdl/event_pump.h"

#include "platform/sdl/key_mapping.h"

namespace kelpen {

// Sends each SDL event either to the target or to one of the form's handlers. Form handlers go
// through Run, which reports an error and lets the loop go on, while the target's methods are
// called directly. Key presses and releases both pass through VirtualKey, so a release clears the
// same slot of held_ that its press set. InputHeld joins that table with a fresh reading of the
// pad.
void SdlEventPump::Handle(TForm& form, const SDL_Event& ev) {
  switch (ev.type) {
    case SDL_QUIT: target_.CloseRequested(); break;
    case SDL_WINDOWEVENT: WindowEvent(ev.window.event); break;
    case SDL_KEYDOWN: KeyPressed(form, ev.key); break;
    case SDL_KEYUP: held_[VirtualKey(ev.key.keysym)] = false; break;
    case SDL_JOYDEVICEADDED:
      // A pad plugged in while none is open becomes the player's.
      pad_.OpenIfNone(ev.jdevice.which);
      Run([&] { form.DoDeviceChange(); });
      break;
    case SDL_JOYDEVICEREMOVED:
      // Here `which` is SDL's instance id, but in the added event it is a device index, so the two
      // must not be swapped. The pad is updated before the form hears of the change.
      pad_.Unplugged(ev.jdevice.which);
      Run([&] { form.DoDeviceChange(); });
      break;
    case SDL_CONTROLLERBUTTONDOWN: PadButtonPressed(form, ev.cbutton.button); break;
    case SDL_CONTROLLERAXISMOTION: StickMoved(form, ev.caxis.axis, ev.caxis.value); break;
    case SDL_MOUSEBUTTONDOWN:
      if (ev.button.button == SDL_BUTTON_LEFT) {
        int x = 0, y = 0;
        if (target_.FramePoint(ev.button.x, ev.button.y, x, y)) Run([&] { form.DoPointerDown(x, y); });
      }
      break;
    default: break;
  }
}

void SdlEventPump::PadButtonPressed(TForm& form, std::uint8_t button) {
  PadButton pressed;
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A: pressed = PadButton::South; break;
    case SDL_CONTROLLER_BUTTON_B: pressed = PadButton::East; break;
    case SDL_CONTROLLER_BUTTON_X: pressed = PadButton::West; break;
    case SDL_CONTROLLER_BUTTON_Y: pressed = PadButton::North; break;
    case SDL_CONTROLLER_BUTTON_START: pressed = PadButton::Start; break;
    case SDL_CONTROLLER_BUTTON_BACK: pressed = PadButton::Back; break;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: pressed = PadButton::Up; break;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: pressed = PadButton::Down; break;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: pressed = PadButton::Left; break;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: pressed = PadButton::Right; break;
    // Leaving here keeps `pressed` from being read without a value.
    default: return;
  }
  Run([&] { form.DoPadButton(pressed); });
}

// Half the stick's travel is a push; it counts again once the stick has come
// back inside a quarter of it.
void SdlEventPump::StickMoved(TForm& form, std::uint8_t axis, std::int16_t value) {
  if (axis != SDL_CONTROLLER_AXIS_LEFTX && axis != SDL_CONTROLLER_AXIS_LEFTY) return;
  // Each axis remembers its own push, so a diagonal one gives two directions.
  int& now = axis == SDL_CONTROLLER_AXIS_LEFTX ? stickX_ : stickY_;
  const int pushed = value > 16384 ? 1 : value < -16384 ? -1 : 0;
  if (pushed == 0) {
    // Between the two thresholds the old push stands. On the X axis 20000 sends Right, 12000 and
    // 20000 again send nothing, and 5000 clears it so that the next push counts.
    if (value > -8192 && value < 8192) now = 0;
    return;
  }
  // Only the same push is dropped: a swing from 20000 straight to -20000 sends Left without a stop
  // at the centre.
  if (pushed == now) return;
  now = pushed;
  const PadButton direction = axis == SDL_CONTROLLER_AXIS_LEFTX ? (pushed < 0 ? PadButton::Left : PadButton::Right)
                                                                : (pushed < 0 ? PadButton::Up : PadButton::Down);
  Run([&] { form.DoPadButton(direction); });
}

bool SdlEventPump::InputHeld() const {
  for (const bool down : held_)
    if (down) return true;
  return pad_.AnyButtonHeld();
}

void SdlEventPump::WindowEvent(std::uint8_t event) {
  switch (event) {
    case SDL_WINDOWEVENT_CLOSE: target_.CloseRequested(); break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      // Keys let go while the window is in the background never say so.
      held_.fill(false);
      target_.FocusChanged(false);
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED: target_.FocusChanged(true); break;
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESTORED: target_.WindowChanged(); break;
    default: break;
  }
}

void SdlEventPump::KeyPressed(TForm& form, const SDL_KeyboardEvent& key) {
  // This comes before the filters below, so keys the game never sees count as a gesture too.
  target_.PlayerGesture();
  const SDL_Keycode sym = key.keysym.sym;
  const bool alt = (key.keysym.mod & KMOD_ALT) != 0;
  const bool repeat = key.repeat != 0;
  // The desktop's own keys never reach the game: Alt+Enter is no Enter.
  if (((sym == SDLK_RETURN || sym == SDLK_KP_ENTER) && alt) || sym == SDLK_F11) {
    // Repeats are swallowed as well, or holding the keys would keep switching the mode.
    if (!repeat) target_.ToggleFullscreen();
    return;
  }
  // A key the target takes is never marked as held.
  if (target_.TakeOwnKey(sym, alt, repeat)) return;
  std::uint16_t code = VirtualKey(key.keysym);
  // Set before the handler runs, so that KeyDown already answers true inside it. Repeats reach the
  // handler too.
  held_[code] = true;
  Run([&] { form.DoKeyDown(code); });
}

}  // namespace kelpen
