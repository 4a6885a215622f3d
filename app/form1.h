#pragma once
// TForm1, the game's main window: it owns the game state, the pictures, the
// texts and the two clocks, and carries every handler and routine of the game.
// Handlers live in the folder of their concern: start-up and take-down in app/,
// loading in assets/, keys and joystick in input/, the tick and the match in
// game/, drawing in render/.
#include <string>

#include "app/game_state.h"
#include "app/pictures.h"
#include "platform/desktop.h"
#include "platform/form.h"

// The product page that main-menu entry 1 opens.
inline constexpr const char* ProductPageAddress = "https://tirvan-kelpen.example.org/";

class TForm1 : public TForm {
 public:
  explicit TForm1(Desktop& desktop);
  ~TForm1() override;

  // Window events.
  void DoCreate() override { FormCreate(); }
  void DoDestroy() override { FormDestroy(); }
  void DoKeyDown(std::uint16_t& key) override { FormKeyDown(key); }

  // Timers: FrameTimer every 60 ms from the end of start-up, AniTimer every
  // 120 ms while a match is set up.
  TTimer FrameTimer;
  TTimer AniTimer;

  // app/form1.cpp
  void FormCreate();
  void FormDestroy();
  void Randomize();
  // input/joystick.cpp
  void InitJoy(TJoyState& joy, u8 id);
  void GetJoyPos(TJoyState& joy);
  void JoystickStep();
  // assets/graphics_loading.cpp, assets/music_font.cpp, assets/language_texts.cpp
  void LadeGrafiken();
  void LadeSprachen();
  void VertikalSpiegeln(TBitmap& bitmap);
  void StartMusicAndFont();
  void StopFontAndMusic();
  void FreePictures();
  // game/frame_tick.cpp
  void FrameTimerTimer();
  void Menueauswahl(u8 entry);
  void BackToMenue();
  void EventAuswahl();
  // game/level_setup.cpp
  void SpielStarten();
  // game/fishing.cpp
  void PlayStep();
  void FischWeg(u8 angler);
  // game/computer_angler.cpp
  void ComputerAnglerStep();
  // game/animation.cpp
  void AniTimerTimer();
  // input/keyboard.cpp
  void FormKeyDown(std::uint16_t key);
  void SampleKeys();
  // input/cheat_sequences.cpp
  void MatchCheatKey(std::uint16_t key);
  // render/paint.cpp and the screens
  void PaintBox1Paint();
  void DrawSplash();
  void DrawLanguage();
  void DrawMenu();
  void DrawCredits();
  void DrawRules();
  void DrawResult();
  void DrawDialog();
  void DrawPlayScreen();

  // One draw of the shared random generator.
  int Random(int n);

  // Frame sizes in cells (pixels div 4), from the unmirrored frames.
  int FishWidthCells(u8 kind, u8 frame) const;
  int FishHeightCells(u8 kind, u8 frame) const;
  int GiantWidthCells(u8 kind, u8 frame) const;
  int GiantHeightCells(u8 kind, u8 frame) const;

  Desktop& desktop;
  GameState G;
  PictureTables Pics;
  std::string Texts[kLanguages][kLinesPerLanguage];
};
