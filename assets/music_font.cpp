// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// The background music and the game's typeface: set up at the end of loading,
// taken down first at program end.
#include "assets/music_font.h"

#include "graphics/text_engine.h"

namespace kelpen {

void StartMusicAndFont(Desktop& desktop, PictureTables& Pics) {
  desktop.MciSendString("OPEN Sound\\Vorlando_One_0.mp3 ALIAS Musik");
  desktop.MciSendString("Play Musik from 0 repeat");
  // The face becomes available to this process only; nothing is installed.
  AddFontFile("AnuDaw.ttf");
  Pics.BackBuffer->Canvas().Font.SetName("AnuDaw");
}

void StopFontAndMusic(Desktop& desktop) {
  RemoveFontFile("AnuDaw.ttf");
  desktop.MciSendString("CLOSE Musik");
}

}  // namespace kelpen
