// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
#include "platform/headless/headless_desktop.h"

#include <cstdio>

#include "graphics/graphics.h"
#include "sound/mci_music.h"

namespace kelpen {

// Calls from the game are recorded in public fields, and its questions are answered from fields a
// test has set. Nothing is shown; music reaches a real player only when playAudio is on.
HeadlessDesktop::HeadlessDesktop() = default;

HeadlessDesktop::~HeadlessDesktop() = default;

void HeadlessDesktop::SetWindowBounds(int left, int top, int width, int height) {
  windowLeft = left;
  windowTop = top;
  windowWidth = width;
  windowHeight = height;
}

void HeadlessDesktop::Present(const TBitmap& frame, const std::vector<TRect>& changed) {
  ++framesPresented;
  lastChanged = changed;
  if (keepFrames) lastFrame = frame.Image();
}

void HeadlessDesktop::MessageBox(const std::string& text, const std::string& caption, MessageIcon icon) {
  messages.push_back({text, caption, icon});
}

void HeadlessDesktop::Terminate(int code) {
  // The first exit code stays; later calls do not replace it.
  if (!terminated) exitCode = code;
  terminated = true;
}

std::uint32_t HeadlessDesktop::JoyGetDevCaps(std::uint8_t id, JoyCaps& caps) {
  // Only joystick 0 can exist.
  if (id != 0 || !joystickPresent) return JOYERR_UNPLUGGED;
  caps = joystickCaps;
  return JOYERR_NOERROR;
}

std::uint32_t HeadlessDesktop::JoyGetPos(std::uint8_t id, JoyInfo& info) {
  if (id != 0 || !joystickPresent) return JOYERR_UNPLUGGED;
  // Lets a reading fail while JoyGetDevCaps still answers.
  if (joystickReadResult != JOYERR_NOERROR) return joystickReadResult;
  info = joystickInfo;
  return JOYERR_NOERROR;
}

bool HeadlessDesktop::InputHeld() const {
  for (const bool down : held)
    if (down) return true;
  // A pressed button counts as input; a tilted stick does not.
  return joystickPresent && joystickInfo.wButtons != 0;
}

void HeadlessDesktop::MciSendString(const std::string& command) {
  mciCommands.push_back(command);
  // The command is recorded even when silent; the player is created with the first one to be
  // played.
  if (!playAudio) return;
  if (!music_) music_ = std::make_unique<MciMusic>();
  music_->SendString(command);
}

}  // namespace kelpen
