// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
#include "platform/sdl/event_pump.h"

#include "platform/sdl/key_mapping.h"

namespace kelpen {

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
      pad_.Unplugged(ev.jdevice.which);
      Run([&] { form.DoDeviceChange(); });
      break;
    default: break;
  }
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
  target_.PlayerGesture();
  const SDL_Keycode sym = key.keysym.sym;
  const bool alt = (key.keysym.mod & KMOD_ALT) != 0;
  const bool repeat = key.repeat != 0;
  // The desktop's own keys never reach the game: Alt+Enter is no Enter.
  if (((sym == SDLK_RETURN || sym == SDLK_KP_ENTER) && alt) || sym == SDLK_F11) {
    if (!repeat) target_.ToggleFullscreen();
    return;
  }
  if (target_.TakeOwnKey(sym, alt, repeat)) return;
  std::uint16_t code = VirtualKey(key.keysym);
  held_[code] = true;
  Run([&] { form.DoKeyDown(code); });
}

}  // namespace kelpen
