// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
#pragma once
// What a frame is drawn from: the game state, read only; the pictures, whose
// back buffer is drawn into; and the texts.
#include "assets/picture_tables.h"
#include "game/game_state.h"
#include "game/language_file.h"

namespace kelpen {

struct Scene {
  const GameState& G;
  PictureTables& pics;
  const LanguageTable& texts;
};

}  // namespace kelpen
