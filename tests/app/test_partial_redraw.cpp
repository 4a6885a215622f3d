// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// The game draws each frame only where it changed. Whole sessions from fixed
// seeds (splash, languages, menu, credits, rules, matches up to level 9 with
// the leave dialog, results, the quit dialog) are played with the game's data;
// after every tick the frame is also drawn whole, into a second buffer with a
// canvas of its own, and both must be equal byte for byte. The boxes handed to
// the desktop, narrowed to the pixels that changed or not, must hold every
// pixel that differs from the frame shown before.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <utility>

#include "render/frame_painter.h"
#include "render/scene.h"
#include "tests/app/screen_fixture.h"

namespace kelpen {

using screens::Screens;

namespace {

// Plays like a restless player: a few ticks on each screen, every menu entry
// but the website now and then, matches with random hooks and reeling, skipped
// levels, dialogs opened and answered both ways.
class Session {
 public:
  // `narrowed`: the desktop asks for the changed boxes narrowed down to the
  // pixels that changed, as a window the frame is scaled onto does.
  Session(std::uint32_t seed, bool narrowed) : rng_(seed) {
    s_.desk.timeOfDay = seed;
    s_.desk.pixelsAreDear = narrowed;
    if (!s_.started) return;
    s_.g.RandSeed = seed * 2654435761u + 7u;
    // The second buffer starts as the game's does: white, brush clear, the game's face.
    TBitmap& game = s_.Buffer();
    whole_ = std::make_unique<TBitmap>();
    whole_->SetSize(game.Width(), game.Height());
    TCanvas& from = game.Canvas();
    TCanvas& to = whole_->Canvas();
    to.Font.SetName(from.Font.Name());
    to.Font.SetSize(from.Font.Size());
    to.Font.Color = from.Font.Color;
    to.Brush.SetStyle(from.Brush.Style());
    to.Pen = from.Pen;
    reference_.alwaysWhole = true;
    shown_ = std::as_const(game).Image().pixels;
  }

  bool Started() const { return s_.started && s_.hasTypeface; }

  // Plays `ticks` ticks; returns the first tick where the two ways differ.
  testing::AssertionResult Play(int ticks) {
    for (int t = 0; t < ticks; ++t) {
      Choose();
      s_.f.FrameTimerTimer();
      if (s_.desk.terminated) {
        s_.desk.terminated = false;  // the quit was chosen: play on
        ++quits_;
      }
      std::swap(s_.f.Pics.BackBuffer, whole_);
      reference_.Paint(Scene{s_.g, s_.f.Pics, s_.f.Texts});
      std::swap(s_.f.Pics.BackBuffer, whole_);
      if (auto r = Compare(t); !r) return r;
      // The animation clock moves the state on between two frames.
      if (s_.f.AniTimer.Enabled && (++clock_ & 1) == 0) s_.f.AniTimerTimer();
      seen_[s_.g.GameScreen] = true;
      if (s_.g.GameScreen == gsPlaying && s_.g.Level > highestLevel_) highestLevel_ = s_.g.Level;
      partial_ += s_.desk.lastChanged.size() != 1 || s_.desk.lastChanged[0] != TRect{0, 0, 1024, 768};
    }
    return testing::AssertionSuccess();
  }

  bool seen_[16] = {};
  int highestLevel_ = 0;
  int quits_ = 0;
  int partial_ = 0;  // frames handed over as boxes, not whole

 private:
  testing::AssertionResult Compare(int tick) {
    const PixelImage& game = std::as_const(s_.Buffer()).Image();
    const PixelImage& ref = whole_->Image();
    auto where = [&] {
      std::ostringstream w;
      w << "tick " << tick << ", screen " << int{s_.g.GameScreen} << ", dialog " << int{s_.g.Dialog} << ", level "
        << int{s_.g.Level} << ": ";
      return w.str();
    };
    if (std::memcmp(game.pixels.data(), ref.pixels.data(), game.pixels.size() * sizeof(Pixel)) != 0) {
      for (int y = 0; y < game.height; ++y)
        for (int x = 0; x < game.width; ++x)
          if (game.Row(y)[x] != ref.Row(y)[x])
            return testing::AssertionFailure()
                   << where() << "drawn in part differs from drawn whole at (" << x << ", " << y << ")";
    }
    // The picture a desktop shows after copying only the boxes it was handed
    // must be the frame.
    for (const TRect& box : s_.desk.lastChanged)
      for (int y = box.Top; y < box.Bottom; ++y)
        std::memcpy(&shown_[static_cast<std::size_t>(y) * 1024 + box.Left], game.Row(y) + box.Left,
                    box.Width() * sizeof(Pixel));
    if (std::memcmp(game.pixels.data(), shown_.data(), game.pixels.size() * sizeof(Pixel)) != 0) {
      for (std::size_t i = 0; i < game.pixels.size(); ++i)
        if (game.pixels[i] != shown_[i])
          return testing::AssertionFailure() << where() << "pixel (" << i % 1024 << ", " << i / 1024
                                             << ") changed outside the boxes handed to the desktop";
    }
    return testing::AssertionSuccess();
  }

