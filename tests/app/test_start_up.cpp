// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// Start-up on a headless desktop with a small game folder: the first state,
// loading, slicing and mirroring, and the failures that end start-up.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "app/form1.h"
#include "desktop/form.h"
#include "platform/headless/headless_desktop.h"
#include "tests/support/game_folder_fixture.h"

namespace kelpen {

namespace {

// Runs a whole start-up while it is constructed, so a test only looks at the outcome. The order of
// the members matters: the form holds on to the desktop, so the desktop must be built before it
// and destroyed after it. A test that has to set up the desktop first cannot use this and builds
// the parts itself.
struct Started {
  explicit Started(bool withLanguageFile = true, void (*damage)(const std::filesystem::path&) = nullptr)
      : folder(withLanguageFile) {
    // The damage is done after the folder is filled and before start-up reads it. Null leaves the
    // folder whole.
    if (damage) damage(folder.Path());
    ScopedCurrentDir here(folder.Path());
    // The result is false when start-up was ended by an error, which is then found in the
    // desktop's messages.
    created = CreateFormReportingErrors(f, desk, "TIRVAN Kelpen");
  }
  GameFolder folder;
  HeadlessDesktop desk;
  TForm1 f{desk};
  bool created = false;
};

// Compares the sizes as well as the pixels, since 2 x 6 and 3 x 4 pictures hold the same number of
// pixels and could have equal lists.
bool SameImage(const TBitmap& a, const TBitmap& b) {
  return a.Width() == b.Width() && a.Height() == b.Height() && a.Image().pixels == b.Image().pixels;
}

// Compares column x with column width - 1 - x, so at a width of 7 column 0 meets 6 and column 3
// meets itself. A symmetric picture counts as its own mirror image, so this alone does not prove
// that anything was turned round.
bool IsMirrorOf(const TBitmap& a, const TBitmap& b) {
  if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x)
      if (a.Image().Row(y)[x] != b.Image().Row(y)[a.Width() - 1 - x]) return false;
  return true;
}

}  // namespace

TEST(StartUp, FirstStateAndWindow) {
  Started s;
  ASSERT_TRUE(s.created);
  const GameState& g = s.f.G;
  EXPECT_EQ(g.GameScreen, gsSplash);
  EXPECT_EQ(g.Match, msIdle);
  EXPECT_EQ(g.Level, 1);
  EXPECT_EQ(g.Language, 0);
  EXPECT_EQ(g.Dialog, dlgNone);
  // The random numbers start from the desktop's clock, so a test that fixes timeOfDay also fixes
  // the seed.
  EXPECT_EQ(g.RandSeed, s.desk.timeOfDay);
  EXPECT_TRUE(s.f.FrameTimer.Enabled);
  EXPECT_EQ(s.f.FrameTimer.Interval, 60u);
  EXPECT_FALSE(s.f.AniTimer.Enabled);
  EXPECT_EQ(s.f.AniTimer.Interval, 120u);
  EXPECT_TRUE(s.desk.pointerHidden);
  EXPECT_EQ(s.desk.windowLeft, 0);
  EXPECT_EQ(s.desk.windowTop, 0);
  EXPECT_EQ(s.desk.windowWidth, 1024);
  EXPECT_TRUE(s.desk.smoothStretch);
  // The small language file names each text by its place, language first and text second. Swapped
  // indices would give "L7K2".
  EXPECT_EQ(s.f.Texts[2][7], "L2K7");
  EXPECT_TRUE(s.desk.messages.empty());
  EXPECT_EQ(s.f.Pics.BackBuffer->Canvas().Font.Name(), "AnuDaw");
  EXPECT_EQ(s.f.Pics.BackBuffer->Canvas().Brush.Style(), bsClear);
}

TEST(StartUp, TheLanguageScreenStartsOnTheLocalesLanguageWhereTheGameHasIt) {
  const struct {
    const char* locale;
    // The codes de, en, fr, es and it map to 0 to 4 in that order. Anything else falls back to 0,
    // and the match is on the whole code, so "english" does not count as "en".
    int language;
  } cases[] = {{"", 0}, {"de", 0}, {"en", 1}, {"fr", 2}, {"es", 3}, {"it", 4}, {"pt", 0}, {"english", 0}};
  GameFolder folder;
  ScopedCurrentDir here(folder.Path());
  for (const auto& c : cases) {
    // Each case gets a new desktop and form, because the locale has to be set before start-up
    // runs.
    HeadlessDesktop desk;
    desk.localeLanguage = c.locale;
    TForm1 f(desk);
    ASSERT_TRUE(CreateFormReportingErrors(f, desk, "TIRVAN Kelpen")) << c.locale;
    EXPECT_EQ(f.G.Language, c.language) << c.locale;
    f.FormDestroy();
  }
}

