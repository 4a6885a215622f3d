// The heartbeat: one tick every 60 ms gathers this tick's input, lets the open
// dialog or the current screen react to it, clears the input and draws a frame.
#include "app/form1.h"

namespace {

// Escape poll: Escape held at this moment raises a cancel; the splash, credits
// and rules screens consume it at once and move on.
void EscapePoll(TForm1& f) {
  GameState& g = f.G;
  if (!f.desktop.KeyDown(vk::Escape)) return;
  g.CancelPressed = true;
  if (g.GameScreen == gsSplash) {
    g.CancelPressed = false;
    g.GameScreen = gsLanguage;
  } else if (g.GameScreen == gsCredits || g.GameScreen == gsRules) {
    g.CancelPressed = false;
    g.GameScreen = gsMenu;
    g.MenuIndex = 0;
  }
}

void DialogStep(TForm1& f) {
  GameState& g = f.G;
  const TAngler& p = g.Anglers[0];
  if (p.Left && g.Dialog % 2 == 1) ++g.Dialog;
  if (p.Right && g.Dialog % 2 == 0) --g.Dialog;
  if (g.ConfirmPressed) f.EventAuswahl();
}

void ScreenStep(TForm1& f) {
  GameState& g = f.G;
  const TAngler& p = g.Anglers[0];
  switch (g.GameScreen) {
    case gsSplash:
      if (g.ConfirmPressed) g.GameScreen = gsLanguage;
      break;
    case gsLanguage:
      if (g.ConfirmPressed) g.GameScreen = gsMenu;
      if ((p.Up || p.Left) && g.Language > 0) --g.Language;
      if ((p.Down || p.Right) && g.Language < 4) ++g.Language;
      break;
    case gsMenu:
      if (g.ConfirmPressed) f.Menueauswahl(g.MenuIndex);
      if (p.Up && g.MenuIndex >= 1 && g.MenuIndex <= 3) --g.MenuIndex;
      if (p.Down && g.MenuIndex <= 2) ++g.MenuIndex;
      if (g.CancelPressed) {
        g.CancelPressed = false;
        g.Dialog = dlgQuitNo;
      }
      break;
    case gsCredits:
      if (g.ConfirmPressed) {
        g.CancelPressed = false;
        g.GameScreen = gsMenu;
        g.MenuIndex = 0;
      }
      break;
    case gsRules:
      if (g.ConfirmPressed) {
        g.Match = msRunning;
        f.SpielStarten();
      }
      break;
    case gsPlaying:
      // The cancel stays pending until the leave dialog is answered.
      if (g.CancelPressed) g.Dialog = dlgLeaveNo;
      f.PlayStep();
      break;
    case gsResult:
      if (g.ConfirmPressed || g.CancelPressed) f.BackToMenue();
      break;
    default:
      break;
  }
}

}  // namespace

void TForm1::FrameTimerTimer() {
  if (G.GameScreen == gsPlaying) SampleKeys();
  JoystickStep();
  if (G.Dialog != dlgNone) {
    DialogStep(*this);
  } else {
    if (G.Match == msRunning) ComputerAnglerStep();
    EscapePoll(*this);
    ScreenStep(*this);
  }
  TAngler& player = G.Anglers[0];
  player.Up = player.Down = player.Left = player.Right = false;
  G.ConfirmPressed = false;
  PaintBox1Paint();
}

void TForm1::Menueauswahl(u8 entry) {
  G.ButtonLatch = true;
  G.ConfirmPressed = false;
  switch (entry) {
    case 0:
      G.GameScreen = gsRules;
      break;
    case 1:
      desktop.OpenUrl(ProductPageAddress);
      break;
    case 2:
      G.GameScreen = gsCredits;
      break;
    case 3:
      G.Dialog = dlgQuitNo;
      break;
    default:
      break;
  }
}

void TForm1::BackToMenue() {
  G.GameScreen = gsMenu;
  G.MenuIndex = 0;
  G.Level = 1;
  AniTimer.Enabled = false;
  G.Match = msIdle;
}

void TForm1::EventAuswahl() {
  if (G.Dialog == dlgQuitYes) {
    desktop.Terminate(0);
  } else if (G.Dialog == dlgLeaveYes) {
    BackToMenue();
  }
  G.Dialog = dlgNone;
  G.ConfirmPressed = false;
  G.ButtonLatch = true;
  G.CancelPressed = false;
}
