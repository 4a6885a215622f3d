// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
#pragma once
// The main window as the game sees it: its timers and the events it handles.
// The message loop (real or headless) calls the handlers one at a time.
#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <vector>

namespace kelpen {

class TTimer {
 public:
  std::uint32_t Interval = 1000;  // milliseconds
  bool Enabled = false;
  std::function<void()> OnTimer;
};

// What became of the player's picture of the screen (F12): saved under a file
// name, or why not.
enum class ScreenPictureOutcome { Saved, NoFolder, NotWritten };
struct ScreenPictureReport {
  ScreenPictureOutcome outcome = ScreenPictureOutcome::Saved;
  std::string file;  // the picture's file name without its folder, when saved
};

// A pad's buttons by where they sit in the standard layout, and its D-pad and
// stick as four pushes.
enum class PadButton : std::uint8_t { South, East, West, North, Start, Back, Up, Down, Left, Right };

class TForm {
 public:
  virtual ~TForm() = default;

  // The window's events.
  virtual void DoCreate() {}
  // The window has just appeared on the screen.
  virtual void DoShow() {}
  virtual void DoDestroy() {}
  virtual void DoKeyDown(std::uint16_t& key) { (void)key; }
  // A joystick or game controller was plugged in or out.
  virtual void DoDeviceChange() {}
  // The desktop has saved a picture of the screen, or failed to, at the
  // player's asking (a key of the desktop's own, never the game's).
  virtual void DoScreenPicture(const ScreenPictureReport& report) { (void)report; }
  // A button of the player's pad went down (the game itself reads the pad at
  // its ticks; this is for what stands beside the game, as the options screen).
  virtual void DoPadButton(PadButton button) { (void)button; }
  // A click or a tap on the picture, at a pixel of the 1024 x 768 frame.
  virtual void DoPointerDown(int x, int y) {
    (void)x;
    (void)y;
  }

  // Runs DoDestroy, the first time only: a program asks for its form's
  // take-down from one place (FormTakeDown), and the browser, whose program
  // never leaves main, from the end of its loop.
  void Destroy() {
    if (destroyed_) return;
    destroyed_ = true;
    DoDestroy();
  }

  // The timers the message loop drives, in declaration order.
  std::vector<TTimer*> Timers;

  std::string Caption;
  bool DoubleBuffered = false;
  int Cursor = 0;  // -1: no pointer over the window
  int Left = 0, Top = 0, Width = 0, Height = 0;

 private:
  bool destroyed_ = false;
};

// Takes the form down when the scope that holds it is left, however it is left:
// the program's entry holds one beside its form, declared after it, so the
// take-down runs while the form and its desktop are still there.
class FormTakeDown {
 public:
  explicit FormTakeDown(TForm& form) : form_(form) {}
  ~FormTakeDown() { form_.Destroy(); }
  FormTakeDown(const FormTakeDown&) = delete;
  FormTakeDown& operator=(const FormTakeDown&) = delete;

 private:
  TForm& form_;
};

class Desktop;

// What the error box says of an error: its text with a full stop, and for a
// platform error that carries a file (formats/errors.h) a second line naming
// it: "Bitmap image is not valid.\nThe picture: Grafik/Brett.bmp".
std::string ErrorBoxText(const std::exception& error);

// Where the game's errors are caught: every handler the message loop runs goes
// through one of these two. An error raised in a handler is shown the way the
// desktop shows errors (ErrorBoxText, the title, an error icon);
// then the loop goes on with the next event or tick.
void ReportHandlerError(Desktop& desktop, const std::exception& error);
template <typename Handler>
void RunHandlerReportingErrors(Desktop& desktop, Handler&& handler) {
  try {
    handler();
  } catch (const std::exception& e) {
    ReportHandlerError(desktop, e);
  }
}

// Runs the form's creation handler. An error raised there is shown the way the
// desktop shows errors (ErrorBoxText, the title, an error icon) and
// the program is asked to end with status 1; the result is then false.
bool CreateFormReportingErrors(TForm& form, Desktop& desktop, const std::string& title);

}  // namespace kelpen
