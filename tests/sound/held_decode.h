// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
#pragma once
// A decode hold for the tests that act while the music player decodes: the
// decoder stops once it has read a chosen number of bytes of the frames, and
// waits there until the test releases it or the player cuts the decode short.
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>

#include "sound/decode_hold.h"

namespace kelpen {

class HeldDecode final : public DecodeHold {
 public:
  // Holds the decoder once it has read `bytes`; for the decode that runs and
  // the ones that follow, until Release or a decode cut short.
  void HoldAt(std::size_t bytes);
  void Release() { HoldAt(SIZE_MAX); }
  // Waits until the decoder is held; false if the decode ended first.
  bool WaitUntilHeld() const;
  // Bytes of the frames the last decode read (a few of them twice: the mixer
  // looks for tags first).
  std::size_t BytesRead() const { return read_.load(); }

  void Started() override;
  void BeforeRead() override;
  void Read(std::size_t bytes) override { read_ += bytes; }
  void Ended() override;
  void CutShort() override { Release(); }

 private:
  std::atomic<std::size_t> read_{0};
  mutable std::mutex mutex_;
  mutable std::condition_variable changed_;
  std::size_t holdAt_ = SIZE_MAX;
  bool held_ = false;
  bool ended_ = true;
};

}  // namespace kelpen
