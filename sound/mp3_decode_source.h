// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
#pragma once
// The decoder's input: MP3 frames in memory, read through an SDL_RWops that a
// player can cut short (the mixer decodes a whole sound in one call, with no
// way to stop it but the end of its input), and past a DecodeHold, where a
// test can hold it still.
#include <atomic>
#include <cstddef>
#include <cstdint>

#include "sound/decode_hold.h"

struct SDL_RWops;

namespace kelpen {

// What a player and its decoder's input share.
class DecodeGate {
 public:
  // `hold` must outlive the gate.
  explicit DecodeGate(DecodeHold& hold) : hold_(hold) {}

  // For the next decode: not cut short.
  void Arm();
  // Cuts the decode short: from now on only the first and the last few
  // kilobytes of the input can be read (a read in between finds its end), so
  // the mixer finishes whatever step it is in with consistent bytes and
  // decodes no more than a few frames; and a decoder held goes on.
  void Cancel();
  bool Cancelled() const { return cancel_.load(); }
  // The decoder has returned.
  void Finish() { hold_.Ended(); }

  // Called by the input before each read, and after it with what it gave.
  void BeforeRead() { hold_.BeforeRead(); }
  void Fed(std::size_t bytes) { hold_.Read(bytes); }

 private:
  std::atomic<bool> cancel_{false};
  DecodeHold& hold_;
};

// A read-only stream over data[0, size) governed by `gate`; the data and the
// gate must outlive it. SDL_RWclose frees it. Null if SDL cannot allocate one.
SDL_RWops* OpenDecodeSource(const std::uint8_t* data, std::size_t size, DecodeGate& gate);

}  // namespace kelpen
