// Start-up and take-down of the main window, and the shared helpers of TForm1.
#include "app/form1.h"

#include "app/random.h"

TForm1::TForm1(Desktop& d) : desktop(d) {
  Caption = "TIRVAN Kelpen";
  FrameTimer.Interval = 60;
  FrameTimer.OnTimer = [this] { FrameTimerTimer(); };
  AniTimer.Interval = 120;
  AniTimer.OnTimer = [this] { AniTimerTimer(); };
  Timers = {&FrameTimer, &AniTimer};
}

TForm1::~TForm1() = default;

void TForm1::Randomize() { G.RandSeed = desktop.MillisecondsOfDay(); }

int TForm1::Random(int n) { return ::Random(G.RandSeed, n); }

void TForm1::FormCreate() {
  Randomize();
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
  LadeGrafiken();
  LadeSprachen();
  FrameTimer.Enabled = true;
}

void TForm1::FormDestroy() {
  StopFontAndMusic();
  FreePictures();
}

namespace {
int Cells(const TBitmap* b, bool width) {
  if (!b) return 0;
  return static_cast<int>(static_cast<unsigned>(width ? b->Width() : b->Height()) / 4u);
}
}  // namespace

int TForm1::FishWidthCells(u8 kind, u8 frame) const { return Cells(Pics.FishFrames[kind % 5][frame % 6].get(), true); }
int TForm1::FishHeightCells(u8 kind, u8 frame) const { return Cells(Pics.FishFrames[kind % 5][frame % 6].get(), false); }
int TForm1::GiantWidthCells(u8 kind, u8 frame) const { return Cells(Pics.GiantFrames[kind % 3][frame % 12].get(), true); }
int TForm1::GiantHeightCells(u8 kind, u8 frame) const { return Cells(Pics.GiantFrames[kind % 3][frame % 12].get(), false); }
