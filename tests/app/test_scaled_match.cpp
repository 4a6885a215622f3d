// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// A match played through the real handlers, its frames scaled onto windows of
// other sizes at the cost of what changed, as the presenter does: after every
// tick each window must hold exactly the whole frame scaled by the same scaler.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/form1.h"
#include "desktop/frame_scaler.h"
#include "platform/headless/headless_desktop.h"
#include "tests/support/game_folder_fixture.h"

namespace kelpen {
namespace {

struct WindowKind {
  int w = 0, h = 0;
  FrameScale scale = FrameScale::Stretch;
  ScaleFilter filter = ScaleFilter::Smooth;
};

struct Window : WindowKind {
  FrameScaler scaler;
  PixelImage pixels;
  PixelImage whole;
  std::string Name() const {
    return std::to_string(w) + "x" + std::to_string(h) + " mode " + std::to_string(static_cast<int>(scale)) +
           (filter == ScaleFilter::Smooth ? " smooth" : " sharp");
  }
};

TEST(ScaledMatch, EveryTicksChangedBoxesScaledEqualTheWholeFrameScaled) {
  GameFolder folder;
  ScopedCurrentDir here(folder.Path());
  HeadlessDesktop desk;
  desk.keepFrames = true;
  desk.pixelsAreDear = true;  // the boxes narrowed to what changed, as the scaled window asks
  TForm1 form(desk);
  ASSERT_TRUE(CreateFormReportingErrors(form, desk, "TIRVAN Kelpen"));
  form.DoShow();

  const WindowKind kinds[] = {{1920, 1080, FrameScale::Stretch, ScaleFilter::Smooth},
                              {1366, 768, FrameScale::Aspect, ScaleFilter::Smooth},
                              {2049, 1537, FrameScale::Integer, ScaleFilter::Smooth},
                              {800, 600, FrameScale::Stretch, ScaleFilter::Smooth},
                              {1023, 767, FrameScale::Aspect, ScaleFilter::Sharp}};
  std::vector<Window> windows(std::size(kinds));
  for (std::size_t i = 0; i < windows.size(); ++i) static_cast<WindowKind&>(windows[i]) = kinds[i];
  for (Window& win : windows) {
    const PixelImage& frame = desk.lastFrame;
    win.scaler.Configure(frame.width, frame.height, PlaceFrame(win.scale, frame.width, frame.height, win.w, win.h),
                         win.w, win.h, win.filter);
    win.pixels = PixelImage(win.w, win.h);
    win.whole = PixelImage(win.w, win.h);
    win.scaler.ScaleWhole(frame, TargetOf(win.pixels));
  }

  int presented = desk.framesPresented;
  bool played = false;
  for (int t = 1; t <= 400; ++t) {
    // Through the menus into a match, then the hook steered about.
    if (t < 120 && t % 20 == 0) {
      std::uint16_t enter = vk::Return;
      form.DoKeyDown(enter);
    }
    desk.held[vk::Down] = t % 80 < 40;
    desk.held[vk::Left] = t % 100 < 25;
    desk.held[vk::Right] = t % 100 > 70;
    form.FrameTimerTimer();
    if (form.AniTimer.Enabled && t % 2 == 0) form.AniTimerTimer();
    played = played || form.G.GameScreen == gsPlaying;
    if (desk.framesPresented == presented) continue;
    presented = desk.framesPresented;
    for (Window& win : windows) {
      for (const TRect& box : desk.lastChanged)
        win.scaler.Scale(desk.lastFrame, win.scaler.OutputArea(box), TargetOf(win.pixels));
      win.scaler.ScaleWhole(desk.lastFrame, TargetOf(win.whole));
      ASSERT_TRUE(win.pixels.pixels == win.whole.pixels) << win.Name() << ", tick " << t;
    }
  }
  EXPECT_TRUE(played) << "the match was never reached";
}

}  // namespace
}  // namespace kelpen
