// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// MPEG audio layer III frames and the tags around them.
#include "formats/mp3_frames.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace kelpen {

namespace {

// Kilobits per second by bit-rate index; index 0 (free format) and 15 are refused.
constexpr std::uint32_t kMpeg1Rates[15] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320};
constexpr std::uint32_t kMpeg2Rates[15] = {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160};
constexpr std::uint32_t kSampleRates[3] = {44100, 48000, 32000};

// Tag signatures and sizes.
constexpr std::size_t kId3v1Bytes = 128;
constexpr std::size_t kApeFooterBytes = 32;
constexpr std::size_t kLyricsEndBytes = 9;     // "LYRICS200" or "LYRICSEND"
constexpr std::size_t kLyricsSizeDigits = 6;   // before "LYRICS200"
constexpr std::size_t kLyrics1Longest = 5100;  // a Lyrics3v1 body is at most this long
constexpr std::size_t kId3v2HeaderBytes = 10;

// Bytes between frames, all told, after which the search ends. Decoders give up
// far sooner (mpg123 after 1 KB in one place); the limit keeps the time a file
// of nothing but near-headers costs small.
constexpr std::size_t kMostJunkBytes = 256u << 10;

bool Matches(const std::uint8_t* p, const char* text) { return std::memcmp(p, text, std::strlen(text)) == 0; }

std::uint32_t LittleEndian32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// A 28-bit ID3v2 size, 7 bits a byte; empty if a byte has its top bit set.
std::optional<std::size_t> SyncSafe28(const std::uint8_t* p) {
  std::size_t value = 0;
  for (int i = 0; i < 4; ++i) {
    if (p[i] & 0x80) return std::nullopt;
    value = (value << 7) | p[i];
  }
  return value;
}

// Where the ID3v2 tag that ends at `end` with a footer ("3DI") begins, or empty.
std::optional<std::size_t> AppendedId3v2Start(const std::uint8_t* data, std::size_t end) {
  if (end < kId3v2HeaderBytes || !Matches(data + end - kId3v2HeaderBytes, "3DI")) return std::nullopt;
  const std::optional<std::size_t> body = SyncSafe28(data + end - 4);
  if (!body || *body + 2 * kId3v2HeaderBytes > end) return std::nullopt;
  return end - *body - 2 * kId3v2HeaderBytes;
}

std::optional<std::size_t> ApeStart(const std::uint8_t* data, std::size_t end) {
  if (end < kApeFooterBytes || !Matches(data + end - kApeFooterBytes, "APETAGEX")) return std::nullopt;
  const std::uint8_t* footer = data + end - kApeFooterBytes;
  const std::uint64_t items = LittleEndian32(footer + 12);  // items and footer, without the header
  const bool hasHeader = (LittleEndian32(footer + 20) & 0x80000000u) != 0;
  const std::uint64_t total = items + (hasHeader ? kApeFooterBytes : 0);
  if (items < kApeFooterBytes || total > end) return std::nullopt;
  return end - static_cast<std::size_t>(total);
}

std::optional<std::size_t> Lyrics3v2Start(const std::uint8_t* data, std::size_t end) {
  const std::size_t footer = kLyricsSizeDigits + kLyricsEndBytes;
  if (end < footer || !Matches(data + end - kLyricsEndBytes, "LYRICS200")) return std::nullopt;
  std::size_t body = 0;  // from "LYRICSBEGIN" to the size digits
  for (std::size_t i = end - footer; i < end - kLyricsEndBytes; ++i) {
    if (data[i] < '0' || data[i] > '9') return std::nullopt;
    body = body * 10 + static_cast<std::size_t>(data[i] - '0');
  }
  if (body + footer > end || !Matches(data + end - footer - body, "LYRICSBEGIN")) return std::nullopt;
  return end - footer - body;
}

std::optional<std::size_t> Lyrics3v1Start(const std::uint8_t* data, std::size_t end) {
  constexpr std::size_t kBegin = 11;  // "LYRICSBEGIN"
  if (end < kBegin + kLyricsEndBytes || !Matches(data + end - kLyricsEndBytes, "LYRICSEND")) return std::nullopt;
  const std::size_t bodyEnd = end - kLyricsEndBytes;
  const std::size_t earliest = bodyEnd > kLyrics1Longest + kBegin ? bodyEnd - kLyrics1Longest - kBegin : 0;
  for (std::size_t at = bodyEnd - kBegin + 1; at-- > earliest;) {
    if (Matches(data + at, "LYRICSBEGIN")) return at;
  }
  return std::nullopt;
}

// The frame at `next` continues the stream of `h` (or the data ends there).
bool Continues(const std::uint8_t* data, std::size_t size, std::size_t next, const Mp3FrameHeader& h) {
  if (next == size) return true;
  if (next + 4 > size) return false;
  const std::optional<Mp3FrameHeader> following = ReadMp3FrameHeader(data + next);
  return following && following->SameStream(h);
}

