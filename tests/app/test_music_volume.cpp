// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// The music's volume keys: what they do to the volume, that they never reach
// the game, the command the music player gets, and the notice over the picture
// that goes again without a trace; and the settings a run starts with and keeps.
#include <gtest/gtest.h>

#include "app/command_line.h"
#include "app/form1.h"
#include "app/music_volume.h"
#include "app/own_texts.h"
#include "app/replay_recorder.h"
#include "app/settings_run.h"
#include "platform/headless/headless_desktop.h"
#include "tests/support/game_folder_fixture.h"

namespace kelpen {
namespace {

TEST(MusicVolume, KeysStepMuteAndStayInRange) {
  const struct {
    MusicVolume before;
    std::uint16_t key = 0;
    MusicVolume after;
  } cases[] = {
      {{100, false}, vk::OemMinus, {90, false}},
      {{100, false}, vk::Subtract, {90, false}},
      {{100, false}, vk::VolumeDown, {90, false}},
      {{90, false}, vk::OemPlus, {100, false}},
      {{100, false}, vk::Add, {100, false}},
      {{0, false}, vk::OemMinus, {0, false}},
      {{60, false}, vk::Digit0, {60, true}},
      {{60, true}, vk::Numpad0, {60, false}},
      {{60, true}, vk::VolumeUp, {70, false}},
      {{60, true}, vk::OemMinus, {50, false}},
      {{60, false}, 'M', {60, false}},
      {{60, false}, vk::Left, {60, false}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(AfterVolumeKey(c.before, VolumeKeyOf(c.key)), c.after) << "key " << c.key;
  }
  for (const std::uint16_t gameKey : {vk::Left, vk::Up, vk::Right, vk::Down, vk::Return, vk::Escape, std::uint16_t{'A'},
                                      std::uint16_t{'Z'}, std::uint16_t{122}, std::uint16_t{123}})
    EXPECT_EQ(VolumeKeyOf(gameKey), VolumeKey::None) << "the game's own key " << gameKey;
  EXPECT_EQ(VolumeCommand({60, false}), "SETAUDIO Musik VOLUME TO 600");
  EXPECT_EQ(VolumeCommand({60, true}), "SETAUDIO Musik VOLUME TO 0");
  EXPECT_EQ(VolumeNotice({60, false}, 1), "Music 60 %");
  EXPECT_EQ(VolumeNotice({60, true}, 0), "Musik aus");
  EXPECT_EQ(VolumeNotice({60, false}, 3), "M\xFAsica 60 %");
  EXPECT_EQ(VolumeNotice({60, true}, 2), "Musique coup\xE9\x65");
}

class VolumeInGame : public testing::Test {
 protected:
  GameFolder folder;
  ScopedCurrentDir here{folder.Path()};
  HeadlessDesktop desk;
  TForm1 form{desk};

  int settingsChanged = 0;

  void SetUp() override {
    desk.keepFrames = true;
    form.SettingsChanged = [this] { ++settingsChanged; };
    ASSERT_TRUE(CreateFormReportingErrors(form, desk, "TIRVAN Kelpen"));
    form.DoShow();
  }
  void Key(std::uint16_t key) { form.DoKeyDown(key); }
  void Ticks(int n) {
    for (int i = 0; i < n; ++i) form.FrameTimerTimer();
  }
};

TEST_F(VolumeInGame, AKeyTellsThePlayerShowsANoticeAndNeverReachesTheGame) {
  Key(vk::Return);  // the splash: on to the flags
  Ticks(3);
  Key(vk::Return);  // the main menu
  Ticks(3);
  ASSERT_EQ(form.G.GameScreen, gsMenu);
  EXPECT_EQ(settingsChanged, 1) << "the language chosen on the flag screen is a setting";
  const PixelImage menu = desk.lastFrame;
  const GameState before = form.G;
  desk.mciCommands.clear();

  for (const std::uint16_t key : {vk::OemMinus, vk::OemMinus, vk::Digit0}) Key(key);
  EXPECT_EQ(form.G.MenuIndex, before.MenuIndex);
  EXPECT_EQ(form.G.GameScreen, gsMenu);
  EXPECT_EQ(form.G.CheatPos, before.CheatPos);
  EXPECT_EQ(form.Music, (MusicVolume{80, true}));
  const std::vector<std::string> sent{"SETAUDIO Musik VOLUME TO 900", "SETAUDIO Musik VOLUME TO 800",
                                      "SETAUDIO Musik VOLUME TO 0"};
  EXPECT_EQ(desk.mciCommands, sent);
  EXPECT_EQ(settingsChanged, 4);

  // The notice shows in the lower left corner at the next tick, and only there.
  Ticks(1);
  int differ = 0, outside = 0;
  for (int y = 0; y < menu.height; ++y)
    for (int x = 0; x < menu.width; ++x)
      if (desk.lastFrame.pixels[static_cast<std::size_t>(y) * menu.width + x] !=
          menu.pixels[static_cast<std::size_t>(y) * menu.width + x]) {
        ++differ;
        if (x > 400 || y < 600) ++outside;
      }
  EXPECT_GT(differ, 500) << "no notice";
  EXPECT_EQ(outside, 0) << "the notice reaches beyond its corner";

  // A second later it is gone without a trace, and the menu works as before.
  Ticks(20);
  EXPECT_EQ(desk.lastFrame.pixels, menu.pixels);
  Key(vk::Down);
  Ticks(1);
  EXPECT_EQ(form.G.MenuIndex, before.MenuIndex + 1);
}

// The desktop hears the music's state at start-up and after every key, as the
// game has it (the browser's page shows it on its music switch), also through
// the session's recorder that stands in front of it in the browser.
TEST(MusicState, TheDesktopIsToldAtStartAndAfterEveryVolumeKey) {
  using State = HeadlessDesktop::MusicState;
  const struct {
    MusicVolume start;
    bool recorded;
    std::vector<State> told;
  } cases[] = {
      {{100, false}, false, {{100, false}, {100, true}, {90, false}, {90, true}}},
      {{40, true}, false, {{40, true}, {40, false}, {30, false}, {30, true}}},
      {{40, true}, true, {{40, true}, {40, false}, {30, false}, {30, true}}},
  };
  for (const auto& c : cases) {
    GameFolder folder;
    ScopedCurrentDir here{folder.Path()};
    HeadlessDesktop desk;
    ReplayRecorder recorder(desk, nullptr, "session.replay", GameVersion());
    Desktop& front = c.recorded ? static_cast<Desktop&>(recorder) : desk;
    TForm1 form{front};
    form.Music = c.start;
    ASSERT_TRUE(CreateFormReportingErrors(form, front, "TIRVAN Kelpen"));
    form.DoShow();
    for (std::uint16_t key : {vk::Digit0, vk::OemMinus, vk::Digit0}) form.DoKeyDown(key);
    // A key of the game's own tells nothing.
    std::uint16_t enter = vk::Return;
    form.DoKeyDown(enter);
    EXPECT_EQ(desk.musicStates, c.told)
        << "starting at " << c.start.volume << (c.start.muted ? " muted" : "") << (c.recorded ? ", recorded" : "");
    EXPECT_EQ(form.Music, (MusicVolume{c.told.back().volume, c.told.back().muted}));
  }
}

TEST(SettingsOfARun, TheCommandLineWinsForTheRunAndOnlyTheGamesChangesAreKept) {
  Settings file;
  file.window.mode = WindowMode::Window;
  file.window.windowWidth = 800;
  file.window.windowHeight = 600;
  file.window.scale = FrameScale::Aspect;
  file.musicVolume = 40;
  file.language = "fr";

  Options options;  // nothing given: the file's settings
  RunSettings run = SettingsOfRun(file, options);
  EXPECT_EQ(run.window.mode, WindowMode::Window);
  EXPECT_EQ(run.window.windowWidth, 800);
  EXPECT_EQ(run.window.scale, FrameScale::Aspect);
  EXPECT_EQ(run.music, (MusicVolume{40, false}));
  EXPECT_EQ(run.language, 2);

  options.window.mode = WindowMode::Fullscreen;
  options.windowGiven.mode = true;
  options.musicVolume = 70;
  options.mute = true;
  run = SettingsOfRun(file, options);
  EXPECT_EQ(run.window.mode, WindowMode::Fullscreen);
  EXPECT_EQ(run.window.windowWidth, 800) << "the size was not given";
  EXPECT_EQ(run.music, (MusicVolume{70, true}));

  // Nothing changed in the game: the file stays as it is, options and all.
  RunEnd end{run.window, run.music, 2, 2};
  EXPECT_TRUE(SameSettings(SettingsToKeep(file, run, end), file));

  // Back to a window of another size, the music on again, Italian chosen.
  end.window.mode = WindowMode::Window;
  end.window.windowWidth = 1280;
  end.window.windowHeight = 720;
  end.music.muted = false;
  end.language = 4;
  const Settings kept = SettingsToKeep(file, run, end);
  EXPECT_EQ(kept.window.mode, WindowMode::Window);
  EXPECT_EQ(kept.window.windowWidth, 1280);
  EXPECT_EQ(kept.musicVolume, 40) << "--music-volume was only for the run";
  EXPECT_FALSE(kept.musicMuted);
  EXPECT_EQ(kept.language, "it");
}

}  // namespace
}  // namespace kelpen
