// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// The options screen in the real game on the headless desktop: the game
// stands still under it, its keys never reach the game, what it changes
// reaches the window, the music and the settings, and a session recorded with
// it opened and closed plays back the same.
#include <gtest/gtest.h>

#include <string>

#include "app/command_line.h"
#include "app/form1.h"
#include "app/own_texts.h"
#include "app/replay_recorder.h"
#include "app/replay_run.h"
#include "game/state_checksum.h"
#include "graphics/text_engine.h"
#include "platform/headless/headless_desktop.h"
#include "render/options_board.h"
#include "render/volume_notice.h"
#include "tests/support/game_folder_fixture.h"

namespace kelpen {
namespace {

void Press(TForm1& form, std::uint16_t key) { form.DoKeyDown(key); }

// One tick of each clock, as the message loop would run them.
void Tick(TForm1& form, int t) {
  form.FrameTimerTimer();
  if (form.AniTimer.Enabled && t % 2 == 0) form.AniTimerTimer();
}

// Enter through the splash, the language screen, the menu and the rules.
int ReachMatch(TForm1& form) {
  int t = 1;
  for (; t < 400 && form.G.GameScreen != gsPlaying; ++t) {
    if (t % 25 == 0) Press(form, vk::Return);
    Tick(form, t);
  }
  return t;
}

std::size_t LineOf(const OptionsScreen& screen, OptionItem item) {
  for (std::size_t i = 0; i < screen.Items().size(); ++i)
    if (screen.Items()[i] == item) return i;
  ADD_FAILURE() << "not listed: " << static_cast<int>(item);
  return 0;
}

class OptionsInGame : public testing::Test {
 protected:
  GameFolder folder;
  ScopedCurrentDir here{folder.Path()};
  HeadlessDesktop desk;
};

TEST_F(OptionsInGame, TheGameStandsStillUnderTheScreenUntilItsKeysAreLetGo) {
  desk.keepFrames = true;
  TForm1 form(desk);
  const FormTakeDown takeDown(form);
  ASSERT_TRUE(CreateFormReportingErrors(form, desk, "TIRVAN Kelpen"));
  int t = ReachMatch(form);
  ASSERT_EQ(form.G.GameScreen, gsPlaying);
  for (const int end = t + 60; t < end; ++t) Tick(form, t);
  const std::uint64_t before = StateChecksum(form.G);
  const PixelImage frameBefore = desk.lastFrame;

  Press(form, vk::F1);
  ASSERT_TRUE(form.Options().IsOpen());
  EXPECT_FALSE(desk.pointerHidden) << "the pointer shows while the screen is open";
  const TRect board = LayOutOptions(form.Options().Items().size()).board;
  EXPECT_NE(desk.lastFrame.Row(board.Top + 5)[board.Left + 5], frameBefore.Row(board.Top + 5)[board.Left + 5]);
  EXPECT_EQ(desk.lastFrame.Row(2)[2], frameBefore.Row(2)[2]) << "the game's frame around the board";
  // Ten thousand ticks with the hook's keys held, and letters of the hidden rows typed.
  desk.held[vk::Down] = desk.held[vk::Left] = desk.held[vk::Return] = true;
  for (const int end = t + 10000; t < end; ++t) {
    if (t % 500 == 0) Press(form, 'K');
    Tick(form, t);
  }
  EXPECT_EQ(StateChecksum(form.G), before);
  desk.held[vk::Down] = desk.held[vk::Left] = desk.held[vk::Return] = false;

  // Escape closes it, and the game waits while Escape is still down.
  desk.held[vk::Escape] = true;
  Press(form, vk::Escape);
  EXPECT_FALSE(form.Options().IsOpen());
  EXPECT_TRUE(desk.pointerHidden);
  EXPECT_TRUE(desk.lastFrame.pixels == frameBefore.pixels) << "the frame comes back as it was";
  for (int i = 0; i < 20; ++i) Tick(form, t++);
  EXPECT_EQ(StateChecksum(form.G), before);
  EXPECT_EQ(form.G.Dialog, dlgNone) << "the Escape that closed the screen opened no dialog";
  desk.held[vk::Escape] = false;
  Tick(form, t++);
  EXPECT_NE(StateChecksum(form.G), before) << "the match goes on once the keys are let go";
}

TEST_F(OptionsInGame, ChangesReachTheWindowTheMusicAndTheSettings) {
  desk.displays = 2;
  TForm1 form(desk);
  form.SettingsFileShown = "/home/p/.config/tirvan-kelpen/settings.txt";
  int kept = 0;
  form.SettingsChanged = [&kept] { ++kept; };
  const FormTakeDown takeDown(form);
  ASSERT_TRUE(CreateFormReportingErrors(form, desk, "TIRVAN Kelpen"));
  Press(form, vk::F1);
  const OptionsScreen& screen = form.Options();
  ASSERT_TRUE(screen.IsOpen());
  EXPECT_EQ(screen.Items().size(), 10u);

  form.DoPointerDown(LayOutOptions(screen.Items().size()).lines[LineOf(screen, OptionItem::WindowMode)].Left + 4,
                     LayOutOptions(screen.Items().size()).lines[LineOf(screen, OptionItem::WindowMode)].Top + 4);
  EXPECT_EQ(desk.window.mode, WindowMode::Window) << "a click on the line changes it";
  EXPECT_EQ(desk.windowChanges, 1);

  while (screen.Current() != OptionItem::MusicVolume) Press(form, vk::Down);
  Press(form, vk::Left);
  EXPECT_EQ(form.Music.volume, 90);
  ASSERT_FALSE(desk.mciCommands.empty());
  EXPECT_EQ(desk.mciCommands.back(), VolumeCommand(form.Music));
  ASSERT_FALSE(desk.musicStates.empty());
  EXPECT_EQ(desk.musicStates.back().volume, 90) << "the page's switch is told too";
  // The volume keys and the screen show one state.
  Press(form, vk::OemMinus);
  EXPECT_EQ(screen.Values().music.volume, 80);

  while (screen.Current() != OptionItem::Language) Press(form, vk::Down);
  const int language = form.G.Language;
  Press(form, vk::Right);
  EXPECT_EQ(form.G.Language, (language + 1) % kLanguages);
  EXPECT_EQ(kept, 4) << "each change is kept at once";

  Press(form, vk::F1);
  EXPECT_FALSE(screen.IsOpen()) << "its own key closes it";
}

TEST_F(OptionsInGame, APadOpensAndSteersTheScreen) {
  TForm1 form(desk);
  const FormTakeDown takeDown(form);
  ASSERT_TRUE(CreateFormReportingErrors(form, desk, "TIRVAN Kelpen"));
  form.DoPadButton(PadButton::South);
  EXPECT_FALSE(form.Options().IsOpen()) << "the game's own buttons are the game's";
  form.DoPadButton(PadButton::Start);
  ASSERT_TRUE(form.Options().IsOpen());
  form.DoPadButton(PadButton::Down);
  EXPECT_EQ(form.Options().Cursor(), 1u);
  form.DoPadButton(PadButton::East);
  EXPECT_FALSE(form.Options().IsOpen());
}

TEST_F(OptionsInGame, ASessionWithTheScreenOpenedAndClosedPlaysBackTheSame) {
  ReplayRecorder recorder(desk, nullptr, "session.replay", GameVersion());
  TForm1 form(recorder);
  form.Session = &recorder;
  std::uint64_t finalSum = 0;
  {
    const FormTakeDown takeDown(form);
    ASSERT_TRUE(CreateFormReportingErrors(form, recorder, "TIRVAN Kelpen"));
    int t = ReachMatch(form);
    ASSERT_EQ(form.G.GameScreen, gsPlaying);
    for (const int end = t + 300; t < end; ++t) {
      desk.held[vk::Down] = t % 90 < 50;
      if (t % 100 == 50) {
        Press(form, vk::F1);
        desk.held[vk::Right] = true;  // held through the screen: none of it is recorded
        for (int i = 0; i < 40; ++i) Tick(form, t);
        while (form.Options().Current() != OptionItem::Language) Press(form, vk::Down);
        Press(form, vk::Right);
        Press(form, vk::Escape);
        desk.held[vk::Right] = false;
      }
      Tick(form, t);
    }
    finalSum = StateChecksum(form.G);
  }
  const std::string text = recorder.Text();
  EXPECT_NE(text.find("\nl "), std::string::npos) << "the language chosen is recorded";
  const ReplayReadResult read = ParseReplay(text);
  ASSERT_EQ(read.status, ReplayReadStatus::Complete) << read.error;
  ASSERT_TRUE(read.replay.end);
  EXPECT_EQ(read.replay.end->checksum, finalSum);
  std::string report;
  EXPECT_EQ(VerifyReplay(read.replay, report), 0) << report;
}

}  // namespace
}  // namespace kelpen

