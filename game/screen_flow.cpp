// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// The screens' reactions to this tick's requests, the menu's entries and the
// dialog's answers.
#include "game/screen_flow.h"

#include "game/fishing.h"
#include "game/language_file.h"
#include "game/level_setup.h"

namespace kelpen {

void Menueauswahl(GameState& G, u8 entry) {
  // The confirm is used up here, so the screen or dialog that the entry opens does not take the
  // same press as its own.
  G.ButtonLatch = true;
  G.ConfirmPressed = false;
  switch (entry) {
    case 0: G.GameScreen = gsRules; break;
    case 1: G.Window.OpenProductPage = true; break;
    case 2: G.GameScreen = gsCredits; break;
    // The quit dialog opens on its "no" answer: a confirm without moving the highlight only closes
    // it again.
    case 3: G.Dialog = dlgQuitNo; break;
    default: break;
  }
}

void BackToMenue(GameState& G) {
  G.GameScreen = gsMenu;
  G.MenuIndex = 0;
  // SpielStarten sets up whatever level is current, so the next match starts over only because the
  // level is put back here.
  G.Level = 1;
  G.Window.AnimationClock = false;
  G.Match = msIdle;
}

void EventAuswahl(GameState& G) {
  if (G.Dialog == dlgQuitYes) {
    G.Window.Close = true;
  } else if (G.Dialog == dlgLeaveYes) {
    BackToMenue(G);
  }
  // Both "no" answers reach this point with nothing done. The cancel has to be cleared as well:
  // gsPlaying leaves it pending, and the next ScreenStep would open the leave dialog again.
  G.Dialog = dlgNone;
  G.ConfirmPressed = false;
  G.ButtonLatch = true;
  G.CancelPressed = false;
}

void DialogStep(GameState& G) {
  const TAngler& p = G.Anglers[0];
  // The two answers of a dialog are an odd value and the even one after it, so parity tells which
  // is highlighted: Left turns 1 into 2, Right turns 2 into 1. With both held, the highlight ends
  // on the odd one.
  if (p.Left && G.Dialog % 2 == 1) ++G.Dialog;
  if (p.Right && G.Dialog % 2 == 0) --G.Dialog;
  if (G.ConfirmPressed) EventAuswahl(G);
}

void EscapePoll(GameState& G) {
  if (!G.EscapeHeld) return;
  G.CancelPressed = true;
  if (G.GameScreen == gsSplash) {
    G.CancelPressed = false;
    G.GameScreen = gsLanguage;
  } else if (G.GameScreen == gsCredits || G.GameScreen == gsRules) {
    G.CancelPressed = false;
    G.GameScreen = gsMenu;
    G.MenuIndex = 0;
  }
}

void ScreenStep(GameState& G, const FrameSizes& sizes) {
  const TAngler& p = G.Anglers[0];
  switch (G.GameScreen) {
    case gsSplash:
      if (G.ConfirmPressed) G.GameScreen = gsLanguage;
      break;
    case gsLanguage:
      if (G.ConfirmPressed) G.GameScreen = gsMenu;
      if ((p.Up || p.Left) && G.Language > 0) --G.Language;
      if ((p.Down || p.Right) && G.Language < kLanguages - 1) ++G.Language;
      break;
    case gsMenu:
      // Confirm is handled before the arrows, so it carries out the entry highlighted before this
      // tick's move.
      if (G.ConfirmPressed) Menueauswahl(G, G.MenuIndex);
      if (p.Up && G.MenuIndex >= 1 && G.MenuIndex <= kMenuEntries - 1) --G.MenuIndex;
      if (p.Down && G.MenuIndex <= kMenuEntries - 2) ++G.MenuIndex;
      if (G.CancelPressed) {
        G.CancelPressed = false;
        G.Dialog = dlgQuitNo;
      }
      break;
    case gsCredits:
      if (G.ConfirmPressed) {
        G.CancelPressed = false;
        G.GameScreen = gsMenu;
        G.MenuIndex = 0;
      }
      break;
    case gsRules:
      if (G.ConfirmPressed) {
        G.Match = msRunning;
        SpielStarten(G, sizes);
      }
      break;
    case gsPlaying:
      // The cancel stays pending until the leave dialog is answered.
      if (G.CancelPressed) G.Dialog = dlgLeaveNo;
      // The match still gets its tick when a cancel has just opened the leave dialog.
      PlayStep(G, sizes);
      break;
    case gsResult:
      if (G.ConfirmPressed || G.CancelPressed) BackToMenue(G);
      break;
    default: break;
  }
}

}  // namespace kelpen
