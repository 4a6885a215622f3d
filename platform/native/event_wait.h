// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
#pragma once
// Waiting for the next event, or until the next timer is due.
//
// SDL_WaitEventTimeout on X11 sends the program a message of its own through a
// second connection for every event it reads while waiting (to wake any other
// thread that waits), then wakes once more for that message: with a key held,
// twice the wake-ups and a round through the X server for each repeat. On X11
// the wait here is on the display's own connection instead, once SDL has read
// everything there was; elsewhere it is SDL's.
#include <SDL.h>

namespace kelpen {

class EventWait {
 public:
  // Learns the display connection of `window`, where it is X11's.
  void Open(SDL_Window* window);
  // The next event, waiting for it at most `milliseconds`; false when none came.
  bool Next(SDL_Event& event, int milliseconds);

 private:
  int displayConnection_ = -1;
};

}  // namespace kelpen
