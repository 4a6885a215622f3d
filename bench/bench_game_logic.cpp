// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// One tick of the match's game logic at level 9 with all 21 fish in play: the
// computer angler's step and the fishing step, without drawing. The board is
// put back to a snapshot whenever a fish leaves play and every 256 ticks, so the
// level never ends and the lake stays full while measuring.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/form1.h"
#include "platform/headless/headless_desktop.h"

namespace kelpen {

namespace {

void Frame(std::unique_ptr<TBitmap>& slot, int w, int h) {
  slot = std::make_unique<TBitmap>();
  slot->SetSize(w, h);
}

void BM_MatchTickLevel9(benchmark::State& state) {
  HeadlessDesktop desktop;
  TForm1 form(desktop);
  // Frame sizes of the order of the game's pictures; the frames differ a little
  // so that the sizes really follow the animation counters.
  for (int k = 0; k < 5; ++k)
    for (int f = 0; f < 6; ++f) Frame(form.Pics.FishFrames[k][f], 48 + 8 * k + 4 * (f % 3), 24 + 4 * k);
  for (int k = 0; k < 3; ++k)
    for (int f = 0; f < 12; ++f) Frame(form.Pics.GiantFrames[k][f], 160 + 16 * k + 4 * (f % 6), 64 + 8 * k);

  GameState& g = form.G;
  g.RandSeed = 20240611u;
  g.Level = 9;
  g.Match = msRunning;
  form.SpielStarten();
  g.Anglers[0].Down = true;
  g.Anglers[0].Right = true;
  g.FishFrame = 1;
  g.GiantFrame = 2;
  const GameState snapshot = g;

  unsigned tick = 0;
  for (auto _ : state) {
    form.ComputerAnglerStep();
    form.PlayStep();
    benchmark::DoNotOptimize(g);
    if (g.FishLeft != 20 || (++tick & 255u) == 0) {
      const std::uint32_t seed = g.RandSeed;  // keep the draws running on
      g = snapshot;
      g.RandSeed = seed;
    }
  }
  if (g.Level != 9 || g.Match != msRunning) state.SkipWithError("the level ended while measuring");
}
BENCHMARK(BM_MatchTickLevel9);

}  // namespace

}  // namespace kelpen

BENCHMARK_MAIN();
