// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// The notices over the picture besides the volume's: what F12's picture and a
// locked settings file say, in the game's languages and within the board, and
// that such a notice shows in the corner, stays to be read and goes again
// without a trace.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/form1.h"
#include "app/own_texts.h"
#include "game/geometry.h"
#include "game/language_file.h"
#include "platform/headless/headless_desktop.h"
#include "render/volume_notice.h"
#include "tests/support/game_folder_fixture.h"

namespace kelpen {
namespace {

constexpr const char* kPicture = "tirvan-kelpen-2026-12-18-10-45-03.png";

TEST(Notices, SayWhatBecameOfThePictureAndTheSettings) {
  const struct {
    ScreenPictureOutcome outcome;
    int language;
    std::string text;
  } cases[] = {
      {ScreenPictureOutcome::Saved, 1, std::string("Picture ") + kPicture},
      {ScreenPictureOutcome::Saved, 0, std::string("Bild ") + kPicture},
      {ScreenPictureOutcome::Saved, 9, std::string("Picture ") + kPicture},  // no such language: English
      {ScreenPictureOutcome::NoFolder, 1, "No picture: no folder for pictures"},
      {ScreenPictureOutcome::NotWritten, 1, "No picture: the file cannot be written"},
      {ScreenPictureOutcome::NotWritten, 2, "Pas d'image : le fichier ne peut \xEAtre \xE9\x63rit"},
  };
  for (const auto& c : cases) {
    const std::string file = c.outcome == ScreenPictureOutcome::Saved ? kPicture : "";
    EXPECT_EQ(ScreenPictureNotice({c.outcome, file}, c.language), c.text);
  }
  EXPECT_EQ(SettingsNotKeptNotice(1), "Settings not kept: the file is read-only");
}

class NoticeInGame : public testing::Test {
 protected:
  GameFolder folder;
  ScopedCurrentDir here{folder.Path()};
  HeadlessDesktop desk;
  TForm1 form{desk};

