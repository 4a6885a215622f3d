// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// The cost of one frame's drawing (PaintBox1Paint) into the 1024 x 768 back
// buffer: the play screen at level 9 with all 21 fish, and the main menu with the
// quit dialog over it. Uses the game's own data folder when it is there, else the
// small test folder.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <optional>

#include "app/form1.h"
#include "platform/form.h"
#include "platform/headless_desktop.h"
// The small game folder of the tests, for a checkout without the game's data.
#include "tests/game_folder_fixture.cpp"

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

void PaintPlayScreenLevel9(benchmark::State& state) {
  Game& game = TheGame();
  if (!game.started) {
    state.SkipWithError("start-up failed");
    return;
  }
  GameState& g = game.f.G;
  g.Dialog = dlgNone;
  g.Level = 9;
  g.Match = msRunning;
  g.GameScreen = gsPlaying;
  game.f.SpielStarten();
  g.Anglers[0].HookY = 130;  // both lines reach well into the lake
  g.Anglers[1].HookY = 110;
  g.Anglers[0].Score = 1234;
  g.Anglers[1].Score = 987;
  g.RippleFrame = 1;
  int inPlay = 0;
  for (const TFish& fish : g.Fish) inPlay += fish.State != fsGone;
  game.f.PaintBox1Paint();  // the background's one decoding, outside the timing
  for (auto _ : state) game.f.PaintBox1Paint();
  state.counters["fish"] = inPlay;
  state.SetLabel(game.folder ? "small test folder" : "game data");
}
BENCHMARK(PaintPlayScreenLevel9)->Unit(benchmark::kMillisecond);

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
