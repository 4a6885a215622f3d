// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// The typeface and the music: found and set up at start, withdrawn at the end,
// and silent defaults when their files are missing or broken; with no face to
// open at all, the program's own copy of the typeface.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/form1.h"
#include "desktop/form.h"
#include "graphics/text_engine.h"
#include "platform/headless/headless_desktop.h"
#include "render/fixed_texts.h"
#include "tests/app/screen_fixture.h"
#include "tests/support/game_folder_fixture.h"
#include "tests/support/mp3_fixtures.h"

namespace kelpen {

namespace {

const std::filesystem::path kRealFont = std::filesystem::path(KELPEN_DATA_DIR) / "AnuDaw.ttf";
const std::filesystem::path kRealMusic = std::filesystem::path(KELPEN_DATA_DIR) / "Sound" / "Vorlando_One_0.mp3";

std::string FaceFamily(TForm1& f) {
  TFont& font = f.Pics.BackBuffer->Canvas().Font;
  font.SetSize(24);
  TextFace* face = font.Face();
  return face ? face->FamilyName() : "";
}

const std::string kBuiltInLine =
    "TIRVAN Kelpen: no typeface could be opened (AnuDaw.ttf in the game folder, or a face of the system); "
    "the texts are drawn in the program's own copy of AnuDaw\n";

// Watches the take-down: when the music is closed, the font must already be
// withdrawn and the pictures still there.
struct WatchingDesktop : HeadlessDesktop {
  TForm1* form = nullptr;
  bool fontGoneAtClose = false;
  bool picturesThereAtClose = false;
  void MciSendString(const std::string& command) override {
    HeadlessDesktop::MciSendString(command);
    if (command.rfind("CLOSE", 0) != 0 || !form) return;
    TextFace* face = FindTextFace("AnuDaw", 20);
    fontGoneAtClose = !face || face->FamilyName() != "AnuDaw";
    picturesThereAtClose = form->Pics.BackBuffer != nullptr && form->Pics.Backgrounds[2] != nullptr;
  }
};

}  // namespace

TEST(Typeface, GameFaceWhileRunningAndWithdrawnFirstAtTheEnd) {
  if (!std::filesystem::exists(kRealFont)) GTEST_SKIP() << "no typeface in the data folder";
  GameFolder folder;
  std::filesystem::copy_file(kRealFont, folder.Path() / "AnuDaw.ttf");
  WatchingDesktop desk;
  TForm1 f(desk);
  desk.form = &f;
  ScopedCurrentDir here(folder.Path());
  ASSERT_TRUE(CreateFormReportingErrors(f, desk, "TIRVAN Kelpen"));
  EXPECT_EQ(FaceFamily(f), "AnuDaw");
  f.FormDestroy();
  EXPECT_TRUE(desk.fontGoneAtClose);
  EXPECT_TRUE(desk.picturesThereAtClose);
  EXPECT_TRUE(f.Pics.BackBuffer == nullptr);
}

TEST(Typeface, MissingOrBrokenFileFallsBackSilently) {
  for (bool systemOffersNone : {false, true}) {
    for (bool broken : {false, true}) {
      const std::string name =
          std::string(broken ? "broken" : "missing") + (systemOffersNone ? ", no system face" : ", the system's face");
      std::optional<ScopedSubstituteFace> none;
      if (systemOffersNone) none.emplace("");
      GameFolder folder;
      if (broken) WriteFile(folder.Path() / "AnuDaw.ttf", std::string("not a font at all"));
      HeadlessDesktop desk;
      TForm1 f(desk);
      ScopedCurrentDir here(folder.Path());
      ASSERT_TRUE(CreateFormReportingErrors(f, desk, "TIRVAN Kelpen")) << name;
      EXPECT_TRUE(desk.messages.empty()) << name;
      EXPECT_EQ(f.Pics.BackBuffer->Canvas().Font.Name(), "AnuDaw") << name;
      EXPECT_FALSE(RemoveFontFile("AnuDaw.ttf")) << name << ": the file is not registered";
      // Always a face: the one for a family nobody registered, which is the
      // system's substitute, or where the system offers none the built-in copy.
      TFont& font = f.Pics.BackBuffer->Canvas().Font;
      font.SetSize(24);
      ASSERT_NE(font.Face(), nullptr) << name;
      EXPECT_EQ(font.Face(), FindTextFace("A Family Nobody Has", font.PixelHeight())) << name;
      if (systemOffersNone) {
        EXPECT_EQ(font.Face()->FamilyName(), "AnuDaw") << name << ": the built-in copy";
      }
      f.FrameTimerTimer();  // texts still draw without harm
      f.FormDestroy();
    }
  }
}

// With no face to open at all (no AnuDaw.ttf in the game folder, a system that
// offers none, as Windows under Wine), the screens come out as with the file:
// the program's own copy draws their texts, and one line says so.
TEST(Typeface, WithNoFaceToOpenTheBuiltInCopyDrawsTheScreensAsTheFileDoes) {
  if (!std::filesystem::exists(kRealFont)) GTEST_SKIP() << "no typeface in the data folder";
  const ScopedSubstituteFace none("");
  constexpr std::array<u8, 3> kScreens = {gsMenu, gsRules, gsCredits};
  auto paint = [&](bool withFile, std::string& said, bool& textsShown) {
    GameFolder folder;
    if (withFile) std::filesystem::copy_file(kRealFont, folder.Path() / "AnuDaw.ttf");
    testing::internal::CaptureStderr();
    std::vector<PixelImage> frames;
    {
      screens::Screens s(folder.Path());
      if (s.started) {
        for (u8 screen : kScreens) {
          s.g.GameScreen = screen;
          s.Paint();
          frames.push_back(s.Buffer().Image());
          if (screen == gsMenu) textsShown = s.TextAt(kCopyrightLine, 300, 736, 12, clBlack);
        }
      }
    }
    said = testing::internal::GetCapturedStderr();
    return frames;
  };
  std::string saidWithFile, saidWithCopy;
  bool textsWithFile = false, textsWithCopy = false;
  const std::vector<PixelImage> withFile = paint(true, saidWithFile, textsWithFile);
  const std::vector<PixelImage> withCopy = paint(false, saidWithCopy, textsWithCopy);
  ASSERT_EQ(withFile.size(), kScreens.size());
  ASSERT_EQ(withCopy.size(), kScreens.size());
  EXPECT_TRUE(textsWithFile);
  EXPECT_TRUE(textsWithCopy);
  EXPECT_EQ(saidWithFile, "");
  EXPECT_EQ(saidWithCopy, kBuiltInLine);
  for (std::size_t i = 0; i < kScreens.size(); ++i)
    EXPECT_TRUE(withCopy[i].pixels == withFile[i].pixels) << "screen " << int{kScreens[i]};
}

TEST(Music, MissingBrokenHostileOrPresentFileNeverStopsTheGame) {
  enum class Kind { Missing, Bytes, Real };
  const struct {
    const char* name;
    Kind kind;
    std::string bytes;
    // One case per line reads as a table.
    // clang-format off
  } cases[] = {
      {"missing", Kind::Missing, ""},
      {"not audio", Kind::Bytes, std::string(5000, 'x')},
      {"an ID3 frame claiming gigabytes", Kind::Bytes, mp3fixture::Id3v2WithGiganticFrame()},
      {"MIDI", Kind::Bytes, std::string("MThd\x00\x00\x00\x06\x00\x00\x00\x01\x01\xE0MTrk\x00\x00\x00\x04\x00\xFF\x2F\x00", 26)},
      {"ten minutes of silence", Kind::Bytes, mp3fixture::SilentFrames(mp3fixture::kMpeg25, 8334)},
      {"real", Kind::Real, ""},
  };
  // clang-format on
  for (const auto& c : cases) {
    if (c.kind == Kind::Real && !std::filesystem::exists(kRealMusic)) continue;
    GameFolder folder;
    if (c.kind == Kind::Bytes) WriteFile(folder.Path() / "Sound" / "Vorlando_One_0.mp3", c.bytes);
    if (c.kind == Kind::Real) {
      std::filesystem::create_directories(folder.Path() / "Sound");
      std::filesystem::copy_file(kRealMusic, folder.Path() / "Sound" / "Vorlando_One_0.mp3");
    }
    HeadlessDesktop desk;
    desk.playAudio = true;  // through the real player; tests run with SDL's dummy audio driver
    TForm1 f(desk);
    ScopedCurrentDir here(folder.Path());
    ASSERT_TRUE(CreateFormReportingErrors(f, desk, "TIRVAN Kelpen")) << c.name;
    for (int i = 0; i < 3; ++i) f.FrameTimerTimer();
    EXPECT_TRUE(desk.messages.empty()) << c.name;
    EXPECT_FALSE(desk.Terminated()) << c.name;
    f.FormDestroy();  // while the music may still be decoding
  }
}

}  // namespace kelpen
