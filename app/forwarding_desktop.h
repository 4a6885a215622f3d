// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
#pragma once
// A desktop that hands every call on to another one. The recorder and the
// replay stand between the game and the real desktop this way, and change only
// the calls that carry the player's input.
#include "desktop/desktop.h"

namespace kelpen {

// Gives subclasses a complete desktop to start from: each override passes its arguments to the
// same function of the desktop given at construction and returns that answer unaltered. The class
// keeps no state but that reference, so a layer put in between adds none of its own. A subclass
// overrides the calls it wants to change and reaches the wrapped desktop through Inner(). A
// virtual function that Desktop gains with a default body has to be added here too, or calls to it
// stop at this layer.
class ForwardingDesktop : public Desktop {
 public:
  explicit ForwardingDesktop(Desktop& inner) : inner_(inner) {}

  int ScreenWidth() const override { return inner_.ScreenWidth(); }
  int ScreenHeight() const override { return inner_.ScreenHeight(); }
  bool KeyDown(std::uint16_t vkCode) const override { return inner_.KeyDown(vkCode); }
  void SetWindowBounds(int left, int top, int width, int height) override {
    inner_.SetWindowBounds(left, top, width, height);
  }
  void HidePointer() override { inner_.HidePointer(); }
  void SetSmoothStretch() override { inner_.SetSmoothStretch(); }
  void Present(const TBitmap& frame, const std::vector<TRect>& changed) override { inner_.Present(frame, changed); }
  bool PixelsAreDear() const override { return inner_.PixelsAreDear(); }
  std::string DrawnBy() const override { return inner_.DrawnBy(); }
  bool InputHeld() const override { return inner_.InputHeld(); }
  void ShowPointer() override { inner_.ShowPointer(); }
  bool OffersWindowChoices() const override { return inner_.OffersWindowChoices(); }
  int Displays() const override { return inner_.Displays(); }
  WindowSettings CurrentWindowSettings() const override { return inner_.CurrentWindowSettings(); }
  void ChangeWindow(const WindowSettings& settings) override { inner_.ChangeWindow(settings); }
  void MessageBox(const std::string& text, const std::string& caption, MessageIcon icon) override {
    inner_.MessageBox(text, caption, icon);
  }
  void OpenUrl(const std::string& url) override { inner_.OpenUrl(url); }
  void Terminate(int exitCode) override { inner_.Terminate(exitCode); }
  bool Terminated() const override { return inner_.Terminated(); }
  // The caller's own `caps` goes through by reference, so what the inner desktop writes lands
  // there directly.
  std::uint32_t JoyGetDevCaps(std::uint8_t id, JoyCaps& caps) override { return inner_.JoyGetDevCaps(id, caps); }
  std::uint32_t JoyGetPos(std::uint8_t id, JoyInfo& info) override { return inner_.JoyGetPos(id, info); }
  void MciSendString(const std::string& command) override { inner_.MciSendString(command); }
  void MusicStateChanged(int volume, bool muted) override { inner_.MusicStateChanged(volume, muted); }
  std::string LocaleLanguage() const override { return inner_.LocaleLanguage(); }
  std::uint32_t MillisecondsOfDay() const override { return inner_.MillisecondsOfDay(); }
  std::uint64_t SteadyMicroseconds() const override { return inner_.SteadyMicroseconds(); }

 protected:
  // Const, yet gives a non-const Desktop, so that a subclass's const overrides can reach it too.
  Desktop& Inner() const { return inner_; }

 private:
  // Not owned: the inner desktop must outlive this object, and cannot be exchanged later.
  Desktop& inner_;
};

}  // namespace kelpen
