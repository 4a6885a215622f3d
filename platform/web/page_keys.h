// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
#pragma once
// What the page around the canvas hands to the game: the keys of its touch
// controls (web/page_touch.js), the mute key of its music switch (web/page.js),
// which switches the game's own music state as the 0 key does, and the options
// screen's key of its gear button.
// They go into SDL's event queue as the keyboard's own key events, so the
// event pump holds and hands them on exactly as it does the keys of a keyboard.

extern "C" {
// The keys of the page's controls, by the number the page gives them.
enum KelpenPageKey {
  kelpen_page_key_left = 0,
  kelpen_page_key_up = 1,
  kelpen_page_key_right = 2,
  kelpen_page_key_down = 3,
  kelpen_page_key_enter = 4,
  kelpen_page_key_escape = 5,
  kelpen_page_key_mute = 6,
  kelpen_page_key_options = 7,  // the options screen's key, F1
};

// The key is pressed (pressed != 0) or let go. Returns 1 when the event is in
// the queue, 0 for a key the game does not know or when SDL is not running
// (before the game has started or after it has ended).
int kelpen_page_key(int key, int pressed);
}
