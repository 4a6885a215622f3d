// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
#include "platform/native/event_wait.h"

#if !defined(_WIN32) && defined(SDL_VIDEO_DRIVER_X11)
#define KELPEN_WAIT_ON_X11 1
#include <SDL_syswm.h>
#include <poll.h>
#endif

namespace kelpen {

void EventWait::Open(SDL_Window* window) {
  displayConnection_ = -1;
#ifdef KELPEN_WAIT_ON_X11
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (window != nullptr && SDL_GetWindowWMInfo(window, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11 &&
      info.info.x11.display != nullptr)
    displayConnection_ = ConnectionNumber(info.info.x11.display);
#else
  (void)window;
#endif
}

bool EventWait::Next(SDL_Event& event, int milliseconds) {
#ifdef KELPEN_WAIT_ON_X11
  if (displayConnection_ >= 0) {
    const auto take = [&] { return SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1; };
    // Pumping sends what was asked of the display and reads all it has sent, so
    // when nothing came of it, nothing waits anywhere but in the connection.
    SDL_PumpEvents();
    if (take()) return true;
    if (milliseconds <= 0) return false;
    // A signal (SIGINT, SIGTERM) ends the wait too; the pump makes it a close
    // request. When the time is up and nothing came, there is nothing to read.
    pollfd connection{displayConnection_, POLLIN, 0};
    if (poll(&connection, 1, milliseconds) == 0) return false;
    SDL_PumpEvents();
    return take();
  }
#endif
  return SDL_WaitEventTimeout(&event, milliseconds) == 1;
}

}  // namespace kelpen
