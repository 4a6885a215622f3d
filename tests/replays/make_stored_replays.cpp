// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// Records the stored replays of tests/replays/ with the real game folder: whole
// sessions played by scripted players through the real handlers, as a window
// would deliver their keys and joystick. Run it again only when the rules change
// on purpose; the tests play every stored replay and expect it to come out the
// same.
//
//   kelpen_replay_maker DATA_DIR OUT_DIR
#include <cstdio>
#include <filesystem>
#include <functional>
#include <random>
#include <string>

#include "app/command_line.h"
#include "app/form1.h"
#include "app/replay_recorder.h"
#include "game/game_state.h"
#include "platform/headless/headless_desktop.h"
#include "tests/support/game_folder_fixture.h"

namespace kelpen {
namespace {

constexpr long kMostTicks = 200'000;

class Session {
 public:
  explicit Session(std::uint32_t timeOfDay, bool joystick = false) : rng_(timeOfDay) {
    desk.timeOfDay = timeOfDay;
    desk.joystickPresent = joystick;
  }

  // Records `play` and writes the replay; false when the player did not get
  // where the script says (the message is printed).
  bool Record(const std::filesystem::path& file, const std::function<bool(Session&)>& play) {
    bool done = false;
    {
      const FormTakeDown takeDown(form);
      if (!CreateFormReportingErrors(form, recorder, "TIRVAN Kelpen")) return false;
      form.DoShow();
      done = play(*this);
    }
    std::FILE* out = std::fopen(file.string().c_str(), "wb");
    const std::string text = recorder.Text();
    const bool written = out != nullptr && std::fwrite(text.data(), 1, text.size(), out) == text.size();
    if (out != nullptr) std::fclose(out);
    std::printf("%-22s %6ld ticks, %6zu bytes, %s%s\n", file.filename().string().c_str(), ticks, text.size(),
                matchEnd.c_str(), done ? "" : "  (script not finished)");
    return done && written;
  }

