// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
#pragma once
// A desktop without a display: it remembers what the game asked of it, so that
// a test can drive the whole game with chosen keys, a chosen time of day and a
// fake joystick, and look at what would have been shown.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "desktop/desktop.h"
#include "desktop/window_settings.h"
#include "formats/pixel_image.h"

namespace kelpen {

class MusicPlayer;

class HeadlessDesktop : public Desktop {
 public:
  HeadlessDesktop();
  ~HeadlessDesktop() override;

  int ScreenWidth() const override { return screenWidth; }
  int ScreenHeight() const override { return screenHeight; }
  bool KeyDown(std::uint16_t vkCode) const override { return vkCode < held.size() && held[vkCode]; }
  void SetWindowBounds(int left, int top, int width, int height) override;
  void HidePointer() override { pointerHidden = true; }
  void SetSmoothStretch() override { smoothStretch = true; }
  void Present(const TBitmap& frame, const std::vector<TRect>& changed) override;
  bool PixelsAreDear() const override { return pixelsAreDear; }
  void MessageBox(const std::string& text, const std::string& caption, MessageIcon icon) override;
  void OpenUrl(const std::string& url) override { openedUrls.push_back(url); }
  void Terminate(int exitCode) override;
  bool Terminated() const override { return terminated; }
  std::uint32_t JoyGetDevCaps(std::uint8_t id, JoyCaps& caps) override;
  std::string LocaleLanguage() const override { return localeLanguage; }
  std::uint32_t JoyGetPos(std::uint8_t id, JoyInfo& info) override;
  void MciSendString(const std::string& command) override;
  void MusicStateChanged(int volume, bool muted) override { musicStates.push_back({volume, muted}); }
  std::uint32_t MillisecondsOfDay() const override { return timeOfDay; }
  bool InputHeld() const override;
  void ShowPointer() override { pointerHidden = false; }
  bool OffersWindowChoices() const override { return windowChoices; }
  int Displays() const override { return displays; }
  WindowSettings CurrentWindowSettings() const override { return window; }
  void ChangeWindow(const WindowSettings& settings) override {
    window = settings;
    ++windowChanges;
  }

  // What a test sets.
  int screenWidth = kFrameWidth;
  int screenHeight = kFrameHeight;
  std::array<bool, 256> held{};
  std::uint32_t timeOfDay = 12345;
  bool playAudio = false;  // send the music commands to the real player (dummy driver in tests)
  bool joystickPresent = false;
  bool pixelsAreDear = false;            // ask for the changed boxes narrowed, as a scaled window does
  std::string localeLanguage;            // none, as on a desktop without a locale
  std::uint32_t joystickReadResult = 0;  // what a read returns: 0 or an error code
  JoyCaps joystickCaps{0, 65535, 0, 65535, 4};
  JoyInfo joystickInfo{32767, 32767, 0, 0};
  bool windowChoices = true;  // a desktop's full screen, scale and display
  int displays = 1;
  WindowSettings window;  // what the window is now; ChangeWindow sets it

  // What a test reads.
  bool pointerHidden = false;
  bool smoothStretch = false;
  int windowLeft = -1, windowTop = -1, windowWidth = 0, windowHeight = 0;
  int framesPresented = 0;
  PixelImage lastFrame;
  std::vector<TRect> lastChanged;  // the boxes handed over with the last frame
  bool keepFrames = false;         // copy every presented frame into lastFrame
  struct Message {
    std::string text, caption;
    MessageIcon icon;
  };
  std::vector<Message> messages;
  std::vector<std::string> openedUrls;
  std::vector<std::string> mciCommands;
  struct MusicState {
    int volume;
    bool muted;
    bool operator==(const MusicState&) const = default;
  };
  std::vector<MusicState> musicStates;  // as MusicStateChanged told them
  bool terminated = false;
  int exitCode = 0;
  int windowChanges = 0;

 private:
  std::unique_ptr<MusicPlayer> music_;
};

}  // namespace kelpen
