// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// The presenter with SDL's software renderer on the window's own surface, on
// SDL's dummy video driver: whatever it scaled, copied or left alone, the
// window must hold the frame as the scaler makes it whole, bars included, tick
// after tick, through resizes and changes of the way of scaling.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "desktop/frame_scaler.h"
#include "platform/native/frame_presenter.h"
#include "platform/sdl/sdl_handles.h"

namespace kelpen {
namespace {

// Compares what a window really holds after each present with a reference image that a fresh
// scaler makes of the whole frame. The fixture starts SDL on the dummy driver, the helpers paint
// repeatable noise into boxes of the frame, read the window back and count differing pixels. One
// test carries a single presenter through changes of size, scale and filter while naming just a
// few small boxes. The other fills the window with a marker colour between two presents, so that a
// write outside the expected area shows up.
class FramePresenterOnSurface : public ::testing::Test {
 protected:
  void SetUp() override {
    // The hint has to be in place before the video subsystem starts, because SDL picks its driver
    // at that moment.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    sdl_.emplace(SDL_INIT_VIDEO);
    if (!sdl_->Started()) GTEST_SKIP() << "SDL's dummy video driver: " << SDL_GetError();
  }
  void TearDown() override {
    // Hints are global to the process, so both are put back here; otherwise the driver and the
    // last scaling quality would leak into later tests.
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    SDL_ResetHint(SDL_HINT_RENDER_SCALE_QUALITY);
  }

