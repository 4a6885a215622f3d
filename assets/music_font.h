// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
#pragma once
// The background music and the game's typeface.
#include "assets/picture_tables.h"
#include "desktop/desktop.h"

namespace kelpen {

// Opens the music and plays it in an endless loop, makes the typeface available
// to this process and gives it to the back buffer's canvas. Failures are silent.
void StartMusicAndFont(Desktop& desktop, PictureTables& pics);
void StopFontAndMusic(Desktop& desktop);

}  // namespace kelpen
