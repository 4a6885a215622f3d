// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
#pragma once
// Reading the music out of an MP3 file with bounded effort: only a regular file
// of at most the game's file size (file_reading.h), ID3v2 tags at the start skipped without being read, at most a
// few megabytes read, and of those only the layer III frames kept.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "formats/mp3_frames.h"

namespace kelpen {

// At most this much is read after the leading tags: the frames of the longest
// loop at the highest layer III bit rate (320 kbit/s, 4.8 MB for two minutes)
// and the junk between frames that is passed over (256 KB).
constexpr std::size_t kLargestMp3Read = 6u << 20;

// A quick look reads this much after the leading tags: the first frames of a
// file lie within it (more junk in front is more than the search passes over).
constexpr std::size_t kMp3LookBytes = (256u << 10) + 4096;

struct Mp3Audio {
  std::vector<std::uint8_t> stream;  // the frames, back to back, nothing else
  Mp3FrameRun run;
};

// The frames of the file at `path` that hold the first `maxSeconds` of sound.
// Empty when the file is missing, not a regular file (a folder, a pipe, a
// device), empty or too large, unreadable, or holds no layer III frames.
std::optional<Mp3Audio> ReadMp3Audio(const std::string& path, double maxSeconds);

// The same checks, quickly: reads the tags' headers and kMp3LookBytes at most,
// and finds a layer III stream there.
bool LooksLikeMp3(const std::string& path);

}  // namespace kelpen
