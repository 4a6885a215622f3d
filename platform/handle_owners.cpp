// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// The deleters and guards of sdl_handles.h. Not named sdl_*.cpp: those build
// into the program alone, and the text faces and the music player that use
// these are in the library the tests link too.
#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include "platform/sdl_handles.h"

namespace kelpen {

void SdlWindowDestroyer::operator()(SDL_Window* window) const noexcept { SDL_DestroyWindow(window); }
void SdlRendererDestroyer::operator()(SDL_Renderer* renderer) const noexcept { SDL_DestroyRenderer(renderer); }
void SdlTextureDestroyer::operator()(SDL_Texture* texture) const noexcept { SDL_DestroyTexture(texture); }
void SdlSurfaceFreer::operator()(SDL_Surface* surface) const noexcept { SDL_FreeSurface(surface); }
void SdlControllerCloser::operator()(SDL_GameController* controller) const noexcept {
  SDL_GameControllerClose(controller);
}
void SdlJoystickCloser::operator()(SDL_Joystick* joystick) const noexcept { SDL_JoystickClose(joystick); }
void SdlRWopsCloser::operator()(SDL_RWops* stream) const noexcept { SDL_RWclose(stream); }
void TtfFontCloser::operator()(TTF_Font* font) const noexcept { TTF_CloseFont(font); }
void MixChunkFreer::operator()(Mix_Chunk* chunk) const noexcept { Mix_FreeChunk(chunk); }

SdlLibrary::SdlLibrary(std::uint32_t subsystems) : started_(SDL_Init(subsystems) == 0) {}
SdlLibrary::~SdlLibrary() { SDL_Quit(); }

SdlSubsystem::SdlSubsystem(std::uint32_t subsystems)
    : subsystems_(subsystems), started_(SDL_InitSubSystem(subsystems) == 0) {}
SdlSubsystem::~SdlSubsystem() {
  if (started_) SDL_QuitSubSystem(subsystems_);
}

MixerOutput::MixerOutput(int rate, std::uint16_t format, int channels, int bufferFrames)
    : opened_(Mix_OpenAudio(rate, format, channels, bufferFrames) == 0) {}
MixerOutput::~MixerOutput() {
  if (opened_) Mix_CloseAudio();
}

MixerDecoders::MixerDecoders(int flags) : loaded_(Mix_Init(flags)) {}
MixerDecoders::~MixerDecoders() { Mix_Quit(); }

}  // namespace kelpen
