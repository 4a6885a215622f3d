// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// The tick's screen and dialog flow: (state, requests) -> state.
#include <gtest/gtest.h>

#include <vector>

#include "app/form1.h"
#include "input/keyboard.h"
#include "platform/headless/headless_desktop.h"

namespace kelpen {

namespace {

// Runs a form on a headless desktop one tick at a time and checks which screen, dialog, cursor and
// pending requests are left. The tests write the starting state straight into G instead of walking
// through the menus. Press sends a key-down event whose request waits for the next Tick, while
// Hold sets a key that is polled and stays down until it is released. The table covers single
// ticks, and the tests after it cover side effects and flows over several ticks. The desktop is
// declared before the form because the form is built on it.
struct Game {
  HeadlessDesktop desk;
  TForm1 f{desk};
  Game() {
    f.G.GameScreen = gsSplash;
    f.G.Level = 1;
  }
  void Tick() { f.FrameTimerTimer(); }
  void Press(std::uint16_t key) { f.FormKeyDown(key); }
  void Hold(std::uint16_t key, bool down = true) { desk.held[key] = down; }
};

// The defaults let a row give only what matters up to its last value: {gsMenu, 0, 3} is the menu
// with the cursor on entry 3.
struct Start {
  u8 screen;
  u8 dialog = dlgNone;
  u8 menuIndex = 0;
  u8 language = 0;
  bool cancelPending = false;
};
struct Expect {
  u8 screen;
  u8 dialog;
  u8 menuIndex;
  u8 language;
  bool cancelPending;
};
// The order within pressed does not decide the outcome by itself: Left and Right in one tick end
// on No from either answer.
struct Case {
  const char* name;
  Start start;
  std::vector<std::uint16_t> pressed;  // key-down events before the tick
  std::vector<std::uint16_t> held;     // keys held during the tick
  Expect after;
};

// Directions are flags, not counters, so two Downs in one tick move the cursor from 0 to 1. The
// cursor stops at 0 and 3 and the language at 0 and 4. A confirm does not swallow a direction of
// the same tick: Return and Right on language 2 lead to the menu with language 3. Leaving the
// result screen with Escape keeps the cancel pending, while leaving credits or rules with it does
// not.
const Case kOneTick[] = {
    {"splash enter", {gsSplash}, {vk::Return}, {}, {gsLanguage, 0, 0, 0, false}},
    {"splash escape", {gsSplash}, {}, {vk::Escape}, {gsLanguage, 0, 0, 0, false}},
    // The Escape poll switches first, then the language step takes the confirm.
    {"splash escape and enter", {gsSplash}, {vk::Return}, {vk::Escape}, {gsMenu, 0, 0, 0, false}},
    {"language escape stays pending", {gsLanguage, 0, 0, 2}, {}, {vk::Escape}, {gsLanguage, 0, 0, 2, true}},
    {"language confirm keeps direction", {gsLanguage, 0, 0, 2}, {vk::Return, vk::Right}, {}, {gsMenu, 0, 0, 3, false}},
    {"language left at 0", {gsLanguage, 0, 0, 0}, {vk::Left, vk::Up}, {}, {gsLanguage, 0, 0, 0, false}},
    {"language right at 4", {gsLanguage, 0, 0, 4}, {vk::Right, vk::Down}, {}, {gsLanguage, 0, 0, 4, false}},
    {"language down from 0", {gsLanguage, 0, 0, 0}, {vk::Down}, {}, {gsLanguage, 0, 0, 1, false}},
    {"menu two downs count once", {gsMenu}, {vk::Down, vk::Down}, {}, {gsMenu, 0, 1, 0, false}},
    {"menu up at 0", {gsMenu, 0, 0}, {vk::Up}, {}, {gsMenu, 0, 0, 0, false}},
    {"menu down at 3", {gsMenu, 0, 3}, {vk::Down}, {}, {gsMenu, 0, 3, 0, false}},
    {"menu escape opens quit dialog", {gsMenu, 0, 2}, {}, {vk::Escape}, {gsMenu, dlgQuitNo, 2, 0, false}},
    {"menu pending cancel opens quit dialog", {gsMenu, 0, 0, 0, true}, {}, {}, {gsMenu, dlgQuitNo, 0, 0, false}},
    {"menu confirm entry 0", {gsMenu, 0, 0}, {vk::Return}, {}, {gsRules, 0, 0, 0, false}},
    {"menu confirm entry 2", {gsMenu, 0, 2}, {vk::Return}, {}, {gsCredits, 0, 2, 0, false}},
    {"menu confirm entry 3", {gsMenu, 0, 3}, {vk::Return}, {}, {gsMenu, dlgQuitNo, 3, 0, false}},
    // The choice uses last tick's cursor; the same tick's Down still moves it.
    {"menu confirm then down", {gsMenu, 0, 0}, {vk::Return, vk::Down}, {}, {gsRules, 0, 1, 0, false}},
    {"menu confirm and cancel", {gsMenu, 0, 0}, {vk::Return}, {vk::Escape}, {gsRules, dlgQuitNo, 0, 0, false}},
    {"credits escape", {gsCredits, 0, 2}, {}, {vk::Escape}, {gsMenu, 0, 0, 0, false}},
    {"credits confirm drops pending cancel", {gsCredits, 0, 2, 0, true}, {vk::Return}, {}, {gsMenu, 0, 0, 0, false}},
    {"rules escape", {gsRules}, {}, {vk::Escape}, {gsMenu, 0, 0, 0, false}},
    {"rules ignore pending cancel", {gsRules, 0, 0, 0, true}, {}, {}, {gsRules, 0, 0, 0, true}},
    {"result escape", {gsResult}, {}, {vk::Escape}, {gsMenu, 0, 0, 0, true}},
    {"result confirm", {gsResult, 0, 0, 1}, {vk::Return}, {}, {gsMenu, 0, 0, 1, false}},
    {"dialog left highlights yes", {gsMenu, dlgQuitNo}, {vk::Left}, {}, {gsMenu, dlgQuitYes, 0, 0, false}},
    {"dialog right highlights no", {gsMenu, dlgLeaveYes}, {vk::Right}, {}, {gsMenu, dlgLeaveNo, 0, 0, false}},
    {"dialog left and right from no", {gsMenu, dlgQuitNo}, {vk::Left, vk::Right}, {}, {gsMenu, dlgQuitNo, 0, 0, false}},
    {"dialog left and right from yes",
     {gsMenu, dlgQuitYes},
     {vk::Left, vk::Right},
     {},
     {gsMenu, dlgQuitNo, 0, 0, false}},
    {"dialog ignores up down escape",
     {gsMenu, dlgQuitNo, 1},
     {vk::Up, vk::Down},
     {vk::Escape},
     {gsMenu, dlgQuitNo, 1, 0, false}},
    {"dialog no keeps screen", {gsCredits, dlgQuitNo, 0, 0, true}, {vk::Return}, {}, {gsCredits, dlgNone, 0, 0, false}},
    {"screen without a step", {6}, {vk::Return}, {vk::Escape}, {6, 0, 0, 0, true}},
};

}  // namespace

TEST(ScreenFlow, OneTickTable) {
  for (const Case& c : kOneTick) {
    // A new form for each row, so no request or held key carries over from the row before.
    Game g;
    g.f.G.GameScreen = c.start.screen;
    g.f.G.Dialog = c.start.dialog;
    g.f.G.MenuIndex = c.start.menuIndex;
    g.f.G.Language = c.start.language;
    g.f.G.CancelPressed = c.start.cancelPending;
    // Keys are pressed only after the starting state is set, because the key handler's effect
    // depends on the screen: during play an arrow event raises nothing.
    for (auto k : c.pressed) g.Press(k);
    for (auto k : c.held) g.Hold(k);
    g.Tick();
    EXPECT_EQ(g.f.G.GameScreen, c.after.screen) << c.name;
    EXPECT_EQ(g.f.G.Dialog, c.after.dialog) << c.name;
    EXPECT_EQ(g.f.G.MenuIndex, c.after.menuIndex) << c.name;
    EXPECT_EQ(g.f.G.Language, c.after.language) << c.name;
    EXPECT_EQ(g.f.G.CancelPressed, c.after.cancelPending) << c.name;
    // Requests of one tick never survive it.
    EXPECT_FALSE(g.f.G.ConfirmPressed || g.f.G.Anglers[0].Up || g.f.G.Anglers[0].Down || g.f.G.Anglers[0].Left ||
                 g.f.G.Anglers[0].Right)
        << c.name;
  }
}

TEST(ScreenFlow, EscapeOnResultOpensQuitDialogOnTheNextTick) {
  Game g;
  g.f.G.GameScreen = gsResult;
  g.f.G.Match = msLost;
  g.f.G.Level = 4;
  g.f.AniTimer.Enabled = true;
  g.Hold(vk::Escape);
  g.Tick();
  EXPECT_EQ(g.f.G.GameScreen, gsMenu);
  EXPECT_EQ(g.f.G.Match, msIdle);
  EXPECT_EQ(g.f.G.Level, 1);
  EXPECT_FALSE(g.f.AniTimer.Enabled);
  // With the key released, only the cancel left pending by the first tick can open the dialog on
  // the second.
  g.Hold(vk::Escape, false);
  g.Tick();
  EXPECT_EQ(g.f.G.Dialog, dlgQuitNo);
  EXPECT_FALSE(g.f.G.CancelPressed);
}

TEST(ScreenFlow, EscapeHeldTwoTicksOnCreditsOpensQuitDialog) {
  Game g;
  g.f.G.GameScreen = gsCredits;
  g.Hold(vk::Escape);
  g.Tick();
  EXPECT_EQ(g.f.G.GameScreen, gsMenu);
  EXPECT_EQ(g.f.G.Dialog, dlgNone);
  // Credits used up the first cancel, so it is the key still being held, polled again on the menu,
  // that opens the dialog now.
  g.Tick();
  EXPECT_EQ(g.f.G.Dialog, dlgQuitNo);
}

TEST(ScreenFlow, QuitDialogConfirmedEndsTheProgramAfterTheTick) {
  Game g;
  g.f.G.GameScreen = gsMenu;
  g.f.G.Dialog = dlgQuitYes;
  g.Press(vk::Return);
  g.Tick();
  EXPECT_TRUE(g.desk.Terminated());
  EXPECT_EQ(g.desk.exitCode, 0);
  EXPECT_EQ(g.f.G.Dialog, dlgNone);
  EXPECT_TRUE(g.f.G.ButtonLatch);
}

TEST(ScreenFlow, ProductPageStaysOnMenuWithEntryOne) {
  Game g;
  g.f.G.GameScreen = gsMenu;
  // Entry 1 has no row in the table because its effect lies outside the game state: one address is
  // opened, and both screen and cursor stay as they were.
  g.f.G.MenuIndex = 1;
  g.Press(vk::Return);
  g.Tick();
  ASSERT_EQ(g.desk.openedUrls.size(), 1u);
  EXPECT_EQ(g.desk.openedUrls[0], ProductPageAddress);
  EXPECT_EQ(g.f.G.GameScreen, gsMenu);
  EXPECT_EQ(g.f.G.MenuIndex, 1);
  EXPECT_TRUE(g.f.G.ButtonLatch);
}

TEST(ScreenFlow, RulesConfirmedStartsTheMatch) {
  Game g;
  g.f.G.GameScreen = gsRules;
  g.Press(vk::Return);
  // One tick does it all: the match is running, the play screen is up and the animation timer is
  // on by the time it returns.
  g.Tick();
  EXPECT_EQ(g.f.G.Match, msRunning);
  EXPECT_EQ(g.f.G.GameScreen, gsPlaying);
  EXPECT_TRUE(g.f.AniTimer.Enabled);
}

TEST(ScreenFlow, PlayScreenEscapeOpensLeaveDialogAndHeldEnterDeclinesIt) {
  Game g;
  g.f.G.GameScreen = gsPlaying;
  g.f.G.Match = msRunning;
  g.Hold(vk::Escape);
  g.Hold(vk::Return);
  // The first tick opens the dialog with No highlighted. Enter is held as well, but does not
  // answer the dialog in the tick that opens it.
  g.Tick();
  EXPECT_EQ(g.f.G.Dialog, dlgLeaveNo);
  EXPECT_TRUE(g.f.G.CancelPressed);  // pending until the dialog is answered
  g.Hold(vk::Escape, false);
  g.Tick();  // Enter is sampled again while the dialog is open: declined
  EXPECT_EQ(g.f.G.Dialog, dlgNone);
  EXPECT_FALSE(g.f.G.CancelPressed);
  EXPECT_EQ(g.f.G.GameScreen, gsPlaying);
}

TEST(ScreenFlow, LeaveDialogConfirmedReturnsToMenu) {
  Game g;
  g.f.G.GameScreen = gsPlaying;
  g.f.G.Match = msRunning;
  g.f.G.Level = 5;
  g.f.G.Dialog = dlgLeaveNo;
  g.f.AniTimer.Enabled = true;
  // The dialog starts on No, so leaving takes two ticks: Left moves the highlight to Yes, then
  // Return confirms it, which also puts the level back from 5 to 1.
  g.Hold(vk::Left);
  g.Tick();
  EXPECT_EQ(g.f.G.Dialog, dlgLeaveYes);
  g.Hold(vk::Left, false);
  g.Hold(vk::Return);
  g.Tick();
  EXPECT_EQ(g.f.G.GameScreen, gsMenu);
  EXPECT_EQ(g.f.G.Match, msIdle);
  EXPECT_EQ(g.f.G.Level, 1);
  EXPECT_FALSE(g.f.AniTimer.Enabled);
}

TEST(ScreenFlow, ArrowsDuringPlayAreSampledNotTakenFromEvents) {
  Game g;
  g.f.G.GameScreen = gsPlaying;
  g.f.G.Match = msIdle;  // no match: nothing else moves the flags
  g.Press(vk::Up);       // an event during play raises nothing
  // Sampling is called directly instead of through Tick, because a tick clears the direction and
  // confirm flags before they could be checked.
  SampleKeys(g.desk, g.f.G);
  EXPECT_FALSE(g.f.G.Anglers[0].Up);
  g.Hold(vk::Up);
  g.Hold(vk::Return);
  SampleKeys(g.desk, g.f.G);
  EXPECT_TRUE(g.f.G.Anglers[0].Up);
  EXPECT_TRUE(g.f.G.ConfirmPressed);
}

TEST(ScreenFlow, PendingCancelFromRulesOpensLeaveDialogOnFirstMatchTick) {
  Game g;
  g.f.G.GameScreen = gsRules;
  g.f.G.CancelPressed = true;  // e.g. joystick button 2, not consumed by the rules screen
  g.Press(vk::Return);
  g.Tick();
  EXPECT_EQ(g.f.G.GameScreen, gsPlaying);
  EXPECT_EQ(g.f.G.Dialog, dlgNone);
  // No key is held here. The cancel set before the first tick outlived the rules screen and the
  // start of the match, and takes effect only now.
  g.Tick();
  EXPECT_EQ(g.f.G.Dialog, dlgLeaveNo);
}

}  // namespace kelpen
