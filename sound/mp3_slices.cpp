// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// The music's frames, decoded a slice at a time into one buffer.
#include "sound/mp3_slices.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstring>
#include <string_view>
#include <utility>

#include "sound/mixer_blank_tags.h"
#include "sound/mixer_handles.h"
#include "sound/mp3_decode_source.h"

namespace kelpen {

std::optional<Mp3Slices> Mp3Slices::Of(Mp3Audio audio) {
  Mp3Slices slices;
  slices.stream_ = std::move(audio.stream);
  const std::vector<std::uint8_t>& stream = slices.stream_;
  slices.gapless_ = ReadMp3GaplessInfo(std::string_view(reinterpret_cast<const char*>(stream.data()), stream.size()));
  // The frames as the reader left them: back to back, each header valid.
  std::size_t end = 0;
  while (end + 4 <= stream.size()) {
    const std::optional<Mp3FrameHeader> header = ReadMp3FrameHeader(stream.data() + end);
    if (!header || header->bytes == 0 || end + header->bytes > stream.size()) break;
    if (end > 0 || !slices.gapless_) slices.starts_.push_back(end);
    end += header->bytes;
  }
  if (slices.starts_.empty()) return std::nullopt;
  slices.starts_.push_back(end);
  slices.sampleRate_ = audio.run.first.sampleRate;
  slices.samplesPerFrame_ = audio.run.first.samplesPerFrame;
  return slices;
}

std::optional<std::size_t> Mp3Slices::DecodeSlice(std::size_t first, std::size_t frameBytes,
                                                  std::vector<std::uint8_t>& pcm, DecodeGate* gate) const {
  const std::size_t end = std::min(Frames(), first + kSliceFrames);
  if (first >= end || frameBytes == 0) return std::nullopt;
  const std::size_t from = first >= kLeadInFrames ? first - kLeadInFrames : 0;
  std::vector<std::uint8_t> slice(stream_.begin() + static_cast<std::ptrdiff_t>(starts_[from]),
                                  stream_.begin() + static_cast<std::ptrdiff_t>(starts_[end]));
  CloseWithBlankTags(slice);
  MixChunkPtr decoded;
  {
    // The mixer leaves the stream open whatever happens (asked to close it, it
    // leaks it on some failures); its owner here closes it, before the slice goes.
    const SdlRWopsPtr source{gate != nullptr ? OpenDecodeSource(slice.data(), slice.size(), *gate)
                                             : SDL_RWFromConstMem(slice.data(), static_cast<int>(slice.size()))};
    if (source) decoded.reset(Mix_LoadWAV_RW(source.get(), 0));
  }
  if (!decoded) return std::nullopt;
  // Of the sound, the slice's own frames: the last ones, however many of the
  // lead-in frames the decoder could not decode without what came before them.
  const std::size_t wanted = (end - first) * samplesPerFrame_ * frameBytes;
  const std::size_t keep = first == 0 ? decoded->alen : std::min<std::size_t>(wanted, decoded->alen);
  pcm.insert(pcm.end(), decoded->abuf + (decoded->alen - keep), decoded->abuf + decoded->alen);
  return end;
}

bool Mp3Slices::CutToMusic(std::vector<std::uint8_t>& pcm, std::size_t frameBytes) const {
  if (frameBytes == 0) return false;
  const std::size_t decoded = pcm.size() / frameBytes;
  PcmSpan span{0, decoded};
  if (gapless_) span = GaplessSpan(decoded, *gapless_, static_cast<int>(sampleRate_));
  if (span.count == 0) return false;
  std::memmove(pcm.data(), pcm.data() + span.first * frameBytes, span.count * frameBytes);
  pcm.resize(span.count * frameBytes);
  return true;
}

}  // namespace kelpen
