// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
#pragma once
// Where a running decode of the desktop's music player (mci_music.h) may be
// held still. The player tells the hold how each decode goes, and the decoder's
// input (mp3_decode_source.h) asks it before every read. The program's hold
// never holds; a test gives the player one that holds the decoder at a byte of
// its choosing, so that it can act while a decode runs.
#include <cstddef>

namespace kelpen {

class DecodeHold {
 public:
  DecodeHold() = default;
  virtual ~DecodeHold() = default;
  DecodeHold(const DecodeHold&) = delete;
  DecodeHold& operator=(const DecodeHold&) = delete;

  // A decode starts: on the player's thread, before the decoding thread does.
  virtual void Started() = 0;
  // On the decoding thread, before each read of the decoder's input: may wait
  // there, until CutShort at the latest.
  virtual void BeforeRead() = 0;
  // After that read, with the bytes it gave.
  virtual void Read(std::size_t bytes) = 0;
  // The decoder has returned.
  virtual void Ended() = 0;
  // The decode is being cut short (CLOSE, or the player going away): a decoder
  // held must go on. From any thread but the decoding one.
  virtual void CutShort() = 0;
};

// The program's hold: the decoder reads straight on. One for every player; it
// keeps nothing.
DecodeHold& NoDecodeHold();

}  // namespace kelpen
