// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// The music player behind the game's multimedia command strings, on SDL2_mixer.
#include "sound/mci_music.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstring>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "formats/mp3_file.h"
#include "sound/decode_hold.h"
#include "sound/mixer_blank_tags.h"
#include "sound/mixer_pause.h"
#include "sound/mixer_volume.h"
#include "sound/mp3_slices.h"

namespace kelpen {

namespace {

constexpr int kChannel = 0;
constexpr int kDeviceRate = 44100;
constexpr int kDeviceChannels = 2;
constexpr int kDeviceBufferFrames = 2048;

int BytesPerFrame(std::uint16_t format, int channels) {
  return static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8) * channels;
}

}  // namespace

// What an open sound holds of SDL. The mixer unloads its decoders after its
// output has closed, and SDL's audio stops last: so `mp3` is declared before
// `output`, though it is loaded after it.
struct MciMusic::Device {
  AudioSubsystem audio;
  std::optional<MixerDecoders> mp3;
  std::optional<MixerOutput> output;
};

struct MciMusic::DecodeJob {
  MciMusic* player;
  std::string path;
};

MciMusic::MciMusic() : MciMusic(NoDecodeHold()) {}

MciMusic::MciMusic(DecodeHold& hold) : gate_(hold) {}

MciMusic::~MciMusic() { Close(); }

void MciMusic::BeforeCommand() {
  if (CurrentStage() == Stage::Failed) Close();  // a decode failed in the background
}

void MciMusic::SetPaused(bool paused) {
  std::lock_guard<std::mutex> lock(mutex_);
  paused_ = paused;
  if (stage_ != Stage::Ready) return;  // a loop that starts later starts paused
  if (paused) {
    PauseMixerChannel(kChannel);
  } else {
    Mix_Resume(kChannel);
  }
}

void MciMusic::VolumeChanged() {
  // The channel's volume counts at the mixer's next piece of output, whatever
  // plays on it; OPEN gives a new output the volume kept.
  if (device_ != nullptr) Mix_Volume(kChannel, MixerVolume(Volume()));
}

void MciMusic::Open(const std::string& path, const std::string& alias) {
  if (CurrentStage() != Stage::Closed) return;  // one sound at a time
  if (!LooksLikeMp3(path)) return;              // the frames are read with the decode

  auto device = std::make_unique<Device>();
  if (!device->audio.Started()) return;
  device->output.emplace(kDeviceRate, AUDIO_S16SYS, kDeviceChannels, kDeviceBufferFrames);
  if (!device->output->Opened()) return;
  int rate = 0;
  int channels = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&rate, &format, &channels);
  // Loading the decoder here keeps it off the decoding thread.
  device->mp3.emplace(MIX_INIT_MP3);
  if (!device->mp3->Loaded(MIX_INIT_MP3) || BytesPerFrame(format, channels) <= 0) return;
  device_ = std::move(device);
  Mix_Volume(kChannel, MixerVolume(Volume()));  // an output opens at full volume
  alias_ = alias;
  rate_ = rate;
  channels_ = channels;
  format_ = format;
  gate_.Arm();
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stage_ = Stage::Decoding;
    playWhenReady_.reset();
  }
  auto* job = new DecodeJob{this, path};
  decoder_ = SDL_CreateThread(&MciMusic::DecodeThread, "music decoder", job);
  if (decoder_ == nullptr) {
    delete job;
    gate_.Finish();
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stage_ = Stage::Failed;
    }
    Close();
  }
}

int MciMusic::DecodeThread(void* data) {
  const std::unique_ptr<DecodeJob> job(static_cast<DecodeJob*>(data));
  job->player->Decode(job->path);
  return 0;
}

// On the decoding thread: everything the mixer does here happens while the main
// thread leaves the mixer alone (IsPlaying and the rest look at the stage first).
void MciMusic::Decode(const std::string& path) {
  std::vector<std::uint8_t> pcm;
  MixChunkPtr chunk;
  if (std::optional<Mp3Audio> audio = ReadMp3Audio(path, kLongestLoopSeconds)) {
    // Slices join without a seam only where the mixer does not resample.
    if (audio->run.first.sampleRate == static_cast<std::uint32_t>(rate_)) {
      chunk = DecodeInSlices(std::move(*audio), pcm);
    } else {
      chunk = DecodeWhole(std::move(*audio));
    }
  }  // the frames are not needed any more
  gate_.Finish();
  if (chunk != nullptr && (gate_.Cancelled() || chunk->alen < static_cast<Uint32>(FrameBytes()))) chunk.reset();

  std::lock_guard<std::mutex> lock(mutex_);
  if (chunk != nullptr) {
    pcm_ = std::move(pcm);  // the chunk's samples, if they are the player's own, stay where they are
    chunk_ = std::move(chunk);
    stage_ = Stage::Ready;
    if (playWhenReady_) StartLoop(*playWhenReady_);
  } else {
    stage_ = Stage::Failed;
  }
  decoded_.notify_all();
}

MixChunkPtr MciMusic::DecodeInSlices(Mp3Audio audio, std::vector<std::uint8_t>& pcm) {
  std::optional<Mp3Slices> slices = Mp3Slices::Of(std::move(audio));
  if (!slices) return nullptr;
  const std::size_t frameBytes = static_cast<std::size_t>(FrameBytes());
  // All the room at once: a buffer that grows would copy the sound as it goes.
  pcm.reserve(slices->MostSamples() * frameBytes);
  for (std::size_t next = 0; next < slices->Frames();) {
    if (gate_.Cancelled()) return nullptr;
    const std::optional<std::size_t> after = slices->DecodeSlice(next, frameBytes, pcm, &gate_);
    if (!after) return nullptr;
    next = *after;
  }
  if (!slices->CutToMusic(pcm, frameBytes) || pcm.size() > SDL_MAX_UINT32) return nullptr;
  return MixChunkPtr(Mix_QuickLoad_RAW(pcm.data(), static_cast<Uint32>(pcm.size())));
}

