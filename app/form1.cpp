// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// The main window's handlers: each runs its layer's step and then carries out
// what that step asked of the window.
#include "app/form1.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "app/own_texts.h"
#include "app/session_hooks.h"
#include "assets/graphics_loading.h"
#include "assets/language_texts.h"
#include "assets/music_font.h"
#include "desktop/window_settings.h"
#include "game/animation.h"
#include "game/computer_angler.h"
#include "game/fishing.h"
#include "game/frame_tick.h"
#include "game/geometry.h"
#include "game/level_setup.h"
#include "game/screen_flow.h"
#include "input/joystick.h"
#include "input/keyboard.h"
#include "render/frame_painter.h"
#include "render/options_board.h"
#include "render/volume_notice.h"

namespace kelpen {

// The frame the desktop shows is the back buffer the screens are drawn into.
static_assert(kScreenWidth == kFrameWidth && kScreenHeight == kFrameHeight);

namespace {
constexpr std::uint32_t kFrameMilliseconds = 60;
constexpr std::uint32_t kAnimationMilliseconds = 120;
// The volume's notice stays about a second.
constexpr std::uint32_t kVolumeNoticeMilliseconds = 1000;
}  // namespace

TForm1::TForm1(Desktop& d) : desktop(d), Painter(std::make_unique<FramePainter>()) {
  Caption = "TIRVAN Kelpen";
  FrameTimer.Interval = kFrameMilliseconds;
  FrameTimer.OnTimer = [this] { FrameTimerTimer(); };
  AniTimer.Interval = kAnimationMilliseconds;
  AniTimer.OnTimer = [this] { AniTimerTimer(); };
  Timers = {&FrameTimer, &AniTimer};
}

TForm1::~TForm1() = default;

void TForm1::FormCreate() {
  G.RandSeed = desktop.MillisecondsOfDay();
  DoubleBuffered = true;
  Cursor = -1;
  desktop.HidePointer();
  Top = 0;
  Left = 0;
  Width = desktop.ScreenWidth();
  Height = desktop.ScreenHeight();
  desktop.SetWindowBounds(Left, Top, Width, Height);
  InitJoy(G.Anglers[0].Joy, 0);
  G.GameScreen = gsSplash;
  G.Match = msIdle;
  G.MenuIndex = 0;
  G.Dialog = dlgNone;
  G.Level = 1;
  G.CheatRow = 0;
  G.CheatPos = 0;
  G.Language = 0;
  // The language screen starts on the locale's language where the game has it.
  G.Language = static_cast<u8>(LanguageOfLocale(desktop.LocaleLanguage()));
  // Or on the one chosen last time.
  if (StartLanguage >= 0 && StartLanguage < kLanguages) G.Language = static_cast<u8>(StartLanguage);
  LadeGrafiken();
  if (!(Music == MusicVolume{})) desktop.MciSendString(VolumeCommand(Music));
  desktop.MusicStateChanged(Music.volume, Music.muted);
  LadeSprachen();
  FrameTimer.Enabled = true;
  if (Session != nullptr) Session->Created(G);
}

// The window shows the frame of the state start-up left at once, instead of
// its bare colour until the first tick 60 ms later; the tick then finds the
// frame unchanged and presents nothing.
void TForm1::FormShow() {
  if (ShowOptionsHint && OptionsAllowed && Pics.BackBuffer) ShowNotice(OptionsHint, kOptionsHintMilliseconds);
  if (FrameTimer.Enabled && Drawing) PaintBox1Paint();
}

// A pad plugged in after start-up is taken as the player's joystick when there
// was none; one that is unplugged simply gives no more input.
void TForm1::DoDeviceChange() {
  if (Session != nullptr && !Session->PassDeviceChange()) return;
  if (!G.Anglers[0].Joy.Present) InitJoy(G.Anglers[0].Joy, 0);
}

void TForm1::DoKeyDown(std::uint16_t& key) {
  if (const VolumeKey volumeKey = VolumeKeyOf(key); volumeKey != VolumeKey::None) {
    ChangeVolume(volumeKey);
    return;
  }
  if (options_.IsOpen()) {
    // The screen's keys; every other key is the screen's too, and reaches nothing.
    switch (key) {
      case vk::Up: OptionsRequest(OptionsInput::Up); break;
      case vk::Down: OptionsRequest(OptionsInput::Down); break;
      case vk::Left: OptionsRequest(OptionsInput::Left); break;
      case vk::Right: OptionsRequest(OptionsInput::Right); break;
      case vk::Return: OptionsRequest(OptionsInput::Choose); break;
      case vk::Escape:
      case vk::F1: OptionsRequest(OptionsInput::Back); break;
      default: break;
    }
    return;
  }
  if (key == vk::F1 && OptionsAllowed) {
    OpenOptions();
    return;
  }
  if (Session == nullptr || Session->PassKeyDown(key)) FormKeyDown(key);
}

void TForm1::DoPadButton(PadButton button) {
  if (!options_.IsOpen()) {
    if (button == PadButton::Start && OptionsAllowed) OpenOptions();
    return;
  }
  switch (button) {
    case PadButton::Up: OptionsRequest(OptionsInput::Up); break;
    case PadButton::Down: OptionsRequest(OptionsInput::Down); break;
    case PadButton::Left: OptionsRequest(OptionsInput::Left); break;
    case PadButton::Right: OptionsRequest(OptionsInput::Right); break;
    case PadButton::South: OptionsRequest(OptionsInput::Choose); break;
    case PadButton::East:
    case PadButton::Start:
    case PadButton::Back: OptionsRequest(OptionsInput::Back); break;
    case PadButton::West:
    case PadButton::North: break;
  }
}

void TForm1::DoPointerDown(int x, int y) {
  if (!options_.IsOpen()) return;
  const std::size_t line = OptionsLineAt(LayOutOptions(options_.Items().size()), x, y);
  OptionsOutcomeTaken(options_.Point(line));
}

void TForm1::ChangeVolume(VolumeKey key) {
  Music = AfterVolumeKey(Music, key);
  desktop.MciSendString(VolumeCommand(Music));
  desktop.MusicStateChanged(Music.volume, Music.muted);
  if (options_.IsOpen()) {
    // The screen shows the volume itself.
    options_.Update(CurrentOptionValues());
    ShowOptions();
  } else {
    ShowNotice([this](int language) { return VolumeNotice(Music, language); }, kVolumeNoticeMilliseconds);
  }
  if (SettingsChanged) SettingsChanged();
}

OptionValues TForm1::CurrentOptionValues() const {
  return OptionValues{desktop.CurrentWindowSettings(), Music, G.Language};
}

void TForm1::OpenOptions() {
  if (options_.IsOpen() || !Pics.BackBuffer) return;
  OptionsPlace place;
  place.windowChoices = desktop.OffersWindowChoices();
  place.displays = desktop.Displays();
  place.settingsFile = SettingsFileShown;
  options_.Open(place, CurrentOptionValues());
  desktop.ShowPointer();
  ShowOptions();
}

void TForm1::CloseOptions() {
  if (!options_.IsOpen()) return;
  options_.Close();
  desktop.HidePointer();
  awaitRelease_ = true;
  // The frame as the game left it, without the board.
  if (underOptionsHeld_ && Pics.BackBuffer) {
    TBitmap& buffer = *Pics.BackBuffer;
    buffer.Canvas().CopyRect(0, 0, buffer.Width(), buffer.Height(), underOptions_, 0, 0);
    if (Drawing) desktop.Present(buffer, {TRect{0, 0, buffer.Width(), buffer.Height()}});
  }
  underOptionsHeld_ = false;
}

void TForm1::OptionsRequest(OptionsInput input) { OptionsOutcomeTaken(options_.Apply(input)); }

void TForm1::OptionsOutcomeTaken(OptionsOutcome outcome) {
  switch (outcome) {
    case OptionsOutcome::Nothing: return;
    case OptionsOutcome::Closed: CloseOptions(); return;
    case OptionsOutcome::Changed: {
      const OptionValues before = CurrentOptionValues();
      CarryOutOptions(before, options_.Values());
      options_.Update(CurrentOptionValues());
      if (SettingsChanged) SettingsChanged();
      break;
    }
    case OptionsOutcome::Moved: break;
  }
  ShowOptions();
}

void TForm1::CarryOutOptions(const OptionValues& before, const OptionValues& after) {
  if (!(after.window == before.window)) desktop.ChangeWindow(after.window);
  if (!(after.music == before.music)) {
    Music = after.music;
    desktop.MciSendString(VolumeCommand(Music));
    desktop.MusicStateChanged(Music.volume, Music.muted);
  }
  if (after.language != before.language && after.language >= 0 && after.language < kLanguages) {
    G.Language = static_cast<u8>(after.language);
    if (Session != nullptr) Session->LanguageChosen(G.Language);
  }
}

void TForm1::ShowOptions() {
  if (!options_.IsOpen() || !Pics.BackBuffer || !Drawing) return;
  TBitmap& buffer = *Pics.BackBuffer;
  // The frame as the game left it, kept rather than drawn again: the state
  // may be a step ahead of it (the animation's tick comes after the frame's).
  // A language chosen here is drawn into it as the painter draws any change.
  if (!underOptionsHeld_) {
    underOptions_.Assign(buffer.Image());
    underOptionsHeld_ = true;
    languageUnderOptions_ = G.Language;
  }
  buffer.Canvas().CopyRect(0, 0, buffer.Width(), buffer.Height(), underOptions_, 0, 0);
  if (G.Language != languageUnderOptions_) {
    Painter->narrowChanges = false;
    Painter->Paint(Scene{G, Pics, Texts});
    underOptions_.Assign(buffer.Image());
    languageUnderOptions_ = G.Language;
  }
  OptionsView view;
  view.title = OptionsTitle(G.Language);
  for (const OptionItem item : options_.Items())
    view.lines.push_back(
        {OptionName(item, G.Language), OptionValueText(item, options_.Values(), options_.Place(), Texts, G.Language)});
  view.cursor = options_.Cursor();
  DrawOptionsBoard(buffer.Canvas(), view);
  desktop.Present(buffer, {TRect{0, 0, buffer.Width(), buffer.Height()}});
}

bool TForm1::StandingStill() {
  if (options_.IsOpen()) return true;
  if (awaitRelease_ && desktop.InputHeld()) return true;
  awaitRelease_ = false;
  return false;
}

void TForm1::DoScreenPicture(const ScreenPictureReport& report) {
  ShowNotice([report](int language) { return ScreenPictureNotice(report, language); }, kMessageNoticeMilliseconds);
}

void TForm1::ShowNotice(std::function<std::string(int language)> text, std::uint32_t milliseconds) {
  TakeNoticeAway();
  noticeText_ = std::move(text);
  // The notice is drawn over a frame drawn whole, and goes with another one.
  noticeTicks_ = static_cast<int>(milliseconds / kFrameMilliseconds);
  noticeNew_ = true;
  Painter->DrawNextWhole();
}

void TForm1::TakeNoticeAway() {
  // After the take-down (the settings kept at the end) there is no frame left.
  if (!noticeDrawn_ || !Pics.BackBuffer) return;
  Pics.BackBuffer->Canvas().CopyRect(noticeBox_.Left, noticeBox_.Top, noticeBox_.Width(), noticeBox_.Height(),
                                     underNotice_, noticeBox_.Left, noticeBox_.Top);
  noticeDrawn_ = false;
  noticeGone_ = true;
  goneBox_ = noticeBox_;
}

std::string TForm1::ShownNotice() const { return noticeTicks_ > 0 && noticeText_ ? noticeText_(G.Language) : ""; }

void TForm1::FormDestroy() {
  if (Session != nullptr) Session->Destroyed(G);
  StopFontAndMusic(desktop);
  FreePictures(Pics);
}

void TForm1::LadeGrafiken() {
  LoadPictures(Pics);
  Painter->DrawNextWhole();
  Sizes = MeasureFrames(Pics);
  desktop.SetSmoothStretch();
  StartMusicAndFont(desktop, Pics);
}

void TForm1::LadeSprachen() {
  if (ReadLanguageFile("sprachen.dat", Texts) != LanguageReadResult::Ok) {
    desktop.MessageBox("Die Sprachdatei konnte nicht geladen werden.", "", MessageIcon::None);
    desktop.Terminate(1);
  }
}

void TForm1::InitJoy(TJoyState& joy, u8 id) { kelpen::InitJoy(desktop, joy, id); }
void TForm1::GetJoyPos(TJoyState& joy) { kelpen::GetJoyPos(desktop, joy); }

void TForm1::FrameTimerTimer() {
  if (StandingStill()) return;
  SampleKeys(desktop, G);
  JoystickStep(desktop, G);
  FrameTick(G, Sizes);
  CarryOutRequests();
  if (Drawing) PaintBox1Paint();
  // No screen leads back to the splash. Once another one is painted (the painter
  // keeps no operation of the splash any more), its 3 MB of pixels go.
  if (G.GameScreen != gsSplash) Pics.Backgrounds[kSplashBackground].reset();
  if (noticeTicks_ > 0 && --noticeTicks_ == 0) {
    TakeNoticeAway();
    Painter->DrawNextWhole();
  }
  if (Session != nullptr) Session->FrameTickDone(G);
}

void TForm1::AniTimerTimer() {
  if (StandingStill()) return;
  AnimationStep(G);
  if (Session != nullptr) Session->AnimationTickDone();
}

void TForm1::FormKeyDown(std::uint16_t key) {
  HandleKeyDown(G, Sizes, key);
  CarryOutRequests();
  if (Session != nullptr) Session->KeyDownDone(key);
}

void TForm1::SpielStarten() {
  kelpen::SpielStarten(G, Sizes);
  CarryOutRequests();
}

void TForm1::PlayStep() {
  kelpen::PlayStep(G, Sizes);
  CarryOutRequests();
}

void TForm1::ComputerAnglerStep() { kelpen::ComputerAnglerStep(G); }

void TForm1::PaintBox1Paint() {
  Painter->narrowChanges = desktop.PixelsAreDear();
  const bool painted = Painter->Paint(Scene{G, Pics, Texts});
  if (noticeTicks_ == 0 && !noticeGone_) {
    if (painted) desktop.Present(*Pics.BackBuffer, Painter->Changed());
    return;
  }
  std::vector<TRect> changed = painted ? Painter->Changed() : std::vector<TRect>{};
  // Where a notice was taken away, unless a box of the frame drawn covers it.
  if (noticeGone_ && std::none_of(changed.begin(), changed.end(), [&](const TRect& box) {
        return box.Left <= goneBox_.Left && box.Top <= goneBox_.Top && box.Right >= goneBox_.Right &&
               box.Bottom >= goneBox_.Bottom;
      }))
    changed.push_back(goneBox_);
  noticeGone_ = false;
  if (noticeTicks_ > 0) {
    // The notice over the frame: drawn again where the frame's changes reach it.
    bool drawNotice = noticeNew_;
    for (const TRect& box : changed) drawNotice = drawNotice || box.Intersects(noticeBox_);
    if (drawNotice) {
      if (!noticeDrawn_) underNotice_.Assign(Pics.BackBuffer->Image());
      noticeDrawn_ = true;
      noticeBox_ = DrawVolumeNotice(Pics.BackBuffer->Canvas(), noticeText_(G.Language));
      changed.push_back(noticeBox_);
      noticeNew_ = false;
    }
  }
  if (!changed.empty()) desktop.Present(*Pics.BackBuffer, changed);
}

void TForm1::CarryOutRequests() {
  TWindowRequests& asked = G.Window;
  AniTimer.Enabled = asked.AnimationClock;
  if (asked.OpenProductPage) {
    asked.OpenProductPage = false;
    desktop.OpenUrl(ProductPageAddress);
  }
  if (asked.Close) {
    asked.Close = false;
    desktop.Terminate(0);
  }
  if (G.GameScreen != shownScreen_) {
    const bool languageChosen = shownScreen_ == gsLanguage;
    shownScreen_ = G.GameScreen;
    if (languageChosen && SettingsChanged) SettingsChanged();
  }
}

}  // namespace kelpen