TEST(StartUp, WindowCoversAScreenOfAnySize) {
  GameFolder folder;
  HeadlessDesktop desk;
  desk.screenWidth = 1920;
  desk.screenHeight = 1080;
  TForm1 f(desk);
  ScopedCurrentDir here(folder.Path());
  ASSERT_TRUE(CreateFormReportingErrors(f, desk, "TIRVAN Kelpen"));
  EXPECT_EQ(desk.windowWidth, 1920);
  EXPECT_EQ(desk.windowHeight, 1080);
  // The window takes the size of the screen while the buffer stays at 1024 x 768, so drawing
  // coordinates are the same on every screen.
  EXPECT_EQ(f.Pics.BackBuffer->Width(), 1024);
  EXPECT_EQ(f.Pics.BackBuffer->Height(), 768);
}

TEST(StartUp, SheetsAreSlicedAndMirrored) {
  Started s;
  ASSERT_TRUE(s.created);
  const PictureTables& p = s.f.Pics;
  // Each fish sheet gives frames 0 to 2, and their mirror images follow at 3 to 5, so frame f
  // belongs with f + 3.
  for (int k = 0; k < 5; ++k)
    for (int f = 0; f < 3; ++f) {
      const TBitmap& frame = *p.FishFrames[k][f];
      EXPECT_EQ(frame.Width(), fixture::kFishW);
      EXPECT_EQ(frame.Height(), fixture::kFishH);
      // The fixture puts the kind and the frame into the colour: kind 2, frame 1 adds 0x0201. A
      // frame cut from the wrong sheet or the wrong place shows up as a wrong colour.
      EXPECT_EQ(frame.Canvas().GetPixel(0, 0),
                ColorFromPixel(fixture::kFishColour + (static_cast<Pixel>(k) << 8) + static_cast<Pixel>(f)));
      EXPECT_TRUE(IsMirrorOf(*p.FishFrames[k][f + 3], frame)) << k << "/" << f;
      EXPECT_TRUE(frame.Transparent && p.FishFrames[k][f + 3]->Transparent);
    }
  for (int k = 0; k < 3; ++k)
    for (int f = 0; f < 6; ++f) {
      EXPECT_EQ(p.GiantFrames[k][f]->Height(), fixture::kGiantH);
      EXPECT_TRUE(IsMirrorOf(*p.GiantFrames[k][f + 6], *p.GiantFrames[k][f]));
      // Rules out that the picture is symmetric, in which case the mirror check above would pass
      // for a plain copy.
      EXPECT_FALSE(SameImage(*p.GiantFrames[k][f + 6], *p.GiantFrames[k][f]));
    }
  for (int i = 0; i < 4; ++i) EXPECT_EQ(p.MenuBoards[i]->Height(), fixture::kBoardH);
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(p.RippleFrames[i]->Width(), 56);
    EXPECT_EQ(p.RippleFrames[i]->Height(), 6);
    EXPECT_TRUE(p.RippleFrames[i]->Transparent);
  }
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(p.FlagImages[i]->Width(), 250);
    EXPECT_FALSE(p.FlagImages[i]->Transparent);
    // The colour grows by one from flag to flag, so this tells whether each one was cut from its
    // own place in the sheet.
    EXPECT_EQ(p.FlagImages[i]->Canvas().GetPixel(0, 0), ColorFromPixel(0x00102030 + static_cast<Pixel>(i)));
  }
  EXPECT_TRUE(p.HookImage->Monochrome());
  for (Pixel px : p.HookImage->Image().pixels) EXPECT_TRUE(px == 0 || px == kWhitePixel);
  EXPECT_EQ(p.PoseImages[1][2]->Canvas().GetPixel(0, 0), ColorFromPixel(0x00302012));
  // The width is asked for before the check below, which shows that the size is known without
  // decoding the picture.
  EXPECT_EQ(p.Backgrounds[2]->Width(), 800);
  EXPECT_FALSE(p.Backgrounds[2]->Decoded());  // decoded on its first draw only
}

