// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// The music in the browser: decoded slice by slice on the page's one thread,
// then looped without a gap.
#include "platform/web_music.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstring>
#include <string_view>

#include "platform/mci_command.h"
#include "platform/mci_music.h"
#include "platform/mixer_blank_tags.h"
#include "platform/mp3_file.h"
#include "platform/mp3_frames.h"

namespace kelpen {

namespace {

constexpr int kChannel = 0;
constexpr int kDeviceChannels = 2;
constexpr int kDeviceBufferFrames = 2048;

}  // namespace

// The mixer's output at the music's own rate (SDL converts for the browser, so
// that no slice is resampled on its own), and its MP3 decoder; SDL's audio last.
struct WebMusic::Device {
  explicit Device(int rate)
      : opened(audio.Started() &&
               Mix_OpenAudioDevice(rate, AUDIO_S16SYS, kDeviceChannels, kDeviceBufferFrames, nullptr, 0) == 0) {
    if (opened) mp3.emplace(MIX_INIT_MP3);
  }
  ~Device() {
    mp3.reset();  // after the output, as the mixer wants
    if (opened) Mix_CloseAudio();
  }
  Device(const Device&) = delete;
  Device& operator=(const Device&) = delete;
  bool Ready() const { return opened && mp3 && mp3->Loaded(MIX_INIT_MP3); }
  int FrameBytes() const {
    int rate = 0, channels = 0;
    Uint16 format = 0;
    if (Mix_QuerySpec(&rate, &format, &channels) == 0) return 0;
    return static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8) * channels;
  }

  SdlSubsystem audio{SDL_INIT_AUDIO};
  bool opened;
  std::optional<MixerDecoders> mp3;
};

WebMusic::WebMusic() = default;

WebMusic::~WebMusic() { Close(); }

void WebMusic::SendString(const std::string& text) {
  const MciCommand command = ParseMciCommand(text);
  if (command.verb == MciVerb::Open) {
    Open(command.name, command.alias);
    return;
  }
  if (!IsOpen() || !command.IsFor(alias_)) return;
  switch (command.verb) {
    case MciVerb::Play:
      playing_ = command.repeat;
      Start();
      break;
    case MciVerb::Pause:
    case MciVerb::Resume: SetPaused(command.verb == MciVerb::Pause); break;
    case MciVerb::Close: Close(); break;
    default: break;
  }
}

void WebMusic::Open(const std::string& path, const std::string& alias) {
  if (IsOpen()) return;  // one sound at a time
  std::optional<Mp3Audio> audio = ReadMp3Audio(path, MciMusic::kLongestLoopSeconds);
  if (!audio) return;
  std::vector<std::uint8_t>& stream = audio->stream;
  gapless_ = ReadMp3GaplessInfo(std::string_view(reinterpret_cast<const char*>(stream.data()), stream.size()));
  // The frames as the reader left them: back to back, each header valid.
  std::vector<std::size_t> starts;
  std::size_t end = 0;
  while (end + 4 <= stream.size()) {
    const std::optional<Mp3FrameHeader> header = ReadMp3FrameHeader(stream.data() + end);
    if (!header || header->bytes == 0 || end + header->bytes > stream.size()) break;
    starts.push_back(end);
    end += header->bytes;
  }
  // The header frame of the gapless information holds no music; without it no
  // decoder cuts the encoder's silence by itself, and every slice is cut alike.
  const std::size_t first = gapless_ ? 1 : 0;
  if (starts.size() <= first) return;
  frames_.assign(stream.begin() + static_cast<std::ptrdiff_t>(starts[first]),
                 stream.begin() + static_cast<std::ptrdiff_t>(end));
  frameStart_.clear();
  for (std::size_t i = first; i < starts.size(); ++i) frameStart_.push_back(starts[i] - starts[first]);
  frameStart_.push_back(frames_.size());
  sampleRate_ = audio->run.first.sampleRate;
  samplesPerFrame_ = audio->run.first.samplesPerFrame;
  nextFrame_ = 0;
  alias_ = alias;
}

void WebMusic::Unlock() {
  if (unlocked_) return;
  unlocked_ = true;
  Start();
}

