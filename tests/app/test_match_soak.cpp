// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// Whole matches through the real tick, the animation clock and the key
// handler, from fixed seeds: random held keys, the leave dialog opened and
// answered, stray letters and whole hidden sequences typed. After every event
// the state must be consistent, and every match must come to an end.
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>

#include "app/form1.h"
#include "platform/headless/headless_desktop.h"
#include "tests/game/match_fixture.h"

namespace kelpen {

using namespace match_fixture;

namespace {

constexpr int kMatches = 32;
constexpr long kMaxTicksPerMatch = 120'000;

struct Outcome {
  int won = 0, lost = 0, left = 0;
  int highestLevel = 0;
  long ticks = 0;
  std::uint64_t trace = 1469598103934665603ull;  // FNV-1a over the state after every tick
};

class Soak {
 public:
  HeadlessDesktop desktop;
  TForm1 form{desktop};
  GameState& g = form.G;

  explicit Soak(std::uint32_t seed) : rng_(seed) {
    form.Sizes = TestFrameSizes();
    g.RandSeed = seed * 2654435761u + 17u;
    g.GameScreen = gsMenu;
    g.Level = 1;
    g.Match = msIdle;
  }

  // Menu -> rules -> a match, played until it ends; returns false when a check failed.
  bool PlayOneMatch(Outcome& out) {
    Press(vk::Return);  // main menu entry 0: the rules
    if (!Tick()) return false;
    if (g.GameScreen != gsRules) return Fail("the menu did not open the rules");
    Press(vk::Return);  // the match starts
    if (!Tick()) return false;
    if (g.GameScreen != gsPlaying || !form.AniTimer.Enabled) return Fail("the match did not start");

    const int style = Roll(3);  // 0 random play, 1 keeps ahead with gifts of points, 2 skips levels
    long ticks = 0;
    while (g.Match == msRunning) {
      if (++ticks > kMaxTicksPerMatch) return Fail("the match does not end");
      ChooseHeldKeys();
      TypeBetweenTicks(style);
      if (!Tick()) return false;
      if (g.Level > out.highestLevel) out.highestLevel = g.Level;
    }
    out.ticks += ticks;
    ReleaseAll();

    if (g.GameScreen == gsResult) {
      (g.Match == msWon ? out.won : out.lost)++;
      if (!form.AniTimer.Enabled) return Fail("the clock stopped on the result screen");
      // Answer a dialog left over the result screen, then leave it.
      for (int guard = 0; g.GameScreen != gsMenu && guard < 10; ++guard) {
        Press(vk::Return);
        if (!Tick()) return false;
      }
    } else {
      ++out.left;
    }
    if (g.GameScreen != gsMenu || g.Dialog != dlgNone) return Fail("not back on the main menu");
    if (form.AniTimer.Enabled) return Fail("the clock runs on the main menu");
    g.CancelPressed = false;  // a cancel left pending would open the quit dialog
    return true;
  }

  std::string failure;
  Outcome* trace = nullptr;

