// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
#pragma once
// TForm1, the game's main window: it owns the game state, the pictures, the
// texts, the frame sizes and the two clocks, and wires the window's events to
// the layers below. Each handler hands its work to a plain function of the
// layer it belongs to and then carries out what the rules asked of the window.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "app/music_volume.h"
#include "app/options_screen.h"
#include "assets/picture_tables.h"
#include "desktop/desktop.h"
#include "desktop/form.h"
#include "game/frame_sizes.h"
#include "game/game_state.h"
#include "game/language_file.h"

namespace kelpen {

class FramePainter;
class SessionHooks;

// The product page that main-menu entry 1 opens.
inline constexpr const char* ProductPageAddress = "https://tirvan-kelpen.example.org/";

class TForm1 : public TForm {
 public:
  explicit TForm1(Desktop& desktop);
  ~TForm1() override;

  // Window events.
  void DoCreate() override { FormCreate(); }
  void DoShow() override { FormShow(); }
  void DoDestroy() override { FormDestroy(); }
  void DoKeyDown(std::uint16_t& key) override;
  void DoDeviceChange() override;
  void DoScreenPicture(const ScreenPictureReport& report) override;
  void DoPadButton(PadButton button) override;
  void DoPointerDown(int x, int y) override;

  // Timers: FrameTimer every 60 ms from the end of start-up, AniTimer every
  // 120 ms while a match is set up.
  TTimer FrameTimer;
  TTimer AniTimer;

  // Start-up and take-down.
  void FormCreate();
  void FormShow();
  void FormDestroy();
  void LadeGrafiken();
  void LadeSprachen();
  void InitJoy(TJoyState& joy, u8 id);
  void GetJoyPos(TJoyState& joy);

  // The clocks and the keyboard.
  void FrameTimerTimer();
  void AniTimerTimer();
  void FormKeyDown(std::uint16_t key);

  // The rules' steps that the tests and benchmarks drive a window with; the
  // handlers above reach the others (Menueauswahl, BackToMenue, FischWeg, ...)
  // through the rules' own functions.
  void SpielStarten();
  void PlayStep();
  void ComputerAnglerStep();

  // One frame: drawn into the back buffer and shown.
  void PaintBox1Paint();

  Desktop& desktop;
  GameState G;
  PictureTables Pics;
  LanguageTable Texts;
  FrameSizes Sizes;  // measured from Pics when they are loaded
  // Draws each frame only where it changed.
  std::unique_ptr<FramePainter> Painter;
  // A recording or a replay of the session, set before the form is created;
  // none for a plain game.
  SessionHooks* Session = nullptr;
  // False where nothing is shown (a replay checked without a window): the
  // frames are then neither drawn nor presented.
  bool Drawing = true;
  // The music's volume, set before the form is created and changed by the
  // volume keys (music_volume.h).
  MusicVolume Music;
  // The language the flag screen starts on, set before the form is created;
  // -1: the locale's.
  int StartLanguage = -1;
  // Called when the player has changed a setting in the game: the music's
  // volume, or the language (once the flag screen is left).
  std::function<void()> SettingsChanged;

  // A short notice over the picture (render/volume_notice.h) for about
  // `milliseconds`, in place of any notice shown: `text` says it in the game's
  // language (its number on the flag screen), asked each time it is drawn.
  void ShowNotice(std::function<std::string(int language)> text, std::uint32_t milliseconds);
  // What the notice over the picture says now; empty when none is shown.
  std::string ShownNotice() const;

  // The options screen over the game (options_screen.h), opened by F1 and the
  // pad's Start. While it is open, and until the keys and buttons pressed in
  // it are let go, the game stands still: no tick, no animation step, no key
  // of the game's, nothing recorded.
  void OpenOptions();
  void CloseOptions();
  const OptionsScreen& Options() const { return options_; }
  // The settings file the options screen shows (for the player to find it),
  // in the system's own spelling; empty where there is none.
  std::string SettingsFileShown;
  // False while a replay plays: the screen has no place in its record.
  bool OptionsAllowed = true;
  // On a first start (no settings file yet), a notice over the splash names
  // the screen's key and button for a few seconds.
  bool ShowOptionsHint = false;

 private:
  // Carries out what the rules asked of the window during the last step.
  void CarryOutRequests();
  // A volume key: the music's new volume, and its notice over the picture.
  void ChangeVolume(VolumeKey key);
  // The options screen: a request from a key, the pad or the pointer; the
  // values it shows as the game and the window have them; carrying out what
  // changed; drawing the frame with the board over it.
  void OptionsRequest(OptionsInput input);
  void OptionsOutcomeTaken(OptionsOutcome outcome);
  OptionValues CurrentOptionValues() const;
  void CarryOutOptions(const OptionValues& before, const OptionValues& after);
  void ShowOptions();
  // True while the game stands still for the options screen.
  bool StandingStill();
  OptionsScreen options_;
  bool awaitRelease_ = false;  // the screen is closed; the game waits for its keys to be let go
  TBitmap underOptions_;       // the frame under the board
  bool underOptionsHeld_ = false;
  int languageUnderOptions_ = 0;  // the language of the frame under the board

  std::uint8_t shownScreen_ = 0;  // the screen the last step left
  int noticeTicks_ = 0;           // frame ticks the notice stays on
  bool noticeNew_ = false;
  TRect noticeBox_;
  std::function<std::string(int language)> noticeText_;
  // The frame as it was before the notice was first drawn over it, and whether
  // the notice is in the back buffer: a screen that does not cover the whole
  // buffer (the splash) would keep it there when it goes.
  TBitmap underNotice_;
  bool noticeDrawn_ = false;
  bool noticeGone_ = false;
  TRect goneBox_;
  // Puts back what the notice covered, to be shown at the next frame.
  void TakeNoticeAway();
};

}  // namespace kelpen
