// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
#pragma once
// MP3 files built in code: frames of silence in three MPEG versions, and the
// tags that players find around them, in small and hostile variants.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>

#include "tests/support/scratch_folder.h"

namespace kelpen {

namespace mp3fixture {

using Folder = ScratchFolder;

// One layer III frame format: header bytes 1 to 3, frame length, sound.
struct FrameKind {
  const char* name;
  unsigned char b1, b2, b3;
  std::size_t bytes;
  std::uint32_t sampleRate;
  std::uint32_t samplesPerFrame;
};

inline constexpr FrameKind kMpeg1{"MPEG-1 44.1 kHz stereo 128 kbit/s", 0xFB, 0x90, 0x00, 417, 44100, 1152};
inline constexpr FrameKind kMpeg2{"MPEG-2 22.05 kHz mono 8 kbit/s", 0xF3, 0x10, 0xC0, 26, 22050, 576};
inline constexpr FrameKind kMpeg25{"MPEG-2.5 8 kHz mono 8 kbit/s", 0xE3, 0x18, 0xC0, 72, 8000, 576};

// A frame of silence: its header, then zeros (empty side information, no data).
inline std::string SilentFrame(const FrameKind& k) {
  std::string s(k.bytes, '\0');
  s[0] = '\xFF';
  s[1] = static_cast<char>(k.b1);
  s[2] = static_cast<char>(k.b2);
  s[3] = static_cast<char>(k.b3);
  return s;
}

inline std::string SilentFrames(const FrameKind& k, int count) {
  std::string s;
  for (int i = 0; i < count; ++i) s += SilentFrame(k);
  return s;
}

// Sample frames `count` frames decode to at 44.1 kHz.
inline double FramesAt44k(const FrameKind& k, int count) {
  return static_cast<double>(count) * k.samplesPerFrame * 44100.0 / k.sampleRate;
}

inline std::string SyncSafe(std::size_t n) {
  std::string s;
  for (int shift = 21; shift >= 0; shift -= 7) s += static_cast<char>((n >> shift) & 0x7F);
  return s;
}

// An ID3v2.3 tag around `body` (its frames); with a footer, as ID3v2.4 appends them.
inline std::string Id3v2Tag(const std::string& body, bool footer = false) {
  const std::string flags = footer ? std::string("\x04\x00\x10", 3) : std::string("\x03\x00\x00", 3);
  std::string s = "ID3" + flags + SyncSafe(body.size()) + body;
  if (footer) s += "3DI" + flags + SyncSafe(body.size());
  return s;
}

// A 64-byte file: an ID3v2.3 tag of 50 bytes whose title frame, in UTF-16,
// claims a size of about two gigabytes, then 14 bytes of text. The mixer's own
// tag reader reads 1 KB of the frame onto its stack and copies the claimed size.
inline std::string Id3v2WithGiganticFrame() {
  const std::string frame = std::string("TIT2") + std::string("\x7F\xFF\xFF\xF0", 4) + std::string(2, '\0') +
                            std::string("\x01\xFF\xFE", 3) + std::string(27, 'A');
  return Id3v2Tag(frame) + std::string(14, 'A');
}

// A 128-byte ID3v1 tag; `fields` fills its title, artist and album.
inline std::string Id3v1Tag(const std::string& fields) {
  std::string s = "TAG" + fields;
  s.resize(128, '\0');
  return s;
}

inline std::string LittleEndian32(std::uint32_t v) {
  std::string s;
  for (int i = 0; i < 4; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
  return s;
}

// An APEv2 tag with header and footer and one binary item holding `value`.
inline std::string ApeTag(const std::string& value) {
  const std::string item = LittleEndian32(static_cast<std::uint32_t>(value.size())) + LittleEndian32(2) + "Cover" +
                           std::string(1, '\0') + value;
  auto block = [&](std::uint32_t flags) {
    return "APETAGEX" + LittleEndian32(2000) + LittleEndian32(static_cast<std::uint32_t>(item.size() + 32)) +
           LittleEndian32(1) + LittleEndian32(flags) + std::string(8, '\0');
  };
  return block(0xA0000000u) + item + block(0x80000000u);
}

inline std::string Digits(std::size_t n, std::size_t width) {
  std::string s = std::to_string(n);
  return std::string(width - s.size(), '0') + s;
}

// A Lyrics3v2 tag with one lyrics field.
inline std::string Lyrics3v2Tag(const std::string& lyrics) {
  const std::string body = "LYRICSBEGIN" + std::string("LYR") + Digits(lyrics.size(), 5) + lyrics;
  return body + Digits(body.size(), 6) + "LYRICS200";
}

inline std::string Lyrics3v1Tag(const std::string& lyrics) { return "LYRICSBEGIN" + lyrics + "LYRICSEND"; }

}  // namespace mp3fixture

}  // namespace kelpen
