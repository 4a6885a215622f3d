// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// Reading the music out of an MP3 file with bounded effort.
#include "formats/mp3_file.h"

#include <algorithm>
#include <memory>

#include "formats/file_reading.h"

namespace kelpen {

namespace {

// More leading ID3v2 tags than this is not a music file.
constexpr int kMostLeadingTags = 8;

// An open MP3 file and where its audio starts.
struct Mp3File {
  std::unique_ptr<RegularFile> in;
  std::size_t size = 0;
  std::size_t audioStart = 0;

  // The file's bytes from the start of its audio, at most `limit` of them,
  // without the tags at the file's end if the read reaches it.
  std::optional<std::vector<std::uint8_t>> ReadAudio(std::size_t limit, std::size_t& usable) {
    const std::size_t length = std::min(size - audioStart, limit);
    std::vector<std::uint8_t> bytes(length);
    if (!in->ReadAt(audioStart, bytes.data(), length)) return std::nullopt;
    usable = length;
    if (audioStart + length == size) usable -= TrailingTagBytes(bytes.data(), length);
    return bytes;
  }
};

// Opens a regular file of at most the game's file size and passes over its ID3v2
// tags, reading only their headers. Empty for anything else, and for a file that
// holds nothing after its tags.
std::optional<Mp3File> OpenMp3File(const std::string& path) {
  Mp3File file;
  file.in = std::make_unique<RegularFile>(path);
  if (!file.in->IsOpen() || file.in->Size() == 0) return std::nullopt;
  file.size = file.in->Size();

  for (int tags = 0;; ++tags) {
    std::uint8_t header[10];
    if (file.audioStart + sizeof header > file.size || !file.in->ReadAt(file.audioStart, header, sizeof header)) break;
    const std::size_t tag = Id3v2TagBytes(header, sizeof header);
    if (tag == 0) {
      if (header[0] == 'I' && header[1] == 'D' && header[2] == '3') return std::nullopt;  // a damaged tag
      break;
    }
    if (tags == kMostLeadingTags) return std::nullopt;
    file.audioStart += tag;
  }
  if (file.audioStart >= file.size) return std::nullopt;
  return file;
}

}  // namespace

bool LooksLikeMp3(const std::string& path) {
  std::optional<Mp3File> file = OpenMp3File(path);
  if (!file) return false;
  std::size_t usable = 0;
  std::optional<std::vector<std::uint8_t>> head = file->ReadAudio(kMp3LookBytes, usable);
  // A second of sound is enough to know; the search stops there.
  return head && GatherMp3Frames(head->data(), usable, 1.0).has_value();
}

std::optional<Mp3Audio> ReadMp3Audio(const std::string& path, double maxSeconds) {
  std::optional<Mp3File> file = OpenMp3File(path);
  if (!file) return std::nullopt;
  std::size_t usable = 0;
  std::optional<std::vector<std::uint8_t>> bytes = file->ReadAudio(kLargestMp3Read, usable);
  if (!bytes) return std::nullopt;
  const std::optional<Mp3FrameRun> run = GatherMp3Frames(bytes->data(), usable, maxSeconds);
  if (!run) return std::nullopt;
  Mp3Audio audio;
  audio.stream = std::move(*bytes);
  audio.run = *run;
  audio.stream.resize(run->bytes);
  audio.stream.shrink_to_fit();
  return audio;
}

}  // namespace kelpen
