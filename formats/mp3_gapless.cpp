// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// Gapless MP3: the Xing/Info header and LAME tag of the first frame.
#include "formats/mp3_gapless.h"

#include <algorithm>
#include <cmath>

#include "formats/mp3_frames.h"

namespace kelpen {

namespace {

// Every layer III decoder's output lags its input by this many samples.
constexpr std::uint32_t kDecoderDelay = 529;

// Xing/Info header flags: which optional fields follow.
constexpr std::uint32_t kHasFrames = 1;
constexpr std::uint32_t kHasBytes = 2;
constexpr std::uint32_t kHasSeekTable = 4;
constexpr std::uint32_t kHasQuality = 8;

std::uint32_t BigEndian32(const unsigned char* p) {
  return (static_cast<std::uint32_t>(p[0]) << 24) | (static_cast<std::uint32_t>(p[1]) << 16) |
         (static_cast<std::uint32_t>(p[2]) << 8) | static_cast<std::uint32_t>(p[3]);
}

// Where the Xing/Info header of the frame at the start of `data` begins, if it has one.
std::optional<std::size_t> XingHeaderAt(const unsigned char* data, std::size_t size) {
  // ReadMp3FrameHeader reads four bytes without checking a length, so they must be there first.
  if (size < 4) return std::nullopt;
  const std::optional<Mp3FrameHeader> frame = ReadMp3FrameHeader(data);
  if (!frame) return std::nullopt;
  const std::size_t at = frame->SideInfoEnd();
  // Both the four-letter id and the four flag bytes must fit, so callers read the flags at offset
  // 4 without a check of their own.
  if (at + 8 > size) return std::nullopt;
  const std::string_view id(reinterpret_cast<const char*>(data + at), 4);
  if (id != "Xing" && id != "Info") return std::nullopt;
  return at;
}

}  // namespace

// With 100 frames of 1152 samples, a delay of 576 and a padding of 1000, this gives 115200 - 1576
// = 113624. When the silence covers everything the result is 0, which GaplessSpan takes as nothing
// to trim.
std::uint64_t Mp3GaplessInfo::MusicSamples() const {
  const std::uint64_t total = static_cast<std::uint64_t>(frames) * samplesPerFrame;
  const std::uint64_t silence = static_cast<std::uint64_t>(encoderDelay) + padding;
  return total > silence ? total - silence : 0;
}

std::optional<Mp3GaplessInfo> ReadMp3GaplessInfo(std::string_view file) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(file.data());
  const std::size_t pos = Id3v2TagBytes(bytes, file.size());
  // The tag's length comes from its header alone and may exceed the data; without this check the
  // subtraction below would wrap.
  if (pos >= file.size()) return std::nullopt;
  const unsigned char* frame = bytes + pos;
  const std::size_t size = file.size() - pos;
  const std::optional<std::size_t> xing = XingHeaderAt(frame, size);
  if (!xing) return std::nullopt;
  // Never empty here: XingHeaderAt has just parsed the same four bytes.
  const Mp3FrameHeader header = *ReadMp3FrameHeader(frame);
  Mp3GaplessInfo info;
  info.sampleRate = header.sampleRate;
  info.samplesPerFrame = header.samplesPerFrame;

  const std::uint32_t flags = BigEndian32(frame + *xing + 4);
  std::size_t at = *xing + 8;
  if (flags & kHasFrames) {
    if (at + 4 > size) return std::nullopt;
    info.frames = BigEndian32(frame + at);
    at += 4;
  }
  // These fields are stepped over unread, so the one bounds check after them covers them all. With
  // all four flags set, `at` ends 120 bytes past the id.
  if (flags & kHasBytes) at += 4;
  if (flags & kHasSeekTable) at += 100;
  if (flags & kHasQuality) at += 4;
  if (at + 24 > size) return std::nullopt;
  const std::string_view encoder(reinterpret_cast<const char*>(frame + at), 4);
  if (encoder != "LAME" && encoder != "Lavf" && encoder != "Lavc") return std::nullopt;
  // Two 12-bit numbers share three bytes: 0x24 0x03 0xE8 gives a delay of 0x240 = 576 and a
  // padding of 0x3E8 = 1000.
  info.encoderDelay = (static_cast<std::uint32_t>(frame[at + 21]) << 4) | (frame[at + 22] >> 4);
  info.padding = (static_cast<std::uint32_t>(frame[at + 22] & 0x0F) << 8) | frame[at + 23];
  return info;
}

PcmSpan GaplessSpan(std::size_t decodedFrames, const Mp3GaplessInfo& info, int outputRate) {
  const PcmSpan whole{0, decodedFrames};
  const std::uint64_t music = info.MusicSamples();
  if (music == 0 || info.sampleRate == 0 || outputRate <= 0) return whole;
  const double ratio = static_cast<double>(outputRate) / info.sampleRate;
  // Allows for rounding in the resampler: 44100 to 48000 Hz has a ratio of about 1.09, so 3 frames
  // either way.
  const double tolerance = std::ceil(ratio) + 1.0;
  const double expected = std::round(static_cast<double>(music) * ratio);
  const double decoded = static_cast<double>(decodedFrames);
  if (std::abs(decoded - expected) <= tolerance) return whole;  // the decoder trimmed already
  const double lead = std::round(static_cast<double>(info.encoderDelay + kDecoderDelay) * ratio);
  // shorter than the tag says: take what is there
  if (decoded <= lead || decoded + tolerance < lead + expected) return whole;
  const std::size_t first = static_cast<std::size_t>(lead);
  // The tolerance lets through a decode a few frames short, so the length is capped at what
  // remains after the lead.
  return PcmSpan{first, std::min(static_cast<std::size_t>(expected), decodedFrames - first)};
}

// Overwrites the header's byte count in place with `size`. The stream must start with its first
// frame, as no tag is skipped here.
void FitXingByteCount(std::uint8_t* stream, std::size_t size) {
  const std::optional<std::size_t> xing = XingHeaderAt(stream, size);
  if (!xing || size > 0xFFFFFFFFu) return;
  const std::uint32_t flags = BigEndian32(stream + *xing + 4);
  if (!(flags & kHasBytes)) return;
  const std::size_t at = *xing + 8 + ((flags & kHasFrames) ? 4 : 0);
  if (at + 4 > size) return;
  // Most significant byte first, as BigEndian32 reads it: 0x00012345 is stored as 00 01 23 45.
  for (int i = 0; i < 4; ++i)
    stream[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(size >> (24 - 8 * i));
}

}  // namespace kelpen