MixChunkPtr MciMusic::DecodeWhole(Mp3Audio audio) {
  MixChunkPtr chunk;
  std::vector<std::uint8_t>& stream = audio.stream;
  FitXingByteCount(stream.data(), stream.size());
  const std::optional<Mp3GaplessInfo> gapless =
      ReadMp3GaplessInfo(std::string_view(reinterpret_cast<const char*>(stream.data()), stream.size()));
  CloseWithBlankTags(stream);
  if (const SdlRWopsPtr source{OpenDecodeSource(stream.data(), stream.size(), gate_)}) {
    // The mixer leaves the stream open whatever happens (asked to close it, it
    // leaks it on some failures); its owner here closes it, before the frames
    // it reads go.
    chunk.reset(Mix_LoadWAV_RW(source.get(), 0));
  }
  const std::size_t frameBytes = static_cast<std::size_t>(FrameBytes());
  if (chunk == nullptr || !gapless || chunk->alen < frameBytes) return chunk;
  const std::size_t decoded = chunk->alen / frameBytes;
  const PcmSpan span = GaplessSpan(decoded, *gapless, rate_);
  if (span.count == 0) return nullptr;
  if (span.first != 0 || span.count != decoded) {
    // In place: a second buffer would hold the whole sound twice.
    std::memmove(chunk->abuf, chunk->abuf + span.first * frameBytes, span.count * frameBytes);
    chunk->alen = static_cast<Uint32>(span.count * frameBytes);
  }
  return chunk;
}

void MciMusic::Play(bool repeat) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (stage_ == Stage::Decoding) {
    playWhenReady_ = repeat;
  } else if (stage_ == Stage::Ready) {
    StartLoop(repeat);
  }
}

void MciMusic::StartLoop(bool repeat) {
  Mix_HaltChannel(kChannel);
  Mix_UnregisterAllEffects(kChannel);
  bytesPlayed_ = 0;
  Mix_RegisterEffect(kChannel, &MciMusic::CountPlayed, nullptr, this);
  // A loop that starts paused: the device may mix a piece of it before the
  // pause takes hold, and that piece must be silent and not count as played.
  holdBack_ = paused_;
  if (Mix_PlayChannel(kChannel, chunk_.get(), repeat ? -1 : 0) < 0) {
    Mix_UnregisterAllEffects(kChannel);
  } else if (paused_) {
    PauseMixerChannel(kChannel);
  }
  holdBack_ = false;
}

void MciMusic::Close() {
  if (CurrentStage() == Stage::Closed) return;
  gate_.Cancel();
  if (decoder_ != nullptr) {
    SDL_WaitThread(decoder_, nullptr);
    decoder_ = nullptr;
  }
  std::lock_guard<std::mutex> lock(mutex_);
  if (chunk_ != nullptr) {
    Mix_HaltChannel(-1);
    Mix_UnregisterAllEffects(kChannel);
    chunk_.reset();
  }
  pcm_ = {};        // after its chunk
  device_.reset();  // after the sound: a chunk must be freed while the output is open
  stage_ = Stage::Closed;
  playWhenReady_.reset();
  paused_ = false;
  alias_.clear();
  rate_ = channels_ = 0;
  format_ = 0;
  decoded_.notify_all();
}

MciMusic::Stage MciMusic::CurrentStage() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return stage_;
}

void MciMusic::CountPlayed(int channel, void* stream, int len, void* self) {
  (void)channel;
  MciMusic* player = static_cast<MciMusic*>(self);
  if (player->holdBack_) {
    if (len > 0) std::memset(stream, 0, static_cast<std::size_t>(len));
    return;
  }
  if (len > 0) player->bytesPlayed_ += static_cast<std::uint64_t>(len);
}

int MciMusic::FrameBytes() const { return BytesPerFrame(format_, channels_); }

bool MciMusic::IsOpen() const {
  const Stage stage = CurrentStage();
  return stage == Stage::Decoding || stage == Stage::Ready;
}

bool MciMusic::IsPlaying() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return stage_ == Stage::Ready && Mix_Playing(kChannel) != 0;
}

bool MciMusic::IsPaused() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return stage_ == Stage::Ready && Mix_Paused(kChannel) != 0;
}

bool MciMusic::WaitUntilDecoded() const {
  std::unique_lock<std::mutex> lock(mutex_);
  decoded_.wait(lock, [this] { return stage_ != Stage::Decoding; });
  return stage_ == Stage::Ready;
}

std::size_t MciMusic::LoopFrames() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return stage_ == Stage::Ready ? chunk_->alen / static_cast<std::size_t>(FrameBytes()) : 0;
}

const std::uint8_t* MciMusic::LoopBytes() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return stage_ == Stage::Ready ? chunk_->abuf : nullptr;
}

std::uint64_t MciMusic::FramesPlayed() const {
  const int frameBytes = FrameBytes();
  return frameBytes > 0 ? bytesPlayed_.load() / static_cast<std::uint64_t>(frameBytes) : 0;
}

}  // namespace kelpen