TEST(StartUp, OddSheetsLeaveTheirLastRowsAndMiddleColumn) {
  Started s(true, [](const std::filesystem::path& dir) {
    // The sheet is 17 rows high, and 17 / 3 gives frames of 5: rows 0 to 4, 5 to 9 and 10 to 14.
    // Rows 15 and 16 belong to no frame.
    PixelImage sheet(7, 3 * 5 + 2, 0x00000000);  // frames of 5 rows, 2 rows left over, odd width
    // Each pixel holds its own place as row * 16 + column. With 7 columns no two places share a
    // value, so a pixel in a frame tells where it was cut from.
    for (int y = 0; y < sheet.height; ++y)
      for (int x = 0; x < 7; ++x) sheet.Row(y)[x] = static_cast<Pixel>(y * 16 + x);
    WriteFile(dir / "Grafik" / "Fisch3.bmp", EncodeBmp24(sheet));
  });
  ASSERT_TRUE(s.created);
  const TBitmap& f2 = *s.f.Pics.FishFrames[3][2];
  EXPECT_EQ(f2.Height(), 5);
  // Row 4 of frame 2 is row 2 * 5 + 4 = 14 of the sheet.
  EXPECT_EQ(f2.Image().Row(4)[0], static_cast<Pixel>(14 * 16));
  const TBitmap& m2 = *s.f.Pics.FishFrames[3][5];
  EXPECT_TRUE(IsMirrorOf(m2, f2));
  EXPECT_EQ(m2.Image().Row(0)[3], f2.Image().Row(0)[3]);  // the middle column stays
}

TEST(StartUp, MissingHookStopsBeforeAnyOtherPicture) {
  Started s(true, [](const std::filesystem::path& dir) { std::filesystem::remove(dir / "Grafik" / "Haken.bmp"); });
  EXPECT_FALSE(s.created);
  ASSERT_EQ(s.desk.messages.size(), 1u);
  EXPECT_EQ(s.desk.messages[0].text, "Cannot open file Grafik/Haken.bmp.");
  EXPECT_EQ(s.desk.messages[0].caption, "TIRVAN Kelpen");
  EXPECT_EQ(s.desk.messages[0].icon, MessageIcon::Error);
  EXPECT_TRUE(s.desk.Terminated());
  EXPECT_NE(s.desk.exitCode, 0);
  // These checks pin the order of start-up: the buffer is made before the hook is loaded, while
  // the board, the language texts and the timer come after it.
  EXPECT_TRUE(s.f.Pics.BackBuffer != nullptr);
  EXPECT_TRUE(s.f.Pics.BoardImage == nullptr);
  EXPECT_FALSE(s.f.FrameTimer.Enabled);
  EXPECT_EQ(s.f.Texts[0][0], "");
  s.f.FormDestroy();  // take-down after a failed start is harmless
}

TEST(StartUp, MissingLastBackgroundLeavesMusicAndFontUnset) {
  Started s(true, [](const std::filesystem::path& dir) { std::filesystem::remove(dir / "Grafik" / "HG2.jpg"); });
  EXPECT_FALSE(s.created);
  ASSERT_EQ(s.desk.messages.size(), 1u);
  EXPECT_EQ(s.desk.messages[0].text, "Cannot open file Grafik/HG2.jpg.");
  // The pose pictures and the background before this one are loaded by now. The music commands and
  // smooth stretching come later, so they must not have happened.
  EXPECT_TRUE(s.f.Pics.PoseImages[1][2] != nullptr);
  EXPECT_TRUE(s.f.Pics.Backgrounds[1] != nullptr);
  EXPECT_TRUE(s.desk.mciCommands.empty());
  EXPECT_FALSE(s.desk.smoothStretch);
}

TEST(StartUp, DamagedPicturesAreReported) {
  struct Case {
    const char* file;
    std::string bytes;
    // Null for the JPEG case, whose message holds an error number. There the form of the text is
    // checked instead of its exact words.
    const char* message;
  };
  // The game's own text first, then the picture as the game asked for it.
  const Case cases[] = {
      {"Boje.bmp", "BM this is not a bitmap", "Bitmap image is not valid.\nThe picture: Grafik/Boje.bmp"},
      {"Boje.bmp", "", "Bitmap image is not valid.\nThe picture: Grafik/Boje.bmp"},
      {"Flaggen.bmp", "BM", "Bitmap image is not valid.\nThe picture: Grafik/Flaggen.bmp"},
      {"HG0.jpg", "not a jpeg at all", nullptr},
  };
  for (const Case& c : cases) {
    GameFolder folder;
    // Replaces the good picture of a fresh folder, so only this one file is damaged in each case.
    WriteFile(folder.Path() / "Grafik" / c.file, c.bytes);
    HeadlessDesktop desk;
    TForm1 f(desk);
    ScopedCurrentDir here(folder.Path());
    EXPECT_FALSE(CreateFormReportingErrors(f, desk, "TIRVAN Kelpen")) << c.file;
    ASSERT_EQ(desk.messages.size(), 1u) << c.file;
    if (c.message) {
      EXPECT_EQ(desk.messages[0].text, c.message);
    } else {
      const std::string& text = desk.messages[0].text;
      EXPECT_EQ(text.rfind("JPEG error #", 0), 0u) << text;
      const std::size_t secondLine = text.find(".\n");
      // Must be an ASSERT, because the position found is used below as the end of a range and as
      // the start of a substring.
      ASSERT_NE(secondLine, std::string::npos) << text;
      // The text "JPEG error #" is 12 characters long, so the range runs from just after it to the
      // full stop and must hold digits only.
      EXPECT_TRUE(std::all_of(text.begin() + 12, text.begin() + static_cast<std::ptrdiff_t>(secondLine), [](char d) {
        return d >= '0' && d <= '9';
      })) << text;
      EXPECT_EQ(text.substr(secondLine), ".\nThe picture: Grafik/HG0.jpg");
    }
    f.FormDestroy();
  }
}

