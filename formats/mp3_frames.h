// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
#pragma once
// MPEG audio layer III ("MP3") frames: reading their headers, finding the tags
// written around them, and picking the frames out of a file's bytes so that
// nothing else (tags, junk) reaches the decoder.
#include <cstddef>
#include <cstdint>
#include <optional>

namespace kelpen {

struct Mp3FrameHeader {
  unsigned version = 0;  // 3 MPEG-1, 2 MPEG-2, 0 MPEG-2.5
  std::uint32_t sampleRate = 0;
  std::uint32_t samplesPerFrame = 0;  // 1152 for MPEG-1, 576 for MPEG-2 and 2.5
  std::size_t bytes = 0;              // the whole frame, header included
  bool mono = false;
  bool crc = false;  // a checksum follows the header

  // Where the frame's side information ends, counted from the frame's start.
  std::size_t SideInfoEnd() const;
  // Frames of one stream share version, sample rate and channels; bit rate and
  // padding change from frame to frame.
  bool SameStream(const Mp3FrameHeader& other) const;
};

// The layer III frame header in the 4 bytes at `p`. Empty for anything else,
// including the free-format bit rate (no length in the header) and reserved values.
std::optional<Mp3FrameHeader> ReadMp3FrameHeader(const std::uint8_t* p);

// Length of the ID3v2 tag whose 10-byte header is at `p` (header, body and
// footer); 0 when `p` does not start a well-formed ID3v2 header.
std::size_t Id3v2TagBytes(const std::uint8_t* p, std::size_t available);

// Bytes at the end of `data` that belong to tags written after the audio:
// ID3v1, APE, Lyrics3 (both versions) and appended ID3v2, stacked in any order.
std::size_t TrailingTagBytes(const std::uint8_t* data, std::size_t size);

struct Mp3FrameRun {
  std::size_t bytes = 0;   // the frames, now back to back at the start of the buffer
  std::size_t frames = 0;  // how many
  Mp3FrameHeader first;    // the stream's first frame
  bool cut = false;        // it stopped at the length limit
};

// Moves the layer III frames in data[0, size) to the front of the buffer, back
// to back, leaving out whatever lies between them, and stops after the frames
// that hold `maxSeconds` of sound. A frame counts where its header fits the
// stream's first frame and, wherever it does not directly follow a frame, where
// another such header follows it (or the data ends with it): lone bytes that
// merely look like a header do not start a stream. After 256 KB of bytes that
// are no frames, all told, the search ends there. Empty when there is no frame.
std::optional<Mp3FrameRun> GatherMp3Frames(std::uint8_t* data, std::size_t size, double maxSeconds);

}  // namespace kelpen