 private:
  int Roll(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

  void ReleaseAll() { desktop.held.fill(false); }

  // A key-down event off the play screen (menus) or into the sequence matcher.
  void Press(std::uint16_t key) {
    form.FormKeyDown(key);
    Check("key");
  }

  void ChooseHeldKeys() {
    if (g.Dialog != dlgNone) {
      // Mostly decline, now and then leave the match.
      ReleaseAll();
      const int r = Roll(8);
      if (r == 0) desktop.held[vk::Left] = true;
      if (r == 1) desktop.held[vk::Right] = true;
      if (r >= 2 && r <= 4) desktop.held[vk::Return] = true;
      if (r == 5) desktop.held[vk::Escape] = true;  // does nothing under a dialog
      return;
    }
    desktop.held[vk::Escape] = Roll(1500) == 0;
    desktop.held[vk::Return] = Roll(200) == 0;
    if (Roll(12) == 0) {
      desktop.held[vk::Up] = Roll(3) == 0;
      desktop.held[vk::Down] = Roll(4) == 0;
      desktop.held[vk::Left] = Roll(3) == 0;
      desktop.held[vk::Right] = Roll(3) == 0;
    }
    // Holding a fish: reel it in most of the time.
    if (g.Anglers[0].Catch >= 0 && Roll(4) != 0) {
      desktop.held[vk::Up] = true;
      desktop.held[vk::Down] = false;
    }
  }

  void TypeBetweenTicks(int style) {
    static const char kLetters[] = "KOWTELZVEMDRQGAXUBY";
    if (Roll(40) == 0) Press(static_cast<std::uint16_t>(kLetters[Roll(sizeof kLetters - 1)]));
    if (Roll(60) == 0) Press(vk::Up);  // a repeated arrow event goes to the matcher too
    const char* sequence = nullptr;
    if (Roll(5000) == 0) sequence = "KOWTELZ";
    // A player who keeps ahead with gifts of points wins level after level.
    if (style == 1 && g.Anglers[0].Score < g.Anglers[1].Score + 60 && Roll(20) == 0) sequence = "VEMDORQ";
    if (style == 2 && Roll(900) == 0) sequence = "GAXURBY";
    if (!sequence) return;
    for (const char* c = sequence; *c && g.Match == msRunning; ++c) {
      if (Roll(10) == 0) Press(vk::Shift);  // spoils the sequence
      Press(static_cast<std::uint16_t>(*c));
    }
  }

  bool Tick() {
    form.FrameTimerTimer();
    Check("tick");
    if (form.AniTimer.Enabled && (++ticks_ & 1) == 0) {
      form.AniTimerTimer();
      Check("animation step");
    }
    if (trace) Mix(*trace);
    return failure.empty();
  }

  void Mix(Outcome& out) const {
    auto mix = [&](std::uint64_t v) {
      out.trace ^= v;
      out.trace *= 1099511628211ull;
    };
    using W = std::uint64_t;
    for (const TFish& f : g.Fish) mix(W{f.X} | W{f.Y} << 8 | W{f.State} << 16 | W{static_cast<u8>(f.DX)} << 24);
    for (const TAngler& a : g.Anglers) mix(W{a.HookX} | W{a.HookY} << 8 | W{a.Score} << 16 | W{a.Pose} << 32);
    mix(W{g.GiantX} | W{g.Level} << 8 | W{g.Match} << 16 | W{g.GameScreen} << 24 | W{g.GiantFrame} << 32);
    mix(g.RandSeed);
  }

  bool Fail(const std::string& what) {
    if (failure.empty()) failure = what;
    return false;
  }

  void Check(const char* when) {
    if (!failure.empty()) return;
    if (g.Match != msIdle) boardSetUp_ = true;
    std::string broken = BrokenInvariant(g, boardSetUp_);
    if (broken.empty()) broken = BrokenRange();
    if (!broken.empty()) failure = std::string("after a ") + when + ": " + broken;
  }

  // Coordinates, steps and counters inside what the rules allow. A hooked fish
  // can take its hook outside 48 .. 207, a few cells at a time; play stays well
  // inside 16 .. 248 (these matches reach about 39 .. 233), so a value outside
  // it means a coordinate wrapped round.
  std::string BrokenRange() const {
    if (g.Dialog > dlgLeaveYes) return "dialog value";
    if (g.FishFrame > 2 || g.GiantFrame > 5 || g.RippleFrame > 2) return "animation frame";
    if (g.Match != msRunning) return {};
    if (g.GiantX < 46 || g.GiantX > 209 - kGiantW) return "big fish off its track";
    if (g.GiantDX != 2 && g.GiantDX != -2) return "big fish's step";
    for (int a = 0; a < 2; ++a) {
      const TAngler& an = g.Anglers[a];
      if (an.HookY < 80 || an.HookY > 190 || an.HookY % 2 != 0) return "hook depth";
      if (an.HookX < 16 || an.HookX > 248) return "hook wrapped sideways";
      if (an.Pose > 2 || (a == 1 && an.Pose == 1)) return "pose";
    }
    for (int i = 0; i < kFishSlots; ++i) {
      const TFish& f = g.Fish[i];
      if (f.State == fsGone) continue;
      if (f.X < 16 || f.X > 248) return "fish wrapped sideways, slot " + std::to_string(i);
      if (f.Y < 80 || f.Y > 190) return "fish depth, slot " + std::to_string(i);
      const int speed = f.DX < 0 ? -f.DX : f.DX;
      if (f.State == fsFree ? speed != 2 : speed < 4 || speed > 10) return "fish speed, slot " + std::to_string(i);
    }
    return {};
  }

  std::mt19937 rng_;
  long ticks_ = 0;
  bool boardSetUp_ = false;
};

TEST(MatchSoak, WholeMatchesStayConsistentAndEnd) {
  Outcome total;
  for (std::uint32_t seed = 1; seed <= kMatches; ++seed) {
    Soak soak(seed);
    ASSERT_TRUE(soak.PlayOneMatch(total)) << "seed " << seed << ": " << soak.failure;
    // A second match on the same window: level 1 again, sequence progress kept.
    ASSERT_TRUE(soak.PlayOneMatch(total)) << "seed " << seed << ", second match: " << soak.failure;
  }
  // The soak must have seen every way a match ends and every level.
  EXPECT_GT(total.won, 0);
  EXPECT_GT(total.lost, 0);
  EXPECT_GT(total.left, 0);
  EXPECT_EQ(total.highestLevel, kLastLevel);
  std::printf("[ soak     ] %d won, %d lost, %d left, %ld ticks\n", total.won, total.lost, total.left, total.ticks);
}

TEST(MatchSoak, SameSeedAndInputsGiveTheSameMatch) {
  Outcome first, second, other;
  for (Outcome* out : {&first, &second}) {
    Soak soak(7);
    soak.trace = out;
    ASSERT_TRUE(soak.PlayOneMatch(*out)) << soak.failure;
  }
  Soak soak(8);
  soak.trace = &other;
  ASSERT_TRUE(soak.PlayOneMatch(other)) << soak.failure;
  EXPECT_EQ(first.ticks, second.ticks);
  EXPECT_EQ(first.trace, second.trace);
  EXPECT_NE(first.trace, other.trace);
}

}  // namespace

}  // namespace kelpen