  // Optional so that SDL starts in SetUp, after the driver hint, rather than when the fixture is
  // constructed.
  std::optional<SdlLibrary> sdl_;
};

// A linear congruential step that relies on unsigned wrap-around. The low eight bits, which repeat
// soonest in such a generator, are shifted out and 24 bits remain: state 17 becomes 1042201148 and
// yields 4071098. The same starting state gives the same pictures on every run.
std::uint32_t Noise(std::uint32_t& state) {
  state = state * 1664525u + 1013904223u;
  return state >> 8;
}

// Right and Bottom are exclusive. The box must already lie within the frame, as nothing is clipped
// here.
void Repaint(PixelImage& frame, const TRect& box, std::uint32_t& state) {
  for (int y = box.Top; y < box.Bottom; ++y)
    for (int x = box.Left; x < box.Right; ++x) frame.Row(y)[x] = Noise(state) & 0xFFFFFFu;
}

// Copies the surface row by row through its pitch, which counts bytes and may exceed the width
// times the pixel size. The top byte is masked off because it carries no colour, so the result
// compares directly with the noise. Without a surface the image comes back empty.
PixelImage WindowPixels(SDL_Window* window) {
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  if (surface == nullptr) return {};
  PixelImage shown(surface->w, surface->h);
  for (int y = 0; y < surface->h; ++y) {
    const auto* row = reinterpret_cast<const Pixel*>(static_cast<const unsigned char*>(surface->pixels) +
                                                     static_cast<std::ptrdiff_t>(y) * surface->pitch);
    for (int x = 0; x < surface->w; ++x) shown.Row(y)[x] = row[x] & 0xFFFFFFu;
  }
  return shown;
}

// The scaler is built anew on each call, so the reference cannot inherit anything from earlier
// ticks.
PixelImage ScaledWhole(const PixelImage& frame, int outW, int outH, FrameScale scale, ScaleFilter filter) {
  FrameScaler scaler;
  scaler.Configure(frame.width, frame.height, PlaceFrame(scale, frame.width, frame.height, outW, outH), outW, outH,
                   filter);
  PixelImage whole(outW, outH);
  scaler.ScaleWhole(frame, TargetOf(whole));
  return whole;
}

// Images of different size give the largest size_t, which can't be mistaken for the 0 that means
// equal.
std::size_t Differing(const PixelImage& a, const PixelImage& b) {
  if (a.width != b.width || a.height != b.height) return static_cast<std::size_t>(-1);
  std::size_t n = 0;
  for (std::size_t i = 0; i < a.pixels.size(); ++i) n += a.pixels[i] != b.pixels[i];
  return n;
}

// Each step sizes the window (when it names a size), then presents a few changed boxes.
TEST_F(FramePresenterOnSurface, TheWindowHoldsTheScaledFrameThroughTicksResizesAndScales) {
  // Repeated entries check an ordinary tick after a change. The eleventh step changes nothing but
  // the quality, from linear to nearest, so a new filter alone must also refresh the whole window.
  const struct {
    int w, h;  // 0: the window keeps its size
    FrameScale scale;
    const char* quality;
  } steps[] = {
      {1920, 1080, FrameScale::Stretch, "linear"}, {0, 0, FrameScale::Stretch, "linear"},
      {0, 0, FrameScale::Stretch, "linear"},       {0, 0, FrameScale::Aspect, "linear"},       // bars appear
      {0, 0, FrameScale::Aspect, "linear"},        {1024, 768, FrameScale::Aspect, "linear"},  // 1:1
      {0, 0, FrameScale::Aspect, "linear"},        {801, 599, FrameScale::Integer, "linear"},  // smaller
      {0, 0, FrameScale::Integer, "linear"},       {2100, 1600, FrameScale::Integer, "linear"},
      {0, 0, FrameScale::Integer, "nearest"},      {0, 0, FrameScale::Integer, "nearest"},
      {1366, 768, FrameScale::Stretch, "linear"},  {0, 0, FrameScale::Stretch, "linear"},
  };
  SdlWindowPtr window(SDL_CreateWindow("presenter", 0, 0, 1920, 1080, SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE));
  ASSERT_TRUE(window) << SDL_GetError();
  SdlFramePresenter presenter;
  ASSERT_TRUE(presenter.Open(window.get(), "software")) << SDL_GetError();
  std::uint32_t state = 17;
  PixelImage frame(kFrameWidth, kFrameHeight, 0);
  // The whole frame is painted, yet the first present is told of four small boxes only. The
  // comparison therefore holds only if a first present draws everything.
  Repaint(frame, {0, 0, frame.width, frame.height}, state);
  int step = 0;
  for (const auto& s : steps) {
    SCOPED_TRACE("step " + std::to_string(++step));
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, s.quality);
    if (s.w > 0) SDL_SetWindowSize(window.get(), s.w, s.h);
    std::vector<TRect> changed;
    for (int i = 0; i < 4; ++i) {
      // x runs from 0 to 999 and y from 0 to 739, with sides of 1 to 60 pixels, so a box may stick
      // out past the right or bottom edge: 999 + 60 is 1059. The intersection below cuts it back
      // before Repaint writes to it.
      const int x = static_cast<int>(Noise(state) % 1000), y = static_cast<int>(Noise(state) % 740);
      changed.push_back(
          {x, y, x + 1 + static_cast<int>(Noise(state) % 60), y + 1 + static_cast<int>(Noise(state) % 60)});
      changed.back() = Intersection(changed.back(), {0, 0, frame.width, frame.height});
      Repaint(frame, changed.back(), state);
    }
    presenter.Present(frame, changed, s.scale);
    const PixelImage shown = WindowPixels(window.get());
    const ScaleFilter filter = std::string(s.quality) == "linear" ? ScaleFilter::Smooth : ScaleFilter::Sharp;
    EXPECT_EQ(Differing(shown, ScaledWhole(frame, shown.width, shown.height, s.scale, filter)), 0u)
        << shown.width << "x" << shown.height;
  }
}

// A tick writes only the part of the window its boxes reach: what lies beyond,
// bars included, is left as it was (here: painted over behind the presenter's back).
TEST_F(FramePresenterOnSurface, ATickWritesOnlyWhereItsBoxesReach) {
  const struct {
    int w, h;
    FrameScale scale;
  } cases[] = {
      {1920, 1080, FrameScale::Stretch},
      {1920, 1080, FrameScale::Aspect},
      {1024, 768, FrameScale::Stretch},  // 1:1
      {640, 480, FrameScale::Aspect},
  };
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    SdlWindowPtr window(SDL_CreateWindow("presenter", 0, 0, c.w, c.h, SDL_WINDOW_HIDDEN));
    ASSERT_TRUE(window) << SDL_GetError();
    SdlFramePresenter presenter;
    ASSERT_TRUE(presenter.Open(window.get(), "software")) << SDL_GetError();
    std::uint32_t state = 5;
    PixelImage frame(kFrameWidth, kFrameHeight, 0);
    Repaint(frame, {0, 0, frame.width, frame.height}, state);
    // This full present uses up the first drawing, so the next one is an ordinary tick with a
    // single box.
    presenter.Present(frame, {{0, 0, frame.width, frame.height}}, c.scale);
    SDL_Surface* surface = SDL_GetWindowSurface(window.get());
    ASSERT_NE(surface, nullptr);
    // Its top byte is zero because WindowPixels masks that byte; with anything else there,
    // untouched pixels would count as wrong.
    constexpr Pixel kMark = 0x00FF00FFu;
    SDL_FillRect(surface, nullptr, kMark);
    const TRect box{500, 300, 540, 332};
    Repaint(frame, box, state);
    presenter.Present(frame, {box}, c.scale);
    const PixelImage shown = WindowPixels(window.get());
    const PixelImage whole = ScaledWhole(frame, c.w, c.h, c.scale, ScaleFilter::Smooth);
    FrameScaler scaler;
    scaler.Configure(frame.width, frame.height, PlaceFrame(c.scale, frame.width, frame.height, c.w, c.h), c.w, c.h,
                     ScaleFilter::Smooth);
    const bool oneToOne = c.w == frame.width && c.h == frame.height;
    // At equal sizes the box maps onto itself, columns 500 to 539 and rows 300 to 331. Otherwise
    // the scaler tells which output pixels the box influences.
    const TRect reached = oneToOne ? box : scaler.OutputArea(box);
    std::size_t wrong = 0;
    for (int y = 0; y < c.h; ++y) {
      for (int x = 0; x < c.w; ++x) {
        const bool inside = x >= reached.Left && x < reached.Right && y >= reached.Top && y < reached.Bottom;
        // Counts both kinds of error: a pixel inside that differs from the reference, and a pixel
        // outside that lost the marker.
        wrong += shown.Row(y)[x] != (inside ? whole.Row(y)[x] : kMark);
      }
    }
    EXPECT_EQ(wrong, 0u);
  }
}

}  // namespace
}  // namespace kelpen
