// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// The deleters and guards of sdl_handles.h.
#include "platform/sdl/sdl_handles.h"

#include <SDL.h>

namespace kelpen {

// Gives each kind of handle to the SDL function that frees it, and ties starting and stopping SDL
// to the life of a guard object. The owners are unique_ptrs, which do not call their deleter for a
// null handle.
void SdlWindowDestroyer::operator()(SDL_Window* window) const noexcept { SDL_DestroyWindow(window); }
void SdlRendererDestroyer::operator()(SDL_Renderer* renderer) const noexcept { SDL_DestroyRenderer(renderer); }
void SdlTextureDestroyer::operator()(SDL_Texture* texture) const noexcept { SDL_DestroyTexture(texture); }
void SdlSurfaceFreer::operator()(SDL_Surface* surface) const noexcept { SDL_FreeSurface(surface); }
void SdlControllerCloser::operator()(SDL_GameController* controller) const noexcept {
  SDL_GameControllerClose(controller);
}
void SdlJoystickCloser::operator()(SDL_Joystick* joystick) const noexcept { SDL_JoystickClose(joystick); }

// SDL_Init returns 0 on success. A failure is not thrown but kept for Started, which the owner has
// to ask.
SdlLibrary::SdlLibrary(std::uint32_t subsystems) : started_(SDL_Init(subsystems) == 0) {}
SdlLibrary::~SdlLibrary() { SDL_Quit(); }

SdlSubsystem::SdlSubsystem(std::uint32_t subsystems)
    : subsystems_(subsystems), started_(SDL_InitSubSystem(subsystems) == 0) {}
SdlSubsystem::~SdlSubsystem() {
  if (started_) SDL_QuitSubSystem(subsystems_);
}

}  // namespace kelpen
