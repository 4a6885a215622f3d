// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
#pragma once
// Records a session as it is played (--record): it stands between the game and
// the real desktop, notes every answer that carries the player's input (the
// time of day that seeds the game, the keys held at each frame tick, the
// joystick's range and readings) and, from the form, the order of the frame
// ticks, animation ticks and key-down events. The replay's text goes to its
// file as the session goes, at the latest at each checkpoint, so a session that
// ends abnormally leaves everything up to its last checkpoint (six seconds).
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "app/forwarding_desktop.h"
#include "app/session_hooks.h"
#include "formats/file_handle.h"
#include "formats/replay_file.h"

namespace kelpen {

class ReplayRecorder : public ForwardingDesktop, public SessionHooks {
 public:
  // Writes into `file` (taken over, closed at the end; none: the text is only
  // kept, as in the browser); `name` names the file in messages.
  ReplayRecorder(Desktop& inner, FileHandle file, std::string name, std::string gameVersion);
  ~ReplayRecorder() override;
  ReplayRecorder(const ReplayRecorder&) = delete;
  ReplayRecorder& operator=(const ReplayRecorder&) = delete;

  // The replay so far, as a file of a session cut short here (with no end
  // line until the session has ended).
  std::string Text() const;
  // What went wrong writing the file; empty while nothing did.
  const std::string& Failure() const { return failure_; }

  // Desktop: the answers that carry the player's input, noted.
  bool KeyDown(std::uint16_t vkCode) const override;
  std::uint32_t JoyGetDevCaps(std::uint8_t id, JoyCaps& caps) override;
  std::uint32_t JoyGetPos(std::uint8_t id, JoyInfo& info) override;
  std::uint32_t MillisecondsOfDay() const override;

  // SessionHooks.
  void Created(GameState& G) override;
  void FrameTickDone(const GameState& G) override;
  void AnimationTickDone() override;
  void KeyDownDone(std::uint16_t key) override;
  void LanguageChosen(std::uint8_t language) override;
  bool PassKeyDown(std::uint16_t) override { return true; }
  bool PassDeviceChange() override { return true; }
  void Destroyed(const GameState& G) override;

 private:
  void Add(const ReplayEvent& event);
  void Write(const std::string& text);
  void Close();

  FileHandle file_;
  std::string name_;
  std::string gameVersion_;
  std::string text_;  // everything written so far
  std::string failure_;
  ReplayEncoder encoder_;
  bool created_ = false;
  bool ended_ = false;
  std::vector<ReplayEvent> beforeHeader_;  // the joystick opened while the form is created
  mutable std::uint32_t seed_ = 0;
  mutable std::uint8_t held_ = 0;  // the keys read as held in this frame tick
  std::optional<JoyInfo> reading_;
};

}  // namespace kelpen
