// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// The music in the browser: decoded slice by slice on the page's one thread,
// then looped without a gap.
#include "sound/web_music.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <utility>

#include "formats/mp3_file.h"
#include "sound/mixer_pause.h"
#include "sound/mixer_volume.h"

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

  AudioSubsystem audio;
  bool opened;
  std::optional<MixerDecoders> mp3;
};

WebMusic::WebMusic() = default;

WebMusic::~WebMusic() { Close(); }

void WebMusic::Play(bool repeat) {
  playing_ = repeat;
  Start();
}

void WebMusic::VolumeChanged() {
  // At once for what plays; a device that opens later is given it then.
  if (device_) Mix_Volume(kChannel, MixerVolume(Volume()));
}

void WebMusic::Open(const std::string& path, const std::string& alias) {
  if (IsOpen()) return;  // one sound at a time
  std::optional<Mp3Audio> audio = ReadMp3Audio(path, kLongestLoopSeconds);
  if (!audio) return;
  slices_ = Mp3Slices::Of(std::move(*audio));
  if (!slices_) return;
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
    auto device = std::make_unique<Device>(static_cast<int>(slices_->SampleRate()));
    if (!device->Ready() || device->FrameBytes() <= 0) return Close();
    device_ = std::move(device);
    Mix_Volume(kChannel, MixerVolume(Volume()));  // an output opens at full volume
  }
  if (!chunk_) return;  // the loop starts when its last slice is decoded
  Mix_HaltChannel(kChannel);
  if (Mix_PlayChannel(kChannel, chunk_.get(), *playing_ ? -1 : 0) < 0) return Close();
  if (paused_) PauseMixerChannel(kChannel);
}

bool WebMusic::IsDecoding() const { return device_ != nullptr && slices_.has_value(); }

bool WebMusic::DecodeStep() {
  if (!IsDecoding()) return false;
  const std::size_t frameBytes = static_cast<std::size_t>(device_->FrameBytes());
  if (nextFrame_ == 0) pcm_.reserve(slices_->MostSamples() * frameBytes);
  const std::optional<std::size_t> next = slices_->DecodeSlice(nextFrame_, frameBytes, pcm_, nullptr);
  if (!next) {
    Close();
    return false;
  }
  nextFrame_ = *next;
  if (nextFrame_ == slices_->Frames()) Finish();
  return IsDecoding();
}

void WebMusic::Finish() {
  const std::size_t frameBytes = static_cast<std::size_t>(device_->FrameBytes());
  const bool music = slices_->CutToMusic(pcm_, frameBytes);
  slices_.reset();
  if (!music) return Close();
  chunk_.reset(Mix_QuickLoad_RAW(pcm_.data(), static_cast<Uint32>(pcm_.size())));
  if (!chunk_) return Close();
  Start();
}

void WebMusic::SetPaused(bool paused) {
  paused_ = paused;
  if (!chunk_) return;  // a loop that starts later starts paused
  if (paused) {
    PauseMixerChannel(kChannel);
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
  slices_.reset();
  pcm_.clear();
  pcm_.shrink_to_fit();
  alias_.clear();
  playing_.reset();
  paused_ = false;
  nextFrame_ = 0;
}

}  // namespace kelpen