void WebMusic::Start() {
  if (!unlocked_ || !IsOpen() || !playing_) return;
  if (!device_) {
    auto device = std::make_unique<Device>(static_cast<int>(sampleRate_));
    if (!device->Ready() || device->FrameBytes() <= 0) return Close();
    device_ = std::move(device);
  }
  if (!chunk_) return;  // the loop starts when its last slice is decoded
  Mix_HaltChannel(kChannel);
  if (Mix_PlayChannel(kChannel, chunk_.get(), *playing_ ? -1 : 0) < 0) return Close();
  if (paused_) Mix_Pause(kChannel);
}

bool WebMusic::IsDecoding() const { return device_ != nullptr && !frames_.empty(); }

bool WebMusic::DecodeStep() {
  if (!IsDecoding()) return false;
  const std::size_t frames = frameStart_.size() - 1;
  const std::size_t first = nextFrame_, end = std::min(frames, first + kSliceFrames);
  const std::size_t from = first >= kLeadInFrames ? first - kLeadInFrames : 0;
  std::vector<std::uint8_t> slice(frames_.begin() + static_cast<std::ptrdiff_t>(frameStart_[from]),
                                  frames_.begin() + static_cast<std::ptrdiff_t>(frameStart_[end]));
  CloseWithBlankTags(slice);
  MixChunkPtr decoded;
  if (slice.size() <= static_cast<std::size_t>(SDL_MAX_SINT32)) {
    // The mixer leaves the stream open whatever happens; its owner here closes it.
    const SdlRWopsPtr source{SDL_RWFromConstMem(slice.data(), static_cast<int>(slice.size()))};
    if (source) decoded.reset(Mix_LoadWAV_RW(source.get(), 0));
  }
  if (!decoded) {
    Close();
    return false;
  }
  // Of the sound, the slice's own frames: the last ones, however many of the
  // lead-in frames the decoder could not decode without what came before them.
  const std::size_t frameBytes = static_cast<std::size_t>(device_->FrameBytes());
  const std::size_t wanted = (end - first) * samplesPerFrame_ * frameBytes;
  const std::size_t keep = first == 0 ? decoded->alen : std::min<std::size_t>(wanted, decoded->alen);
  pcm_.insert(pcm_.end(), decoded->abuf + (decoded->alen - keep), decoded->abuf + decoded->alen);
  nextFrame_ = end;
  if (end == frames) Finish();
  return IsDecoding();
}

void WebMusic::Finish() {
  frames_.clear();
  frames_.shrink_to_fit();
  frameStart_.clear();
  const std::size_t frameBytes = static_cast<std::size_t>(device_->FrameBytes());
  const std::size_t decoded = pcm_.size() / frameBytes;
  PcmSpan span{0, decoded};
  if (gapless_) span = GaplessSpan(decoded, *gapless_, static_cast<int>(sampleRate_));
  if (span.count == 0) return Close();
  std::memmove(pcm_.data(), pcm_.data() + span.first * frameBytes, span.count * frameBytes);
  pcm_.resize(span.count * frameBytes);
  pcm_.shrink_to_fit();
  chunk_.reset(Mix_QuickLoad_RAW(pcm_.data(), static_cast<Uint32>(pcm_.size())));
  if (!chunk_) return Close();
  Start();
}

void WebMusic::SetPaused(bool paused) {
  paused_ = paused;
  if (!chunk_) return;  // a loop that starts later starts paused
  if (paused) {
    Mix_Pause(kChannel);
  } else {
    Mix_Resume(kChannel);
  }
}

bool WebMusic::IsPlaying() const {
  return chunk_ != nullptr && Mix_Playing(kChannel) != 0 && Mix_Paused(kChannel) == 0;
}

std::size_t WebMusic::LoopFrames() const {
  return chunk_ && device_ ? pcm_.size() / static_cast<std::size_t>(device_->FrameBytes()) : 0;
}

void WebMusic::Close() {
  if (chunk_) Mix_HaltChannel(kChannel);
  chunk_.reset();  // while the output is open
  device_.reset();
  frames_.clear();
  frames_.shrink_to_fit();
  frameStart_.clear();
  pcm_.clear();
  pcm_.shrink_to_fit();
  gapless_.reset();
  alias_.clear();
  playing_.reset();
  paused_ = false;
  nextFrame_ = 0;
}

}  // namespace kelpen
