// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// The options screen's model: its lines on each target, the cursor, and what
// each request does to the values.
#include <gtest/gtest.h>

#include <vector>

#include "app/options_screen.h"

namespace kelpen {

namespace {

using Item = OptionItem;
using In = OptionsInput;
using Out = OptionsOutcome;

// Gives each test a fresh screen, already open with the cursor on its first line, so nothing
// carries over between cases. Tests that look only at the lines or the cursor leave `values` out
// and get the defaults.
OptionsScreen OpenOn(const OptionsPlace& place, const OptionValues& values = {}) {
  OptionsScreen screen;
  screen.Open(place, values);
  return screen;
}

// Moves the cursor onto `item`, which must be listed.
void GoTo(OptionsScreen& screen, Item item) {
  while (screen.Current() != item) ASSERT_EQ(screen.Apply(In::Down), Out::Moved) << "not listed";
}

}  // namespace

// The place decides the list. Its first value, false for the browser, drops the window lines and
// the pause line. The second adds Display at 2 but not at 1. An empty path in the third drops
// SettingsFile.
TEST(OptionsScreen, EachTargetListsWhatMakesSenseThere) {
  const struct {
    const char* target;
    OptionsPlace place;
    std::vector<Item> items;
  } cases[] = {
      {"desktop, one display",
       {true, 1, "/home/p/.config/tirvan-kelpen/settings.txt"},
       {Item::WindowMode, Item::Scale, Item::MusicVolume, Item::Mute, Item::Language, Item::PauseWhenInactive,
        Item::SettingsFile, Item::Controls, Item::Back}},
      {"desktop, two displays",
       {true, 2, "C:\\Users\\p\\AppData\\Roaming\\TIRVAN Kelpen\\settings.txt"},
       {Item::WindowMode, Item::Scale, Item::Display, Item::MusicVolume, Item::Mute, Item::Language,
        Item::PauseWhenInactive, Item::SettingsFile, Item::Controls, Item::Back}},
      {"desktop without a settings file (--no-settings)",
       {true, 1, ""},
       {Item::WindowMode, Item::Scale, Item::MusicVolume, Item::Mute, Item::Language, Item::PauseWhenInactive,
        Item::Controls, Item::Back}},
      {"browser", {false, 1, ""}, {Item::MusicVolume, Item::Mute, Item::Language, Item::Controls, Item::Back}},
  };
  // The whole vector is compared, so a line out of order fails just as a missing or extra one
  // does.
  for (const auto& c : cases) {
    const OptionsScreen screen = OpenOn(c.place);
    EXPECT_TRUE(screen.IsOpen()) << c.target;
    EXPECT_EQ(screen.Items(), c.items) << c.target;
    EXPECT_EQ(screen.Cursor(), 0u) << c.target;
  }
}

// The cursor does not wrap. The browser's place lists five lines, so four presses of Down lead
// from index 0 to Back, and a fifth answers Nothing and leaves it there.
TEST(OptionsScreen, TheCursorStopsAtEitherEnd) {
  OptionsScreen screen = OpenOn({false, 1, ""});
  EXPECT_EQ(screen.Apply(In::Up), Out::Nothing);
  EXPECT_EQ(screen.Cursor(), 0u);
  for (std::size_t i = 1; i < screen.Items().size(); ++i) EXPECT_EQ(screen.Apply(In::Down), Out::Moved);
  EXPECT_EQ(screen.Current(), Item::Back);
  EXPECT_EQ(screen.Apply(In::Down), Out::Nothing);
  EXPECT_EQ(screen.Current(), Item::Back);
  EXPECT_EQ(screen.Apply(In::Up), Out::Moved);
  EXPECT_EQ(screen.Current(), Item::Controls);
}

// The start values show both kinds of stepping. Scale, display and language sit on their first
// choice, so Left wraps to the last: Integer, display 2 of 0 to 2, language 4. The volume starts
// at 60, away from its limits, and moves by 10.
TEST(OptionsScreen, EachRequestChangesTheCursorsValue) {
  OptionValues start;
  start.window.mode = WindowMode::Fullscreen;
  start.window.scale = FrameScale::Stretch;
  start.window.display = 0;
  start.music = {60, false};
  start.language = 0;
  // What the values are after one request on one line, from `start`.
  const struct {
    Item item;
    In input;
    Out outcome;
    // Edits a copy of `start` into what the screen should hold. Since all the values are then
    // compared at once, a request that also touched another value would fail.
    void (*expect)(OptionValues&);
  } cases[] = {
      {Item::WindowMode, In::Right, Out::Changed, [](OptionValues& v) { v.window.mode = WindowMode::Window; }},
      {Item::WindowMode, In::Left, Out::Changed, [](OptionValues& v) { v.window.mode = WindowMode::Window; }},
      {Item::WindowMode, In::Choose, Out::Changed, [](OptionValues& v) { v.window.mode = WindowMode::Window; }},
      {Item::Scale, In::Right, Out::Changed, [](OptionValues& v) { v.window.scale = FrameScale::Aspect; }},
      {Item::Scale, In::Left, Out::Changed, [](OptionValues& v) { v.window.scale = FrameScale::Integer; }},
      {Item::Display, In::Right, Out::Changed, [](OptionValues& v) { v.window.display = 1; }},
      {Item::Display, In::Left, Out::Changed, [](OptionValues& v) { v.window.display = 2; }},
      {Item::MusicVolume, In::Right, Out::Changed, [](OptionValues& v) { v.music.volume = 70; }},
      {Item::MusicVolume, In::Left, Out::Changed, [](OptionValues& v) { v.music.volume = 50; }},
      {Item::Mute, In::Choose, Out::Changed, [](OptionValues& v) { v.music.muted = true; }},
      {Item::Language, In::Right, Out::Changed, [](OptionValues& v) { v.language = 1; }},
      {Item::Language, In::Left, Out::Changed, [](OptionValues& v) { v.language = 4; }},
      {Item::PauseWhenInactive, In::Choose, Out::Changed, [](OptionValues& v) { v.window.pauseWhenInactive = true; }},
      {Item::SettingsFile, In::Choose, Out::Nothing, [](OptionValues&) {}},
      {Item::Controls, In::Right, Out::Nothing, [](OptionValues&) {}},
      {Item::Back, In::Right, Out::Nothing, [](OptionValues&) {}},
      {Item::Back, In::Choose, Out::Closed, [](OptionValues&) {}},
      {Item::Language, In::Back, Out::Closed, [](OptionValues&) {}},
  };
  // Three displays and a settings path make all ten lines present, so each item can be reached.
  // GoTo only moves down, which is why each case opens a new screen with the cursor at the top.
  for (const auto& c : cases) {
    OptionsScreen screen = OpenOn({true, 3, "settings.txt"}, start);
    GoTo(screen, c.item);
    EXPECT_EQ(screen.Apply(c.input), c.outcome) << static_cast<int>(c.item) << " " << static_cast<int>(c.input);
    OptionValues expected = start;
    c.expect(expected);
    EXPECT_EQ(screen.Values(), expected) << static_cast<int>(c.item) << " " << static_cast<int>(c.input);
  }
}

TEST(OptionsScreen, TheVolumeStopsAtItsLimitsAndSwitchesMutedMusicOn) {
  // The three parts are the window settings left at their defaults, the music as volume and muted
  // flag, and the language.
  OptionsScreen screen = OpenOn({false, 1, ""}, {{}, {100, false}, 0});
  GoTo(screen, Item::MusicVolume);
  EXPECT_EQ(screen.Apply(In::Right), Out::Nothing);
  EXPECT_EQ(screen.Values().music.volume, 100);
  // Ten steps of 10 bring 100 down to 0. An eleventh has nowhere to go and must answer Nothing,
  // not Changed, so that callers are not told of a change that did not happen.
  for (int i = 0; i < 10; ++i) EXPECT_EQ(screen.Apply(In::Left), Out::Changed);
  EXPECT_EQ(screen.Values().music.volume, 0);
  EXPECT_EQ(screen.Apply(In::Left), Out::Nothing);

  // A volume step on muted music does two things at once: 40 rises to 50 and the muted flag
  // clears. One request gives one Changed for both.
  OptionsScreen muted = OpenOn({false, 1, ""}, {{}, {40, true}, 0});
  GoTo(muted, Item::MusicVolume);
  EXPECT_EQ(muted.Apply(In::Right), Out::Changed);
  EXPECT_EQ(muted.Values().music, (MusicVolume{50, false}));
}

TEST(OptionsScreen, EveryChangeIsUndoneByChangingItBack) {
  // Volume 60 lies between the limits. From 100, Right would do nothing and there would be no
  // change to undo.
  const OptionValues start{{}, {60, false}, 2};
  OptionsScreen screen = OpenOn({true, 2, "settings.txt"}, start);
  for (std::size_t i = 0; i < screen.Items().size(); ++i) {
    const Item item = screen.Current();
    // These lines have two states, so a second Right undoes the first. The others step through a
    // range or a ring, where Left is the way back.
    const bool toggle = item == Item::WindowMode || item == Item::Mute || item == Item::PauseWhenInactive;
    // SettingsFile, Controls and Back answer Nothing to Right and need no undoing, but the values
    // are still compared afterwards to show that they stayed as they were.
    if (screen.Apply(In::Right) == Out::Changed) {
      EXPECT_NE(screen.Values(), start) << static_cast<int>(item);
      screen.Apply(toggle ? In::Right : In::Left);
    }
    EXPECT_EQ(screen.Values(), start) << static_cast<int>(item);
    // Moves on to the next line. On the last pass the cursor is already on Back and this does
    // nothing, so the answer is not checked.
    screen.Apply(In::Down);
  }
}

TEST(OptionsScreen, APointedLineIsChosen) {
  OptionsScreen screen = OpenOn({false, 1, ""}, {{}, {60, false}, 0});
  const std::size_t mute = 1;  // MusicVolume, Mute, ...
  ASSERT_EQ(screen.Items()[mute], Item::Mute);
  // One call both moves the cursor to the line and chooses it, as Down followed by Choose would.
  EXPECT_EQ(screen.Point(mute), Out::Changed);
  EXPECT_EQ(screen.Cursor(), mute);
  EXPECT_TRUE(screen.Values().music.muted);
  EXPECT_EQ(screen.Point(screen.Items().size() - 1), Out::Closed);
  // An index equal to the number of lines is one past the last, and must be turned down without
  // reading the list there.
  EXPECT_EQ(screen.Point(screen.Items().size()), Out::Nothing);
}

}  // namespace kelpen
