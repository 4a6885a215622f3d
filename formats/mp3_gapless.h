// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
#pragma once
// Gapless MP3: what the Xing/Info header and the LAME tag in an MP3 file's first
// frame say about the music's length, and which decoded samples are the music.
//
// MP3 encoders put silence before and after the music and record its length in
// the LAME tag. A decoder that reads the tag removes the silence itself; for one
// that does not, the player cuts it off using the tag.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace kelpen {

// What an MP3 file's Xing/Info header and LAME tag say about its length.
struct Mp3GaplessInfo {
  std::uint32_t sampleRate = 0;       // of the first frame
  std::uint32_t samplesPerFrame = 0;  // 1152 for MPEG-1 layer III, 576 for MPEG-2/2.5
  std::uint32_t frames = 0;           // audio frames after the header frame
  std::uint32_t encoderDelay = 0;     // samples of silence the encoder put in front
  std::uint32_t padding = 0;          // samples of silence the encoder put at the end

  // Samples of music, without delay and padding; 0 if the numbers do not add up.
  std::uint64_t MusicSamples() const;
};

// Reads the header frame of an MP3 file (after an ID3v2 tag, if any). Empty when
// the file does not start with an MPEG layer III frame carrying a LAME tag.
std::optional<Mp3GaplessInfo> ReadMp3GaplessInfo(std::string_view file);

// The frames of a decoded sound that hold the music: first frame and count.
struct PcmSpan {
  std::size_t first = 0;
  std::size_t count = 0;
};

// Decoders that give the music alone (the length the tag promises) are taken as
// they are; one that also returned the encoder's delay (plus the 529 samples
// every layer III decoder lags) and padding is trimmed. `outputRate` is the rate
// the sound was decoded to. Anything else is left whole.
PcmSpan GaplessSpan(std::size_t decodedFrames, const Mp3GaplessInfo& info, int outputRate);

// When the first of the back-to-back frames in `stream` is a Xing/Info header
// that records the stream's length in bytes, sets that length to `size`: once
// tags and junk are left out and the music is cut short, the recorded length is
// wrong, and decoders warn about it on the console.
void FitXingByteCount(std::uint8_t* stream, std::size_t size);

}  // namespace kelpen
