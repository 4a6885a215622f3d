// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// The state's checksum: equal states give equal sums whatever lies in the
// padding, and a change to any rules field changes the sum.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <new>
#include <set>

#include "game/state_checksum.h"

namespace kelpen {

namespace {

// Checks StateChecksum from both sides: states with equal fields must agree, and states that
// differ in one field must not. The first test builds two objects over differently filled memory,
// so only the padding can tell them apart. The second applies a table of single changes to copies
// of one default state and collects the sums in a set, where a repeat counts as a failure.
TEST(StateChecksum, EqualStatesGiveEqualSumsWhateverThePaddingHolds) {
  // Placement new needs storage with the object's own alignment, which a plain byte array doesn't
  // promise.
  alignas(GameState) unsigned char first[sizeof(GameState)];
  alignas(GameState) unsigned char second[sizeof(GameState)];
  std::memset(first, 0xAA, sizeof first);
  std::memset(second, 0x55, sizeof second);
  // Default-initialised: every field is set, the padding keeps the fill.
  GameState* a = new (first) GameState;
  GameState* b = new (second) GameState;
  a->RandSeed = b->RandSeed = 123456789u;
  a->Fish[3].X = b->Fish[3].X = 40;
  EXPECT_EQ(StateChecksum(*a), StateChecksum(*b));
  // Objects made by placement new aren't destroyed when their buffer goes out of scope, so the
  // destructors are called by hand.
  a->~GameState();
  b->~GameState();
}

TEST(StateChecksum, EveryRulesFieldCounts) {
  // Each entry has to set a value that differs from the default state's; otherwise its sum equals
  // the base sum and the entry fails. A new rules field needs its own entry here to be covered.
  const struct {
    const char* name;
    std::function<void(GameState&)> change;
  } changes[] = {
      {"screen", [](GameState& g) { g.GameScreen = gsPlaying; }},
      {"menu cursor", [](GameState& g) { g.MenuIndex = 1; }},
      {"dialog", [](GameState& g) { g.Dialog = dlgQuitYes; }},
      {"level", [](GameState& g) { g.Level = 2; }},
      {"match", [](GameState& g) { g.Match = msRunning; }},
      {"fish left", [](GameState& g) { g.FishLeft = 1; }},
      {"language", [](GameState& g) { g.Language = 3; }},
      {"computer's target", [](GameState& g) { g.ComputerTarget = kNoFish; }},
      {"hidden sequence", [](GameState& g) { g.CheatPos = 4; }},
      {"ripple frame", [](GameState& g) { g.RippleFrame = 1; }},
      {"big fish direction", [](GameState& g) { g.GiantDX = -2; }},
      {"big fish frame going up", [](GameState& g) { g.GiantFrameUp = true; }},
      {"pending cancel", [](GameState& g) { g.CancelPressed = true; }},
      {"Escape held", [](GameState& g) { g.EscapeHeld = true; }},
      {"last fish slot", [](GameState& g) { g.Fish[kFishSlots - 1].DX = -4; }},
      {"a fish's state", [](GameState& g) { g.Fish[0].State = fsHooked + 1; }},
      {"computer's score high byte", [](GameState& g) { g.Anglers[1].Score = 256; }},
      {"player's hook", [](GameState& g) { g.Anglers[0].HookY = 9; }},
      {"player's catch", [](GameState& g) { g.Anglers[0].Catch = 5; }},
      {"player's request", [](GameState& g) { g.Anglers[0].Down = true; }},
      {"joystick axis range top byte", [](GameState& g) { g.Anglers[0].Joy.Caps.wYmax = 1u << 24; }},
      {"joystick buttons", [](GameState& g) { g.Anglers[0].Joy.Info.wButtons = 2; }},
      {"joystick direction", [](GameState& g) { g.Anglers[0].Joy.JoyDown = true; }},
      {"random seed top bit", [](GameState& g) { g.RandSeed = 0x80000000u; }},
      {"animation clock", [](GameState& g) { g.Window.AnimationClock = true; }},
      {"close asked", [](GameState& g) { g.Window.Close = true; }},
  };
  const GameState base;
  // Starting with the unchanged state's sum means a field the checksum ignores is caught as a
  // repeat.
  std::set<std::uint64_t> sums{StateChecksum(base)};
  for (const auto& c : changes) {
    // A fresh copy for each entry keeps the changes from piling up, so a failure points to one
    // field.
    GameState changed = base;
    c.change(changed);
    // The second member of insert's result is false if the sum was already there, so this also
    // catches two different changes that share a sum.
    EXPECT_TRUE(sums.insert(StateChecksum(changed)).second) << c.name << " gives a sum seen before";
  }
  // Two fields swapped are not the same state.
  GameState swapped = base;
  // A checksum that merely added up the fields would see the same 7 in both states, so the
  // position of a value has to count as well.
  swapped.Anglers[0].Score = 7;
  GameState other = base;
  other.Anglers[1].Score = 7;
  EXPECT_NE(StateChecksum(swapped), StateChecksum(other));
}

}  // namespace

}  // namespace kelpen