  void SetUp() override {
    desk.keepFrames = true;
    ASSERT_TRUE(CreateFormReportingErrors(form, desk, "TIRVAN Kelpen"));
    form.DoShow();
    for (int i = 0; i < 2; ++i) {  // the splash, then the flags: on to the main menu
      std::uint16_t enter = vk::Return;
      form.DoKeyDown(enter);
      Ticks(3);
    }
    ASSERT_EQ(form.G.GameScreen, gsMenu);
  }
  void Ticks(int n) {
    for (int i = 0; i < n; ++i) form.FrameTimerTimer();
  }
};

// The longest name F12 gives (the hundredth picture of a second) and the
// settings' notice fit on the board in every language, with the notice's margin
// to spare on the right as on the left.
TEST_F(NoticeInGame, EveryNoticeFitsTheBoard) {
  std::vector<std::string> texts;
  for (int language = 0; language < kLanguages; ++language) {
    for (const ScreenPictureOutcome outcome :
         {ScreenPictureOutcome::Saved, ScreenPictureOutcome::NoFolder, ScreenPictureOutcome::NotWritten})
      texts.push_back(ScreenPictureNotice({outcome, "tirvan-kelpen-2026-12-18-10-45-03-100.png"}, language));
    texts.push_back(SettingsNotKeptNotice(language));
  }
  TBitmap board;
  board.SetSize(kScreenWidth, kScreenHeight);
  for (const std::string& text : texts) {
    const TRect box = DrawVolumeNotice(board.Canvas(), text);
    EXPECT_LE(box.Right + box.Left, kScreenWidth) << text;
  }
}

TEST_F(NoticeInGame, APictureSavedShowsItsNameLongerThanTheVolumeAndGoesWithoutATrace) {
  const PixelImage menu = desk.lastFrame;
  const GameState before = form.G;
  EXPECT_EQ(form.ShownNotice(), "");

  form.DoScreenPicture({ScreenPictureOutcome::Saved, kPicture});
  EXPECT_EQ(form.ShownNotice(), std::string("Bild ") + kPicture) << "the game's language: German";
  Ticks(1);
  int differ = 0, outside = 0;
  for (int y = 0; y < menu.height; ++y)
    for (int x = 0; x < menu.width; ++x)
      if (desk.lastFrame.pixels[static_cast<std::size_t>(y) * menu.width + x] !=
          menu.pixels[static_cast<std::size_t>(y) * menu.width + x]) {
        ++differ;
        if (y < 650) ++outside;
      }
  EXPECT_GT(differ, 1000) << "no notice";
  EXPECT_EQ(outside, 0) << "the notice reaches beyond the bottom of the board";
  EXPECT_EQ(form.G.GameScreen, before.GameScreen);
  EXPECT_EQ(form.G.MenuIndex, before.MenuIndex);

  // Still there when the volume's would have gone; then gone without a trace.
  Ticks(kMessageNoticeMilliseconds / 60 - 2);
  EXPECT_NE(form.ShownNotice(), "");
  EXPECT_NE(desk.lastFrame.pixels, menu.pixels);
  Ticks(2);
  EXPECT_EQ(form.ShownNotice(), "");
  Ticks(1);
  EXPECT_EQ(desk.lastFrame.pixels, menu.pixels);

  // A failure says so, and a volume key's notice takes the place of it.
  form.DoScreenPicture({ScreenPictureOutcome::NoFolder, ""});
  Ticks(1);
  EXPECT_EQ(form.ShownNotice(), "Kein Bild: kein Ordner f\xFCr Bilder");
  std::uint16_t minus = vk::OemMinus;
  form.DoKeyDown(minus);
  EXPECT_EQ(form.ShownNotice(), "Musik 90 %");
  Ticks(1000 / 60);
  EXPECT_EQ(form.ShownNotice(), "");
  Ticks(1);
  EXPECT_EQ(desk.lastFrame.pixels, menu.pixels);
}

// The splash does not cover the whole buffer and is drawn over what was there:
// the notice's box must be put back as it was, and shown so.
TEST(NoticeOverTheSplash, GoesWithoutATrace) {
  GameFolder folder;
  ScopedCurrentDir here{folder.Path()};
  HeadlessDesktop desk;
  desk.keepFrames = true;
  TForm1 form{desk};
  ASSERT_TRUE(CreateFormReportingErrors(form, desk, "TIRVAN Kelpen"));
  form.DoShow();
  form.FrameTimerTimer();
  ASSERT_EQ(form.G.GameScreen, gsSplash);
  const PixelImage splash = desk.lastFrame;
  form.DoScreenPicture({ScreenPictureOutcome::Saved, kPicture});
  form.FrameTimerTimer();
  EXPECT_NE(desk.lastFrame.pixels, splash.pixels) << "no notice";
  // A second notice in its place, shorter: nothing of the first stays.
  form.DoScreenPicture({ScreenPictureOutcome::NoFolder, ""});
  form.FrameTimerTimer();
  for (int t = 0; t < static_cast<int>(kMessageNoticeMilliseconds / 60) + 1; ++t) form.FrameTimerTimer();
  EXPECT_EQ(form.ShownNotice(), "");
  EXPECT_EQ(desk.lastFrame.pixels, splash.pixels);
  EXPECT_EQ(form.Pics.BackBuffer->Image().pixels, splash.pixels);

  // The settings are kept once more after the take-down, which may tell of a
  // read-only file while a notice is still drawn: there is no frame left then.
  form.DoScreenPicture({ScreenPictureOutcome::Saved, kPicture});
  form.FrameTimerTimer();
  form.FormDestroy();
  form.ShowNotice(SettingsNotKeptNotice, kMessageNoticeMilliseconds);
  EXPECT_EQ(form.ShownNotice(), SettingsNotKeptNotice(form.G.Language));
}

}  // namespace
}  // namespace kelpen
