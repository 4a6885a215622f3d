// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// Every screen drawn with the game's own data folder. Each screen but the splash
// covers the whole back buffer; with KELPEN_DUMP_DIR set, every frame is also
// written there as a BMP file to look at (datasrc/pictures/build_previews.py
// makes the previews in docs/previews from them).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iterator>
#include <string>

#include "tests/app/screen_fixture.h"

namespace kelpen {

using namespace screens;

namespace {

struct Scene {
  const char* name;
  std::function<void(TForm1&)> set;
  bool coversAll;
};

void Match(TForm1& f, u8 level) {
  f.G.Level = level;
  f.G.Match = msRunning;
  f.G.GameScreen = gsPlaying;
  f.SpielStarten();
  f.G.Anglers[0].HookX = 110;
  f.G.Anglers[0].HookY = 150;
  f.G.Anglers[1].HookY = 120;
  f.G.Anglers[0].Pose = 1;
  f.G.Anglers[0].Score = 1234;
  f.G.Anglers[1].Score = 56;
  f.G.RippleFrame = 2;
}

// A match arranged to show every kind of fish, the pike near the surface, both
// lines in the water and a score on each side.
void ArrangedMatch(TForm1& f, u8 playerPose, u8 computerPose, bool withFish) {
  Match(f, 3);
  f.G.GiantKind = 0;
  f.G.GiantX = 60;
  f.G.GiantFrame = 2;
  f.G.GiantDX = 2;
  f.G.FishFrame = 1;
  f.G.RippleFrame = 1;
  struct Placed {
    u8 kind, x, y;
    s8 dx;
  };
  const Placed placed[] = {{0, 70, 104, 2}, {1, 120, 150, -2}, {2, 150, 166, 2}, {3, 95, 126, -2}, {4, 176, 172, 2}};
  for (TFish& fish : f.G.Fish) fish.State = fsGone;
  if (withFish)
    for (std::size_t i = 0; i < std::size(placed); ++i) {
      TFish& fish = f.G.Fish[i];
      fish = TFish{};
      fish.Kind = placed[i].kind;
      fish.X = placed[i].x;
      fish.Y = placed[i].y;
      fish.DX = placed[i].dx;
      fish.State = fsFree;
    }
  TAngler& player = f.G.Anglers[0];
  TAngler& computer = f.G.Anglers[1];
  player.Pose = playerPose;
  computer.Pose = computerPose;
  player.HookX = withFish ? 76 : 90;
  player.HookY = withFish ? 140 : 150;
  computer.HookX = withFish ? 185 : 170;
  computer.HookY = withFish ? 140 : 150;
  player.Score = 128;
  computer.Score = 96;
}

void Screen(TForm1& f, u8 screen, u8 match = msIdle) {
  f.G.GameScreen = screen;
  f.G.Match = match;
  f.G.Dialog = dlgNone;
  f.G.Level = 1;
}

}  // namespace

TEST(GameDataScreens, EveryScreenButTheSplashCoversTheBuffer) {
  const std::filesystem::path data = KELPEN_DATA_DIR;
  if (!std::filesystem::exists(data / "Grafik" / "HG2.jpg") || !std::filesystem::exists(data / "sprachen.dat"))
    GTEST_SKIP() << "the game's data folder is not complete";
  const char* dumpDir = std::getenv("KELPEN_DUMP_DIR");

  const Scene scenes[] = {
      {"splash", [](TForm1& f) { Screen(f, gsSplash); }, false},
      {"language", [](TForm1& f) { Screen(f, gsLanguage); }, true},
      {"menu",
       [](TForm1& f) {
         Screen(f, gsMenu);
         f.G.MenuIndex = 2;
       },
       true},
      {"menu_quit_dialog",
       [](TForm1& f) {
         Screen(f, gsMenu);
         f.G.MenuIndex = 0;
         f.G.Dialog = dlgQuitNo;
       },
       true},
      {"menu_quit_dialog_yes",
       [](TForm1& f) {
         Screen(f, gsMenu);
         f.G.MenuIndex = 0;
         f.G.Dialog = dlgQuitYes;
       },
       true},
      {"credits", [](TForm1& f) { Screen(f, gsCredits); }, true},
      {"rules", [](TForm1& f) { Screen(f, gsRules); }, true},
      {"result_lost", [](TForm1& f) { Screen(f, gsResult, msLost); }, true},
      {"result_won", [](TForm1& f) { Screen(f, gsResult, msWon); }, true},
      {"play_level1", [](TForm1& f) { Match(f, 1); }, true},
      {"play_arranged", [](TForm1& f) { ArrangedMatch(f, 0, 0, true); }, true},
      {"play_pose0", [](TForm1& f) { ArrangedMatch(f, 0, 0, false); }, true},
      {"play_pose1", [](TForm1& f) { ArrangedMatch(f, 1, 1, false); }, true},
      {"play_pose2", [](TForm1& f) { ArrangedMatch(f, 2, 2, false); }, true},
      {"play_level9", [](TForm1& f) { Match(f, 9); }, true},
      {"play_leave_dialog",
       [](TForm1& f) {
         Match(f, 9);
         f.G.Dialog = dlgLeaveNo;
       },
       true},
      {"result_under_leave_dialog",
       [](TForm1& f) {
         Screen(f, gsResult, msWon);
         f.G.Dialog = dlgLeaveYes;
       },
       true},
  };
  constexpr Pixel kUnpainted = 0xFF00FF;
  for (int language = 0; language < kLanguages; ++language) {
    // Each language's screens follow one another from start-up on, as in the
    // game: what a screen leaves set on the canvas (the text colour the flag
    // names take, for one) is what the program leaves there.
    Screens s(data);
    ASSERT_TRUE(s.started);
    for (const Scene& scene : scenes) {
      SCOPED_TRACE(std::string(scene.name) + ", language " + std::to_string(language));
      scene.set(s.f);
      s.g.Language = static_cast<u8>(language);
      s.Fill(kUnpainted);
      s.Paint();
      int unpainted = 0;
      for (Pixel p : s.Buffer().Image().pixels) unpainted += (p & 0xFFFFFFu) == kUnpainted;
      if (scene.coversAll) {
        EXPECT_EQ(unpainted, 0);
      }
      if (dumpDir) {
        const std::string file = std::string(scene.name) + "_" + std::to_string(language) + ".bmp";
        WriteFile(std::filesystem::path(dumpDir) / file, EncodeBmp24(s.Buffer().Image()));
      }
    }
  }
}

}  // namespace kelpen
