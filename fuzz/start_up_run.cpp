// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// The rules of a start-up. With every file in place it goes through without a
// message, with every picture loaded and the frame clock running. Only a damaged
// picture stops it, with one error box that names the damage the way the player
// reads it, and the program asked to end. Every screen it can show is drawn and
// shown; the take-down frees the pictures and closes the music.
#include "fuzz/start_up_run.h"

#include <cstdint>

#include "desktop/form.h"
#include "formats/file_reading.h"
#include "fuzz/broken_rule.h"
#include "fuzz/platform_messages.h"
#include "platform/headless/headless_desktop.h"
#include "tests/support/game_folder_fixture.h"

namespace kelpen {

namespace {

constexpr const char* kTitle = "TIRVAN Kelpen";

bool EndsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

template <typename Table>
bool AllLoaded(const Table& table) {
  for (const auto& p : table)
    if (!p) return false;
  return true;
}

bool EveryPictureLoaded(const PictureTables& p) {
  bool all = p.BackBuffer && p.HookImage && p.BoardImage && p.ScoreImage && p.BuoyImage;
  all = all && AllLoaded(p.Backgrounds) && AllLoaded(p.MenuBoards) && AllLoaded(p.AnglerImages) &&
        AllLoaded(p.RippleFrames) && AllLoaded(p.FlagImages);
  for (const auto& kind : p.GiantFrames) all = all && AllLoaded(kind);
  for (const auto& kind : p.FishFrames) all = all && AllLoaded(kind);
  for (const auto& angler : p.PoseImages) all = all && AllLoaded(angler);
  return all;
}

void CheckFailedStart(const HeadlessDesktop& desk, const std::string& replaced) {
  if (!Require(desk.messages.size() == 1, "a failed start-up shows exactly one message")) return;
  const HeadlessDesktop::Message& m = desk.messages[0];
  Require(m.caption == kTitle && m.icon == MessageIcon::Error, "a failed start-up shows an error box with the title");
  Require(desk.Terminated() && desk.exitCode != 0, "a failed start-up ends the program with a failure");
  // The game's own text, then the picture on a line of its own.
  const std::size_t lineEnd = m.text.find('\n');
  const std::string first = m.text.substr(0, lineEnd);
  Require(lineEnd != std::string::npos &&
              m.text.substr(lineEnd + 1) == std::string(kPictureLineHead) + SystemFileName(replaced),
          "a damaged picture's box names the picture");
  if (EndsWith(replaced, ".bmp")) {
    Require(first == std::string(kBitmapNotValid) + ".", "a damaged bitmap is reported as not valid");
  } else if (EndsWith(replaced, ".jpg")) {
    Require(EndsWith(first, ".") && IsJpegErrorText(std::string_view(first).substr(0, first.size() - 1)),
            "a damaged JPEG picture is reported by its error number");
  } else {
    Require(false, "only a damaged picture stops the start-up");
  }
}

// The screens as the match and the menus show them, with fish spread over the
// lake swimming both ways so that original and mirrored frames are drawn. The
// splash has no text and the language choice shows every language's name, so
// they are drawn once, the others once for each language.
struct Scene {
  u8 screen, match, dialog;
  bool perLanguage;
};
constexpr Scene kScenes[] = {
    {gsSplash, msIdle, dlgNone, false},       {gsLanguage, msIdle, dlgNone, false},  {gsMenu, msIdle, dlgNone, true},
    {gsCredits, msIdle, dlgNone, true},       {gsRules, msIdle, dlgNone, true},      {gsResult, msLost, dlgNone, true},
    {gsResult, msWon, dlgNone, true},         {gsPlaying, msRunning, dlgNone, true}, {gsMenu, msIdle, dlgQuitYes, true},
    {gsPlaying, msRunning, dlgLeaveNo, true},
};

void SetTheLake(GameState& g) {
  for (std::size_t i = 0; i < g.Fish.size(); ++i) {
    TFish& fish = g.Fish[i];
    fish.X = static_cast<u8>(10 + 11 * i);
    fish.Y = static_cast<u8>(90 + 4 * (i % 20));
    fish.Kind = static_cast<u8>(i % 5);
    fish.DX = i % 2 == 0 ? 1 : -1;
    fish.State = i == 3 ? fsGone : fsFree;
  }
  g.GiantX = 100;
  g.GiantKind = 1;
  g.GiantDX = -1;
  g.Anglers[0].HookX = 90;
  g.Anglers[0].HookY = 120;
  g.Anglers[1].HookX = 160;
  g.Anglers[1].HookY = 150;
  g.Anglers[1].Pose = 2;
  g.Level = 7;
}

void DrawEveryScreen(TForm1& f, const HeadlessDesktop& desk, bool everyLanguage) {
  SetTheLake(f.G);
  const int languages = everyLanguage ? kLanguages : 1;
  int frames = 0;
  for (int l = 0; l < languages; ++l) {
    for (const Scene& s : kScenes) {
      if (l > 0 && !s.perLanguage) continue;
      f.G.Language = static_cast<u8>(l);
      f.G.MenuIndex = static_cast<u8>(l % 4);
      f.G.GameScreen = s.screen;
      f.G.Match = s.match;
      f.G.Dialog = s.dialog;
      f.G.RippleFrame = static_cast<u8>(l % 3);
      f.G.FishFrame = static_cast<u8>((l + 1) % 3);
      f.G.GiantFrame = static_cast<u8>(l % 6);
      f.PaintBox1Paint();
      ++frames;
    }
  }
  Require(desk.framesPresented == frames, "every drawn frame is shown");
}

}  // namespace

bool StartDrawAndTakeDown(const std::filesystem::path& gameFolder, const StartUpRun& run) {
  ScopedCurrentDir here(gameFolder);
  HeadlessDesktop desk;
  desk.playAudio = true;
  TForm1 f(desk);
  if (!CreateFormReportingErrors(f, desk, kTitle)) {
    CheckFailedStart(desk, run.replacedFile);
    f.FormDestroy();
    return false;
  }
  Require(desk.messages.empty() && !desk.Terminated(), "a start-up with every file in place shows no message");
  if (!Require(EveryPictureLoaded(f.Pics), "a finished start-up has every picture")) return true;
  Require(f.FrameTimer.Enabled, "a finished start-up runs the frame clock");
  if (run.afterStart) run.afterStart(f, run.context);
  DrawEveryScreen(f, desk, run.everyLanguage);
  f.FormDestroy();
  Require(!f.Pics.BackBuffer && !f.Pics.Backgrounds[2], "the take-down frees the pictures");
  Require(!desk.mciCommands.empty() && desk.mciCommands.back() == "CLOSE Musik", "the take-down closes the music");
  return true;
}

}  // namespace kelpen