  void Tick() {
    form.FrameTimerTimer();
    if (form.AniTimer.Enabled && (++ticks & 1) == 0) form.AniTimerTimer();
    if (!form.AniTimer.Enabled) ++ticks;
  }
  void Ticks(int n) {
    for (int i = 0; i < n && !desk.terminated; ++i) Tick();
  }
  void Press(std::uint16_t key) { form.DoKeyDown(key); }
  // Enter every tenth tick until the screen is `screen`.
  bool EnterUntil(std::uint8_t screen) {
    for (int i = 0; G.GameScreen != screen; ++i) {
      if (i > 2000 || desk.terminated) return false;
      if (i % 10 == 5) Press(vk::Return);
      Tick();
    }
    return true;
  }
  // Holds `key` until `done` or a limit.
  bool HoldUntil(std::uint16_t key, const std::function<bool()>& done) {
    desk.held[key] = true;
    for (int i = 0; !done(); ++i) {
      if (i > 2000 || desk.terminated) return false;
      Tick();
    }
    desk.held[key] = false;
    Tick();
    return true;
  }
  // Plays until the match is over: `choose` sets the held keys before each tick
  // and may type between ticks.
  bool PlayMatch(const std::function<void(Session&)>& choose) {
    for (long i = 0; G.Match == msRunning || G.GameScreen == gsPlaying; ++i) {
      if (i > kMostTicks || desk.terminated) return false;
      desk.held.fill(false);
      if (G.Dialog != dlgNone) {
        desk.held[vk::Return] = true;  // "no, play on"
      } else {
        choose(*this);
      }
      Tick();
    }
    desk.held.fill(false);
    matchEnd = "match " +
               std::string(G.Match == msWon    ? "won"
                           : G.Match == msLost ? "lost"
                                               : "left") +
               " on level " + std::to_string(G.Level) + ", " + std::to_string(G.Anglers[0].Score) + ":" +
               std::to_string(G.Anglers[1].Score);
    return true;
  }
  // Leaves the result screen for the menu, and the game through its quit dialog.
  bool QuitFromResult() {
    if (!EnterUntil(gsMenu)) return false;
    Ticks(5);
    return HoldUntil(vk::Escape, [&] { return G.Dialog != dlgNone; }) && (Press(vk::Left), Tick(), true) &&
           (Press(vk::Return), Ticks(3), desk.terminated);
  }
  void Type(const char* letters) {
    for (const char* c = letters; *c; ++c) Press(static_cast<std::uint16_t>(*c));
  }
  int Roll(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

  HeadlessDesktop desk;
  ReplayRecorder recorder{desk, nullptr, "stored", GameVersion()};
  TForm1 form{recorder};
  GameState& G = form.G;
  long ticks = 0;
  std::string matchEnd = "no match";

 private:
  bool sessionSet_ = [this] {
    form.Session = &recorder;
    return true;
  }();
  std::mt19937 rng_;
};

// Random play: the arrows now and then, reeling in a hooked fish.
void Wander(Session& s) {
  if (s.Roll(12) == 0) {
    s.desk.held[vk::Up] = s.Roll(3) == 0;
    s.desk.held[vk::Down] = s.Roll(3) == 0;
    s.desk.held[vk::Left] = s.Roll(3) == 0;
    s.desk.held[vk::Right] = s.Roll(3) == 0;
  }
  if (s.G.Anglers[0].Catch >= 0 && s.Roll(4) != 0) s.desk.held[vk::Up] = true;
}

}  // namespace
}  // namespace kelpen

using namespace kelpen;

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s DATA_DIR OUT_DIR\n", argv[0]);
    return 2;
  }
  const std::filesystem::path out = std::filesystem::absolute(argv[2]);
  std::filesystem::create_directories(out);
  ScopedCurrentDir here(argv[1]);
  bool ok = true;

  // Through the menus: another language, the menu's cursor, the rules and back,
  // the credits, and out through the quit dialog.
  ok &= Session(8'100'000).Record(out / "menus.replay", [](Session& s) {
    if (!s.EnterUntil(gsLanguage)) return false;
    s.Ticks(10);
    s.Press(vk::Right);
    s.Ticks(4);
    s.Press(vk::Right);
    s.Ticks(4);
    s.Press(vk::Left);
    if (!s.EnterUntil(gsMenu)) return false;
    for (const std::uint16_t key : {vk::Down, vk::Down, vk::Down, vk::Up, vk::Up, vk::Up}) {
      s.Press(key);
      s.Ticks(3);
    }
    if (!s.EnterUntil(gsRules)) return false;
    s.Ticks(20);
    if (!s.HoldUntil(vk::Escape, [&] { return s.G.GameScreen == gsMenu; })) return false;
    s.Ticks(10);
    if (!s.HoldUntil(vk::Escape, [&] { return s.G.Dialog != dlgNone; })) return false;
    s.Press(vk::Right);  // "no": the dialog goes
    s.Ticks(2);
    s.Press(vk::Return);
    s.Ticks(10);
    if (!s.HoldUntil(vk::Escape, [&] { return s.G.Dialog != dlgNone; })) return false;
    s.Press(vk::Left);
    s.Ticks(2);
    s.Press(vk::Return);
    s.Ticks(3);
    return s.desk.terminated;
  });

  // A player who does nothing: the computer wins the first level.
  ok &= Session(12'345'678).Record(out / "computer-wins.replay", [](Session& s) {
    return s.EnterUntil(gsPlaying) && s.PlayMatch([](Session&) {}) && s.G.Match == msLost && s.QuitFromResult();
  });

  // A player who keeps ahead with gifts of points wins level after level.
  ok &= Session(23'456'789).Record(out / "player-wins.replay", [](Session& s) {
    return s.EnterUntil(gsPlaying) && s.PlayMatch([](Session& p) {
      Wander(p);
      if (p.G.Anglers[0].Score < p.G.Anglers[1].Score + 60 && p.Roll(20) == 0) p.Type("VEMDORQ");
    }) && s.G.Match == msWon &&
           s.QuitFromResult();
  });

  // Levels skipped with the hidden sequence, then lost.
  ok &= Session(34'567'890).Record(out / "level-skip.replay", [](Session& s) {
    if (!s.EnterUntil(gsPlaying)) return false;
    s.Ticks(40);
    s.Type("GAXURBY");
    s.Ticks(40);
    s.Type("GAXURBY");
    return s.G.Level >= 3 && s.PlayMatch(Wander) && s.QuitFromResult();
  });

  // The joystick: its stick moves the hook, its first button confirms.
  ok &= Session(45'678'901, true).Record(out / "joystick.replay", [](Session& s) {
    if (!s.EnterUntil(gsPlaying)) return false;
    long t = 0;
    return s.PlayMatch([&t](Session& p) {
      ++t;
      const std::uint32_t x = t % 400 < 100 ? 0u : t % 400 < 200 ? 65535u : 32767u;
      const std::uint32_t y = p.G.Anglers[0].Catch >= 0 ? 0u : t % 150 < 60 ? 65535u : 32767u;
      p.desk.joystickInfo = JoyInfo{x, y, 0, t % 500 == 0 ? 1u : 0u};
    }) && s.QuitFromResult();
  });
  return ok ? 0 : 1;
}