namespace kelpen {
namespace {

// Every name and value of the screen, its title and its hint fit their places
// in the game's typeface in every language (the settings file's path aside:
// the board cuts it from the front).
TEST(OptionsTexts, FitTheirPlacesInEveryLanguage) {
  ASSERT_TRUE(AddFontFile(std::string(KELPEN_DATA_DIR) + "/AnuDaw.ttf"));
  TBitmap board;
  board.SetSize(kScreenWidth, kScreenHeight);
  TCanvas& c = board.Canvas();
  c.Font.SetName("AnuDaw");
  LanguageTable texts;
  for (int l = 0; l < kLanguages; ++l) texts[l][0] = "Italiano";  // the longest language name of the flags
  const OptionsPlace place{true, 2, ""};
  for (int language = 0; language < kLanguages; ++language) {
    c.Font.SetSize(kOptionsTitlePoints);
    EXPECT_LE(c.TextWidth(OptionsTitle(language)), kOptionsTextRoom) << language;
    c.Font.SetSize(kOptionsLinePoints);
    for (int item = 0; item <= static_cast<int>(OptionItem::Back); ++item) {
      if (static_cast<OptionItem>(item) == OptionItem::SettingsFile) continue;
      // Each value the line can show.
      for (const WindowMode mode : {WindowMode::Fullscreen, WindowMode::Window})
        for (const FrameScale scale : {FrameScale::Stretch, FrameScale::Aspect, FrameScale::Integer})
          for (const bool flag : {false, true}) {
            OptionValues v;
            v.window.mode = mode;
            v.window.scale = scale;
            v.window.pauseWhenInactive = flag;
            v.music = {100, flag};
            const std::string name = OptionName(static_cast<OptionItem>(item), language);
            const std::string value = OptionValueText(static_cast<OptionItem>(item), v, place, texts, language);
            EXPECT_LE(c.TextWidth(name) + kOptionsValueGap + c.TextWidth(value), kOptionsTextRoom)
                << language << ": " << name << " / " << value;
          }
    }
    const TRect hint = DrawVolumeNotice(c, OptionsHint(language));
    EXPECT_LE(hint.Right + hint.Left, kScreenWidth) << OptionsHint(language);
  }
  RemoveFontFile(std::string(KELPEN_DATA_DIR) + "/AnuDaw.ttf");
}

}  // namespace
}  // namespace kelpen
