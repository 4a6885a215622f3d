// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// Recording a session into a replay as it is played.
#include "app/replay_recorder.h"

#include <utility>

#include "app/replay_keys.h"
#include "formats/console_output.h"
#include "formats/os_files.h"
#include "game/state_checksum.h"

namespace kelpen {

ReplayRecorder::ReplayRecorder(Desktop& inner, FileHandle file, std::string name, std::string gameVersion)
    : ForwardingDesktop(inner), file_(std::move(file)), name_(std::move(name)), gameVersion_(std::move(gameVersion)) {}

// Covers a session that ends without Destroyed; after Destroyed has closed the file, Close finds
// none and returns.
ReplayRecorder::~ReplayRecorder() { Close(); }

std::string ReplayRecorder::Text() const {
  if (ended_) return text_;
  // Drains a copy, so asking for the text in mid-session leaves the running encoder as it was.
  ReplayEncoder rest = encoder_;
  return text_ + rest.Drain();
}

bool ReplayRecorder::KeyDown(std::uint16_t vkCode) const {
  const bool down = ForwardingDesktop::KeyDown(vkCode);
  // Adds up over the tick: a key found down once stays noted until FrameTickDone, and a key
  // without a bit adds 0.
  if (down) held_ |= HeldKeyBit(vkCode);
  return down;
}

std::uint32_t ReplayRecorder::JoyGetDevCaps(std::uint8_t id, JoyCaps& caps) {
  const std::uint32_t result = ForwardingDesktop::JoyGetDevCaps(id, caps);
  // A failed opening is noted too, without a range, so that the player can fail it at the same
  // place.
  ReplayEvent opened{ReplayEventKind::JoystickOpened, 0, 0, 1, {}, {}};
  if (result == JOYERR_NOERROR) opened.range = caps;
  Add(opened);
  return result;
}

std::uint32_t ReplayRecorder::JoyGetPos(std::uint8_t id, JoyInfo& info) {
  const std::uint32_t result = ForwardingDesktop::JoyGetPos(id, info);
  // The last successful reading of the tick is kept; a failed one leaves it in place.
  if (result == JOYERR_NOERROR) reading_ = info;
  return result;
}

std::uint32_t ReplayRecorder::MillisecondsOfDay() const {
  seed_ = ForwardingDesktop::MillisecondsOfDay();
  return seed_;
}

void ReplayRecorder::Created(GameState& G) {
  // Set before the loop below: otherwise Add would push the events back into beforeHeader_ while
  // it is being walked. The header has to be written ahead of them.
  created_ = true;
  Write(ReplayHeaderText(gameVersion_, seed_, G.Language));
  for (const ReplayEvent& e : beforeHeader_) Add(e);
  beforeHeader_.clear();
}

void ReplayRecorder::FrameTickDone(const GameState& G) {
  ReplayEvent tick{ReplayEventKind::FrameTicks, held_, 0, 1, reading_, {}};
  // Input is gathered afresh for each tick; without this a released key would stay held in the
  // replay.
  held_ = 0;
  reading_.reset();
  Add(tick);
  // Counted after Add, so the checkpoint covers this tick. Before Created the events only queue
  // up, and created_ keeps a checkpoint from landing ahead of the header.
  if (created_ && encoder_.FrameTicks() % kReplayCheckpointInterval == 0) Write(encoder_.Checkpoint(StateChecksum(G)));
}

void ReplayRecorder::AnimationTickDone() { Add({ReplayEventKind::AnimationTick, 0, 0, 1, {}, {}}); }

void ReplayRecorder::KeyDownDone(std::uint16_t key) { Add({ReplayEventKind::KeyDown, 0, key, 1, {}, {}}); }

void ReplayRecorder::LanguageChosen(std::uint8_t language) {
  Add({ReplayEventKind::LanguageChosen, 0, language, 1, {}, {}});
}

void ReplayRecorder::Destroyed(const GameState& G) {
  if (created_ && !ended_) {
    Write(encoder_.Finish(StateChecksum(G)));
    ended_ = true;
  }
  Close();
}

void ReplayRecorder::Add(const ReplayEvent& event) {
  if (!created_) {
    beforeHeader_.push_back(event);
    return;
  }
  Write(encoder_.Add(event));
}

void ReplayRecorder::Write(const std::string& text) {
  if (text.empty()) return;
  // The text in memory grows even without a file, so Text() stays complete after a failed write.
  text_ += text;
  if (file_ == nullptr) return;
  // Flushed at every write, so that little is lost if the program dies. On failure the file is let
  // go, and later calls stop at the check above, which keeps the message to one.
  if (std::fwrite(text.data(), 1, text.size(), file_.get()) != text.size() || std::fflush(file_.get()) != 0) {
    failure_ = "the replay " + name_ + " could not be written further (is the disk full?); the recording stops here";
    WriteOutput("tirvan-kelpen: " + failure_ + "\n", OutputStream::Error);
    file_.reset();
  }
}

void ReplayRecorder::Close() {
  if (file_ == nullptr) return;
  // Empty text means Created never wrote a header. The file is closed before it is removed.
  const bool empty = text_.empty();
  if (!CloseWritten(std::move(file_)) && failure_.empty()) {
    failure_ = "the replay " + name_ + " could not be finished (is the disk full?)";
    WriteOutput("tirvan-kelpen: " + failure_ + "\n", OutputStream::Error);
  }
  // The game never started: no replay, rather than an empty file that is none.
  if (empty) RemoveFile(name_);
}

}  // namespace kelpen
