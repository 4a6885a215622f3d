// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// The deleters and guards of mixer_handles.h.
#include "sound/mixer_handles.h"

#include <SDL.h>
#include <SDL_mixer.h>

namespace kelpen {

// A unique_ptr calls its deleter only for a handle that is not null, so neither deleter checks.
void SdlRWopsCloser::operator()(SDL_RWops* stream) const noexcept { SDL_RWclose(stream); }
// Samples given to Mix_QuickLoad_RAW are not freed with the chunk; they stay with their owner.
void MixChunkFreer::operator()(Mix_Chunk* chunk) const noexcept { Mix_FreeChunk(chunk); }

AudioSubsystem::AudioSubsystem() : started_(SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {}
AudioSubsystem::~AudioSubsystem() {
  if (started_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

MixerOutput::MixerOutput(int rate, std::uint16_t format, int channels, int bufferFrames)
    : opened_(Mix_OpenAudio(rate, format, channels, bufferFrames) == 0) {}
MixerOutput::~MixerOutput() {
  if (opened_) Mix_CloseAudio();
}

// Mix_Init returns the flags of the loaded decoders, not 0 for success as the calls above do, so
// Loaded tests bits.
MixerDecoders::MixerDecoders(int flags) : loaded_(Mix_Init(flags)) {}
MixerDecoders::~MixerDecoders() { Mix_Quit(); }

}  // namespace kelpen