// Where the tag that ends at `end` begins, if one does.
std::optional<std::size_t> TagStartBefore(const std::uint8_t* data, std::size_t end) {
  if (end >= kId3v1Bytes && Matches(data + end - kId3v1Bytes, "TAG")) return end - kId3v1Bytes;
  if (const std::optional<std::size_t> start = ApeStart(data, end)) return start;
  if (const std::optional<std::size_t> start = Lyrics3v2Start(data, end)) return start;
  if (const std::optional<std::size_t> start = Lyrics3v1Start(data, end)) return start;
  return AppendedId3v2Start(data, end);
}

std::size_t FramesWithin(double seconds, const Mp3FrameHeader& h) {
  const double frames = std::floor(seconds * h.sampleRate / h.samplesPerFrame);
  return frames < 1.0 ? 1 : static_cast<std::size_t>(frames);
}

}  // namespace

std::size_t Mp3FrameHeader::SideInfoEnd() const {
  const std::size_t side = version == 3 ? (mono ? 17 : 32) : (mono ? 9 : 17);
  return 4 + (crc ? 2 : 0) + side;
}

bool Mp3FrameHeader::SameStream(const Mp3FrameHeader& other) const {
  return version == other.version && sampleRate == other.sampleRate && mono == other.mono;
}

std::optional<Mp3FrameHeader> ReadMp3FrameHeader(const std::uint8_t* p) {
  if (p[0] != 0xFF || (p[1] & 0xE6) != 0xE2) return std::nullopt;  // sync and layer III
  const unsigned version = (p[1] >> 3) & 3;
  const unsigned layer = (p[1] >> 1) & 3;  // 1 is layer III
  const unsigned rateIndex = p[2] >> 4;
  const unsigned sampleIndex = (p[2] >> 2) & 3;
  const unsigned emphasis = p[3] & 3;
  if (version == 1 || layer != 1 || rateIndex == 0 || rateIndex == 15 || sampleIndex == 3 || emphasis == 2) {
    return std::nullopt;
  }
  Mp3FrameHeader h;
  h.version = version;
  const bool mpeg1 = version == 3;
  h.sampleRate = kSampleRates[sampleIndex] >> (mpeg1 ? 0 : (version == 2 ? 1 : 2));
  h.samplesPerFrame = mpeg1 ? 1152 : 576;
  h.mono = (p[3] >> 6) == 3;
  h.crc = (p[1] & 1) == 0;
  const std::uint32_t bitsPerSecond = (mpeg1 ? kMpeg1Rates : kMpeg2Rates)[rateIndex] * 1000;
  const std::uint32_t padding = (p[2] >> 1) & 1;
  h.bytes = (h.samplesPerFrame / 8) * bitsPerSecond / h.sampleRate + padding;
  if (h.bytes < h.SideInfoEnd()) return std::nullopt;
  return h;
}

std::size_t Id3v2TagBytes(const std::uint8_t* p, std::size_t available) {
  if (available < kId3v2HeaderBytes || !Matches(p, "ID3") || p[3] == 0xFF || p[4] == 0xFF) return 0;
  const std::optional<std::size_t> body = SyncSafe28(p + 6);
  if (!body) return 0;
  const bool footer = (p[5] & 0x10) != 0;
  return kId3v2HeaderBytes + *body + (footer ? kId3v2HeaderBytes : 0);
}

std::size_t TrailingTagBytes(const std::uint8_t* data, std::size_t size) {
  std::size_t end = size;
  while (const std::optional<std::size_t> start = TagStartBefore(data, end)) {
    if (*start >= end) break;  // cannot happen with the sizes above; keeps the loop finite regardless
    end = *start;
  }
  return size - end;
}

std::optional<Mp3FrameRun> GatherMp3Frames(std::uint8_t* data, std::size_t size, double maxSeconds) {
  Mp3FrameRun run;
  std::size_t limit = 0;
  std::size_t in = 0;
  std::size_t junk = 0;
  bool onFrameBoundary = false;  // `in` is where the frame taken last ended
  while (in + 4 <= size) {
    if (run.frames > 0 && run.frames >= limit) {
      run.cut = true;
      break;
    }
    const std::optional<Mp3FrameHeader> h = ReadMp3FrameHeader(data + in);
    const bool taken = h && h->bytes <= size - in && (run.frames == 0 || h->SameStream(run.first)) &&
                       (onFrameBoundary || Continues(data, size, in + h->bytes, *h));
    if (!taken) {
      // On to the next byte that could start a header.
      std::size_t next = in + 1;
      if (data[next] != 0xFF) {
        const void* found = std::memchr(data + next, 0xFF, size - next);
        next = found != nullptr ? static_cast<std::size_t>(static_cast<const std::uint8_t*>(found) - data) : size;
      }
      junk += next - in;
      in = next;
      if (junk > kMostJunkBytes) break;
      onFrameBoundary = false;
      continue;
    }
    if (run.frames == 0) {
      run.first = *h;
      limit = FramesWithin(maxSeconds, *h);
    }
    if (run.bytes != in) std::memmove(data + run.bytes, data + in, h->bytes);
    run.bytes += h->bytes;
    in += h->bytes;
    ++run.frames;
    onFrameBoundary = true;
  }
  if (run.frames == 0) return std::nullopt;
  return run;
}

}  // namespace kelpen
