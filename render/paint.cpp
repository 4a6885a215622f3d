// One frame: the current screen into the back buffer, the dialog over it, then
// the whole buffer shown on the window.
#include "app/form1.h"

void TForm1::PaintBox1Paint() {
  if (!Pics.BackBuffer) return;
  switch (G.GameScreen) {
    case gsSplash: DrawSplash(); break;
    case gsMenu: DrawMenu(); break;
    case gsCredits: DrawCredits(); break;
    case gsPlaying: DrawPlayScreen(); break;
    case gsResult: DrawResult(); break;
    case gsRules: DrawRules(); break;
    case gsLanguage: DrawLanguage(); break;
    default: break;  // no drawing: the previous frame stays
  }
  if (G.Dialog != dlgNone) DrawDialog();
  desktop.Present(*Pics.BackBuffer);
}

void TForm1::DrawSplash() {
  TJPEGImage* splash = Pics.Backgrounds[2].get();
  if (!splash) return;
  Pics.BackBuffer->Canvas().Draw(512 - splash->Width() / 2, 384 - splash->Height() / 2, splash);
}
