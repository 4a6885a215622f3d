// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
#pragma once
// The replay of the session for the page's download link (web/page.js): the
// game in the browser records every session in memory, and the page asks for
// its text when the player wants it.

extern "C" {
// Hands the replay of the session so far to the page (kelpen_page_save_replay
// of web_page.h), which offers it as a file. Returns 0 when there is none yet.
int kelpen_page_replay();
}
