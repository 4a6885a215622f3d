// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// One frame: the current screen into the back buffer, the dialog over it.
#include "render/screens.h"

#include "game/geometry.h"

namespace kelpen {

bool DrawFrame(const Scene& s) {
  if (!s.pics.BackBuffer) return false;
  switch (s.G.GameScreen) {
    case gsSplash: DrawSplash(s); break;
    case gsMenu: DrawMenu(s); break;
    case gsCredits: DrawCredits(s); break;
    case gsPlaying: DrawPlayScreen(s); break;
    case gsResult: DrawResult(s); break;
    case gsRules: DrawRules(s); break;
    case gsLanguage: DrawLanguage(s); break;
    default: break;  // no drawing: the previous frame stays
  }
  if (s.G.Dialog != dlgNone) DrawDialog(s);
  return true;
}

void DrawSplash(const Scene& s) {
  TJPEGImage* splash = s.pics.Backgrounds[kSplashBackground].get();
  if (!splash) return;
  s.pics.BackBuffer->Canvas().Draw(kScreenCentreX - splash->Width() / 2, kScreenCentreY - splash->Height() / 2, splash);
}

}  // namespace kelpen
