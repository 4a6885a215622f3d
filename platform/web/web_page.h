// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
#pragma once
// What the game in the browser asks of the page around its canvas (web/page.js,
// linked in as a JavaScript library). A page that lacks one of these hooks
// falls back on the browser's own alert box or does nothing.

extern "C" {
// Shows a message over the canvas: an error box becomes a notice on the page.
void kelpen_page_message(const char* text, const char* caption, int isError);
// The game has ended with this status: the page says goodbye (0) or keeps the
// message that said why it ended.
void kelpen_page_ended(int exitCode);
// The page over the whole screen, or back in the browser's window.
void kelpen_page_toggle_fullscreen();
// Offers the replay's text to the player as a file to save.
void kelpen_page_save_replay(const char* text);
// The text of the settings file the page keeps for the game (malloc'ed: the
// caller frees it); null when it keeps none.
char* kelpen_page_load_settings();
// The page keeps this text of the settings file for the next visit.
void kelpen_page_keep_settings(const char* text);
// The music's volume (0 to 100) and whether it is off (muted != 0), as the
// game has them now: the page's music switch shows them, and changes them
// only through the game (the mute key of page_keys.h).
void kelpen_page_music(int volume, int muted);
}
