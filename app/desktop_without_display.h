// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
#pragma once
// The desktop of a replay checked without a window (--verify): a screen of the
// frame's size, no keys, no joystick, no music, messages on standard error.
#include "desktop/desktop.h"
#include "desktop/window_settings.h"
#include "formats/console_output.h"

namespace kelpen {

class DesktopWithoutDisplay : public Desktop {
 public:
  int ScreenWidth() const override { return kFrameWidth; }
  int ScreenHeight() const override { return kFrameHeight; }
  bool KeyDown(std::uint16_t) const override { return false; }
  void SetWindowBounds(int, int, int, int) override {}
  void HidePointer() override {}
  void SetSmoothStretch() override {}
  void Present(const TBitmap&, const std::vector<TRect>&) override {}
  void MessageBox(const std::string& text, const std::string&, MessageIcon) override {
    WriteOutput("tirvan-kelpen: " + text + "\n", OutputStream::Error);
  }
  void OpenUrl(const std::string&) override {}
  void Terminate(int exitCode) override {
    if (!terminated_) exitCode_ = exitCode;
    terminated_ = true;
  }
  bool Terminated() const override { return terminated_; }
  int ExitCode() const { return exitCode_; }
  std::uint32_t JoyGetDevCaps(std::uint8_t, JoyCaps&) override { return JOYERR_UNPLUGGED; }
  std::uint32_t JoyGetPos(std::uint8_t, JoyInfo&) override { return JOYERR_UNPLUGGED; }
  void MciSendString(const std::string&) override {}
  std::uint32_t MillisecondsOfDay() const override { return 0; }

 private:
  bool terminated_ = false;
  int exitCode_ = 0;
};

}  // namespace kelpen
