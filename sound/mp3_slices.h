// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
#pragma once
// The music's MP3 frames, decoded by the mixer a slice of frames at a time.
//
// The mixer decodes a whole sound in one call into pieces of its own and then
// joins them into one buffer, so a long loop is held twice for a moment (17 MB
// twice for the game's 96 s). Slices keep that to a slice: each decoded slice is
// appended to the player's one buffer and dropped.
//
// A slice starts a few frames early and their sound is dropped: the decoder then
// stands where it would have stood had it decoded everything in one go, and the
// slices join without a seam, byte for byte what the whole decodes to. That
// holds only where the mixer does not resample (a resampler's state would start
// afresh at every slice), so the mixer's output must run at the music's own rate.
//
// The header frame of the gapless information holds no music and is left out:
// no decoder then cuts the encoder's silence by itself, every slice is cut alike,
// and CutToMusic cuts the silence off the joined sound.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "formats/mp3_file.h"
#include "formats/mp3_gapless.h"

namespace kelpen {

class DecodeGate;

class Mp3Slices {
 public:
  // Frames decoded by one slice: about 1.7 s of music at 44.1 kHz.
  static constexpr std::size_t kSliceFrames = 64;
  // Frames decoded before a slice and dropped: the bit reservoir of layer III
  // reaches back at most 511 bytes, a few frames even at the lowest bit rate,
  // and the filter banks need one frame to settle.
  static constexpr std::size_t kLeadInFrames = 8;

  // Takes over the frames that ReadMp3Audio read. Empty when they hold no frame
  // of music.
  static std::optional<Mp3Slices> Of(Mp3Audio audio);

  std::size_t Frames() const { return starts_.size() - 1; }
  std::uint32_t SampleRate() const { return sampleRate_; }
  // Sample frames the whole decodes to at most: room to reserve for the sound.
  std::size_t MostSamples() const { return Frames() * samplesPerFrame_; }

  // Decodes the slice that starts at frame `first` through the open mixer, whose
  // output runs at SampleRate(), and appends its sound to `pcm` (`frameBytes`
  // bytes a sample frame). Returns where the next slice starts (Frames() after
  // the last), or nothing when the mixer decoded nothing. With a gate, the
  // decoder reads through it (mp3_decode_source.h).
  std::optional<std::size_t> DecodeSlice(std::size_t first, std::size_t frameBytes, std::vector<std::uint8_t>& pcm,
                                         DecodeGate* gate) const;

  // Cuts the encoder's silence off the whole decoded sound in `pcm`, in place
  // (a second buffer would hold the sound twice). False when no music is left.
  bool CutToMusic(std::vector<std::uint8_t>& pcm, std::size_t frameBytes) const;

 private:
  std::vector<std::uint8_t> stream_;  // the frames, back to back
  std::vector<std::size_t> starts_;   // where each frame of music starts, and where the last ends
  std::optional<Mp3GaplessInfo> gapless_;
  std::uint32_t sampleRate_ = 0;
  std::uint32_t samplesPerFrame_ = 0;
};

}  // namespace kelpen
