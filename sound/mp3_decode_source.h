// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
#pragma once
// The decoder's input: MP3 frames in memory, read through an SDL_RWops that a
// player can cut short (the mixer decodes a whole sound in one call, with no
// way to stop it but the end of its input) and that tests can hold still.
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>

struct SDL_RWops;

namespace kelpen {

// What a player and its decoder's input share.
class DecodeGate {
 public:
  // For the next decode: not cut short, not finished. A pause set before stays.
  void Arm();
  // Cuts the decode short: from now on only the first and the last few
  // kilobytes of the input can be read (a read in between finds its end), so
  // the mixer finishes whatever step it is in with consistent bytes and
  // decodes no more than a few frames; and a pause is lifted.
  void Cancel();
  bool Cancelled() const { return cancel_.load(); }
  // The decoder has returned.
  void Finish();

  // Holds the decoder once it has been fed `bytes`, until Resume or Cancel.
  void PauseAt(std::size_t bytes);
  void Resume();
  // Waits until the decoder is held; false if the decode finished first.
  bool WaitUntilPaused() const;

  // Bytes the decoder has read since Arm (some more than once: it looks for tags first).
  std::size_t BytesFed() const { return fed_.load(); }

  // Called by the input before each read, and after it with what it gave.
  void WaitWhilePaused();
  void Fed(std::size_t bytes) { fed_ += bytes; }

 private:
  std::atomic<bool> cancel_{false};
  std::atomic<std::size_t> fed_{0};
  mutable std::mutex mutex_;
  mutable std::condition_variable changed_;
  std::size_t pauseAt_ = SIZE_MAX;
  bool paused_ = false;
  bool finished_ = true;
};

// A read-only stream over data[0, size) governed by `gate`; the data and the
// gate must outlive it. SDL_RWclose frees it. Null if SDL cannot allocate one.
SDL_RWops* OpenDecodeSource(const std::uint8_t* data, std::size_t size, DecodeGate& gate);

}  // namespace kelpen
