// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
#pragma once
// Owners for the handles the music players take from SDL2 and SDL2_mixer, and
// guards for the parts of them that are started and stopped. Whatever way a
// function leaves, each handle is freed once, by its own function. Handles that
// must go in a set order are members declared in the reverse of that order.
//
// The handle types are only named here, so that the players' headers can hold
// owners without SDL's headers. The names repeat SDL's own declarations; should
// one ever differ, the files that include both no longer compile.
#include <cstdint>
#include <memory>

struct SDL_RWops;
struct Mix_Chunk;

namespace kelpen {

// SDL_RWclose: the stream's own close, which frees it.
struct SdlRWopsCloser {
  void operator()(SDL_RWops* stream) const noexcept;
};
struct MixChunkFreer {
  void operator()(Mix_Chunk* chunk) const noexcept;
};

using SdlRWopsPtr = std::unique_ptr<SDL_RWops, SdlRWopsCloser>;
using MixChunkPtr = std::unique_ptr<Mix_Chunk, MixChunkFreer>;

// SDL's audio, from SDL_InitSubSystem to SDL_QuitSubSystem; quit only if it
// started, so that SDL's count of its users stays right.
class AudioSubsystem {
 public:
  AudioSubsystem();
  ~AudioSubsystem();
  AudioSubsystem(const AudioSubsystem&) = delete;
  AudioSubsystem& operator=(const AudioSubsystem&) = delete;
  bool Started() const { return started_; }

 private:
  bool started_;
};

// The mixer's output, from Mix_OpenAudio to Mix_CloseAudio; closed only if it
// opened (the mixer counts its opens). Sounds must be freed before it goes.
class MixerOutput {
 public:
  MixerOutput(int rate, std::uint16_t format, int channels, int bufferFrames);
  ~MixerOutput();
  MixerOutput(const MixerOutput&) = delete;
  MixerOutput& operator=(const MixerOutput&) = delete;
  bool Opened() const { return opened_; }

 private:
  bool opened_;
};

// The mixer's decoders, from Mix_Init to Mix_Quit. Mix_Quit runs whatever
// Mix_Init achieved: it unloads the decoders that did load. The mixer wants it
// after its output has closed.
class MixerDecoders {
 public:
  explicit MixerDecoders(int flags);
  ~MixerDecoders();
  MixerDecoders(const MixerDecoders&) = delete;
  MixerDecoders& operator=(const MixerDecoders&) = delete;
  // Every decoder of `flags` is loaded.
  bool Loaded(int flags) const { return (loaded_ & flags) == flags; }

 private:
  int loaded_;
};

}  // namespace kelpen
