// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// The cost of one frame's drawing (PaintBox1Paint) into the 1024 x 768 back
// buffer: a running match at level 9 with all 21 fish, frame after frame; the
// same play screen and the main menu with the quit dialog over it drawn again
// unchanged; and the play screen drawn whole. Uses the game's own data folder
// when it is there, else the small test folder.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>
#include <vector>

#include "app/form1.h"
#include "desktop/form.h"
#include "game/animation.h"
#include "game/frame_tick.h"
#include "platform/headless/headless_desktop.h"
#include "render/frame_painter.h"
// The small game folder of the tests, for a checkout without the game's data.
#include "tests/support/game_folder_fixture.h"

namespace kelpen {

namespace {

bool HasGameData(const std::filesystem::path& dir) {
  return std::filesystem::exists(dir / "Grafik" / "HG1.jpg") && std::filesystem::exists(dir / "sprachen.dat");
}

// A started game whose folder stays the current directory while it lives (the
// typeface is registered by its file name there).
struct Game {
  std::optional<GameFolder> folder;
  std::optional<ScopedCurrentDir> here;
  HeadlessDesktop desk;
  TForm1 f{desk};
  bool started = false;

  Game() {
    std::filesystem::path dir = KELPEN_DATA_DIR;
    if (!HasGameData(dir)) {
      folder.emplace();
      dir = folder->Path();
    }
    here.emplace(dir);
    started = CreateFormReportingErrors(f, desk, "TIRVAN Kelpen");
  }
  ~Game() {
    if (started) f.FormDestroy();
  }
};

Game& TheGame() {
  static Game game;
  return game;
}

// Sets up a match at level 9 with both lines deep in the lake.
void MatchAtLevel9(TForm1& f) {
  GameState& g = f.G;
  g.Dialog = dlgNone;
  g.Level = 9;
  g.Match = msRunning;
  g.GameScreen = gsPlaying;
  f.SpielStarten();
  g.Anglers[0].HookY = 130;
  g.Anglers[1].HookY = 110;
  g.Anglers[0].Score = 1234;
  g.Anglers[1].Score = 987;
  g.RippleFrame = 1;
}

// The match runs on (the computer fishes, the fish swim, the clock turns the
// frames) and only the drawing of each new frame is timed. Reports the median
// and the 90th percentile of the frames.
void PlayFrameLevel9(benchmark::State& state) {
  Game& game = TheGame();
  if (!game.started) {
    state.SkipWithError("start-up failed");
    return;
  }
  TForm1& f = game.f;
  f.Painter->alwaysWhole = state.range(0) != 0;
  std::vector<double> ms;
  double changedArea = 0;
  long tick = 0;
  for (auto _ : state) {
    if (f.G.GameScreen != gsPlaying || f.G.Level != 9 || tick % 1500 == 0) {
      MatchAtLevel9(f);
      f.PaintBox1Paint();  // the new screen, drawn whole, is not timed
    }
    FrameTick(f.G, f.Sizes);
    if (++tick % 2 == 0) AnimationStep(f.G);
    const auto start = std::chrono::steady_clock::now();
    f.PaintBox1Paint();
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    state.SetIterationTime(took.count() / 1000.0);
    ms.push_back(took.count());
    for (const TRect& box : f.Painter->Changed()) changedArea += box.Width() * box.Height();
  }
  f.Painter->alwaysWhole = false;
  std::sort(ms.begin(), ms.end());
  if (!ms.empty()) {
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["p90_ms"] = ms[ms.size() * 9 / 10];
    state.counters["changed_pct"] = 100.0 * changedArea / (1024.0 * 768.0 * static_cast<double>(ms.size()));
  }
  state.SetLabel(std::string(state.range(0) ? "drawn whole, " : "drawn where changed, ") +
                 (game.folder ? "small test folder" : "game data"));
}
BENCHMARK(PlayFrameLevel9)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("whole")
    ->UseManualTime()
    ->Iterations(3000)
    ->Unit(benchmark::kMillisecond);

// The same play screen again: recorded, compared, nothing drawn.
void PaintPlayScreenLevel9(benchmark::State& state) {
  Game& game = TheGame();
  if (!game.started) {
    state.SkipWithError("start-up failed");
    return;
  }
  GameState& g = game.f.G;
  MatchAtLevel9(game.f);
  int inPlay = 0;
  for (const TFish& fish : g.Fish) inPlay += fish.State != fsGone;
  game.f.PaintBox1Paint();  // the background's one decoding, outside the timing
  for (auto _ : state) game.f.PaintBox1Paint();
  state.counters["fish"] = inPlay;
  state.SetLabel(game.folder ? "small test folder" : "game data");
}
BENCHMARK(PaintPlayScreenLevel9)->Unit(benchmark::kMillisecond);

// The main menu with the quit dialog, unchanged: recorded, compared, nothing drawn.
void PaintMenuWithQuitDialog(benchmark::State& state) {
  Game& game = TheGame();
  if (!game.started) {
    state.SkipWithError("start-up failed");
    return;
  }
  GameState& g = game.f.G;
  g.Level = 1;
  g.Match = msIdle;
  g.GameScreen = gsMenu;
  g.MenuIndex = 3;
  g.Dialog = dlgQuitNo;
  game.f.PaintBox1Paint();
  for (auto _ : state) game.f.PaintBox1Paint();
  state.SetLabel(game.folder ? "small test folder" : "game data");
}
BENCHMARK(PaintMenuWithQuitDialog)->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace kelpen
