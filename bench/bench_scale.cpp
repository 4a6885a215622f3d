// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// The frame scaler: a tick of a match (about an eighth of the 32 x 32 tiles
// changed, in runs) and the whole frame, stretched smoothly over the usual
// full screens. Pixels per second are the output pixels written.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "desktop/frame_scaler.h"

namespace kelpen {
namespace {

PixelImage NoiseFrame() {
  PixelImage frame(kFrameWidth, kFrameHeight);
  std::uint32_t state = 1;
  for (Pixel& p : frame.pixels) {
    state = state * 1664525u + 1013904223u;
    p = state >> 8;
  }
  return frame;
}

// Runs of one to three tiles on every other tile row, one run in eight tiles.
std::vector<TRect> TickBoxes() {
  std::vector<TRect> boxes;
  for (int ty = 0; ty < kFrameHeight / 32; ty += 2)
    for (int tx = (ty * 5) % 7; tx < kFrameWidth / 32; tx += 7 + ty % 3)
      boxes.push_back({tx * 32, ty * 32, std::min(kFrameWidth, (tx + 1 + tx % 3) * 32), ty * 32 + 32});
  return boxes;
}

void BM_ScaleTick(benchmark::State& state) {
  const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
  const PixelImage frame = NoiseFrame();
  PixelImage window(w, h);
  FrameScaler scaler;
  scaler.Configure(kFrameWidth, kFrameHeight, PlaceFrame(FrameScale::Stretch, kFrameWidth, kFrameHeight, w, h), w, h,
                   ScaleFilter::Smooth);
  const std::vector<TRect> boxes = TickBoxes();
  std::int64_t pixels = 0;
  for (auto _ : state) {
    for (const TRect& box : boxes) {
      const TRect area = scaler.OutputArea(box);
      scaler.Scale(frame, area, TargetOf(window));
      pixels += static_cast<std::int64_t>(area.Width()) * area.Height();
    }
    benchmark::DoNotOptimize(window.pixels.data());
  }
  state.SetItemsProcessed(pixels);
  state.counters["boxes"] = static_cast<double>(boxes.size());
}
BENCHMARK(BM_ScaleTick)->Args({1920, 1080})->Args({3840, 2160})->Unit(benchmark::kMicrosecond);

void BM_ScaleWhole(benchmark::State& state) {
  const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
  const PixelImage frame = NoiseFrame();
  PixelImage window(w, h);
  FrameScaler scaler;
  scaler.Configure(kFrameWidth, kFrameHeight, PlaceFrame(FrameScale::Stretch, kFrameWidth, kFrameHeight, w, h), w, h,
                   ScaleFilter::Smooth);
  for (auto _ : state) {
    scaler.ScaleWhole(frame, TargetOf(window));
    benchmark::DoNotOptimize(window.pixels.data());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(w) * h);
}
BENCHMARK(BM_ScaleWhole)->Args({1920, 1080})->Args({3840, 2160})->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kelpen
