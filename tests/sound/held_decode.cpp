// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
#include "tests/sound/held_decode.h"

namespace kelpen {

void HeldDecode::HoldAt(std::size_t bytes) {
  std::lock_guard<std::mutex> lock(mutex_);
  holdAt_ = bytes;
  // Wakes a decoder waiting in BeforeRead, which goes on only if the new limit is above read_.
  changed_.notify_all();
}

bool HeldDecode::WaitUntilHeld() const {
  std::unique_lock<std::mutex> lock(mutex_);
  changed_.wait(lock, [this] { return held_ || ended_; });
  return held_;
}

void HeldDecode::Started() {
  std::lock_guard<std::mutex> lock(mutex_);
  // holdAt_ stays, so a limit set before the decode starts still counts.
  read_ = 0;
  held_ = false;
  ended_ = false;
}

void HeldDecode::BeforeRead() {
  std::unique_lock<std::mutex> lock(mutex_);
  // A limit of 0 holds at the first call, as 0 >= 0.
  const auto holding = [this] { return read_ >= holdAt_; };
  if (!holding()) return;
  held_ = true;
  changed_.notify_all();
  changed_.wait(lock, [&] { return !holding(); });
  held_ = false;
}

void HeldDecode::Ended() {
  std::lock_guard<std::mutex> lock(mutex_);
  ended_ = true;
  // Without this, WaitUntilHeld would sleep on when a decode ends below the limit.
  changed_.notify_all();
}

}  // namespace kelpen