TEST(StartUp, MissingLanguageFileShowsItsMessageAndEnds) {
  Started s(false);
  EXPECT_TRUE(s.created);  // start-up goes on to its end
  ASSERT_EQ(s.desk.messages.size(), 1u);
  EXPECT_EQ(s.desk.messages[0].text, "Die Sprachdatei konnte nicht geladen werden.");
  // This message has no error icon, unlike the one for a missing picture. It also does not make
  // start-up report a failure.
  EXPECT_EQ(s.desk.messages[0].icon, MessageIcon::None);
  EXPECT_TRUE(s.desk.Terminated());
  EXPECT_NE(s.desk.exitCode, 0);
  // The timer is on although the program has been told to end, which shows that the remaining
  // steps of start-up were still carried out.
  EXPECT_TRUE(s.f.FrameTimer.Enabled);
}

TEST(StartUp, TakeDownOrderAndSplashFrames) {
  Started s;
  ASSERT_TRUE(s.created);
  s.desk.keepFrames = true;
  // Calling the handler stands for one tick of the timer, so the test paints frames without
  // waiting.
  s.f.FrameTimerTimer();
  EXPECT_EQ(s.desk.framesPresented, 1);
  // The 800 x 600 splash is centred; the buffer stays white where it does not reach.
  const PixelImage& frame = s.desk.lastFrame;
  EXPECT_EQ(frame.Row(0)[0], kWhitePixel);
  // The picture starts at ((1024 - 800) / 2, (768 - 600) / 2) = (112, 84). This is the last white
  // pixel before its corner, and (112, 84) is checked further down.
  EXPECT_EQ(frame.Row(83)[111], kWhitePixel);
  const Pixel centre = frame.Row(384)[512];
  // The splash is a JPEG, which does not keep colours exactly, so each channel may be off by 3.
  EXPECT_NEAR(static_cast<int>((centre >> 16) & 0xFF), 0x33, 3);
  EXPECT_NEAR(static_cast<int>((centre >> 8) & 0xFF), 0x66, 3);
  EXPECT_NEAR(static_cast<int>(centre & 0xFF), 0x99, 3);
  EXPECT_NE(frame.Row(84)[112], kWhitePixel);
  EXPECT_TRUE(s.f.Pics.Backgrounds[2]->Decoded());
  s.f.FrameTimerTimer();
  EXPECT_TRUE(s.f.Pics.Backgrounds[2] != nullptr) << "the splash keeps its picture while it shows";
  // No screen leads back to the splash: once another one is painted, its picture goes.
  s.f.FormKeyDown(vk::Return);
  // The key alone does not release the picture. That happens with this tick, which paints the
  // language screen.
  s.f.FrameTimerTimer();
  EXPECT_EQ(s.f.G.GameScreen, gsLanguage);
  EXPECT_TRUE(s.f.Pics.Backgrounds[2] == nullptr);
  // A copy, because taking the form down adds to the desktop's own list.
  const std::vector<std::string> openCommands = s.desk.mciCommands;
  ASSERT_EQ(openCommands.size(), 2u);
  EXPECT_EQ(openCommands[0], "OPEN Sound\\Vorlando_One_0.mp3 ALIAS Musik");
  s.f.FormDestroy();
  // Closes the music under the alias it was opened with.
  EXPECT_EQ(s.desk.mciCommands.back(), "CLOSE Musik");
  EXPECT_TRUE(s.f.Pics.BackBuffer == nullptr);
  // This picture was released before the form was taken down, so FormDestroy has to cope with one
  // that is already gone.
  EXPECT_TRUE(s.f.Pics.Backgrounds[2] == nullptr);
}

}  // namespace kelpen