  int Roll(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

  void Press(std::uint16_t key) { s_.f.FormKeyDown(key); }

  void Choose() {
    GameState& g = s_.g;
    auto& held = s_.desk.held;
    held.fill(false);
    if (g.Dialog != dlgNone) {
      // Look at both answers, then mostly decline; leave a match now and then.
      const int r = Roll(6);
      if (r == 0) held[vk::Left] = true;
      if (r == 1) held[vk::Right] = true;
      if (r == 2) {
        held[vk::Return] = true;  // what a match reads
        Press(vk::Return);        // what the other screens read
      }
      return;
    }
    switch (g.GameScreen) {
      case gsSplash:
      case gsCredits:
      case gsRules:
      case gsResult:
        if (Roll(25) == 0) Press(vk::Return);
        if (Roll(60) == 0) held[vk::Escape] = true;
        break;
      case gsLanguage:
        held[vk::Down] = Roll(6) == 0;
        held[vk::Up] = Roll(8) == 0;
        if (Roll(30) == 0) Press(vk::Return);
        break;
      case gsMenu: {
        // Mostly to the match; the website entry is left alone.
        const int r = Roll(12);
        if (r == 0) held[vk::Down] = true;
        if (r == 1 || r == 2) held[vk::Up] = true;
        if (r == 3 && g.MenuIndex != 1) Press(vk::Return);
        if (r == 4 && Roll(8) == 0) held[vk::Escape] = true;
        break;
      }
      case gsPlaying: {
        if (Roll(8) == 0) {
          heldArrows_[0] = Roll(3) == 0;
          heldArrows_[1] = Roll(4) == 0;
          heldArrows_[2] = Roll(3) == 0;
          heldArrows_[3] = Roll(3) == 0;
        }
        held[vk::Up] = heldArrows_[0];
        held[vk::Down] = heldArrows_[1];
        held[vk::Left] = heldArrows_[2];
        held[vk::Right] = heldArrows_[3];
        if (g.Anglers[0].Catch >= 0 && Roll(4) != 0) {
          held[vk::Up] = true;
          held[vk::Down] = false;
        }
        held[vk::Escape] = Roll(700) == 0;
        // Skips to the next level now and then, so that the crowded levels come.
        if (Roll(120) == 0) {
          Press(vk::Shift);  // ends a sequence under way
          for (const char* c = "GAXURBY"; *c; ++c) Press(static_cast<std::uint16_t>(*c));
        }
        break;
      }
      default: break;
    }
  }

  Screens s_{KELPEN_DATA_DIR};
  std::unique_ptr<TBitmap> whole_;
  FramePainter reference_;
  std::vector<Pixel> shown_;
  std::mt19937 rng_;
  bool heldArrows_[4] = {};
  long clock_ = 0;
};

TEST(PartialRedraw, EveryFrameEqualsTheFrameDrawnWhole) {
  for (const auto& [seed, narrowed] : {std::pair{11u, false}, std::pair{2024u, true}, std::pair{777777u, false}}) {
    SCOPED_TRACE("seed " + std::to_string(seed) + (narrowed ? ", boxes narrowed" : ""));
    Session session(seed, narrowed);
    if (!session.Started()) GTEST_SKIP() << "the game's data or typeface is not there";
    ASSERT_TRUE(session.Play(5000));
    // The session went where the drawing differs most.
    for (int screen : {gsSplash, gsLanguage, gsMenu, gsRules, gsPlaying, gsResult})
      EXPECT_TRUE(session.seen_[screen]) << "screen " << screen;
    EXPECT_GE(session.highestLevel_, 5);
    EXPECT_GT(session.partial_, 2500);
  }
}

}  // namespace

}  // namespace kelpen
