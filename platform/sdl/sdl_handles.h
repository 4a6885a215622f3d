// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
#pragma once
// Owners for the handles of SDL2 that the desktops hold (the window and what
// draws into it, the pads), and guards for the parts of SDL that are started
// and stopped. The text engine's and the music players' own handles are in
// graphics/font_handles.h and sound/mixer_handles.h. Whatever way a function leaves,
// each handle is freed once, by its own function. Handles that must go in a set
// order are members declared in the reverse of that order.
//
// The handle types are only named here, so that headers can hold owners
// without SDL's headers.
// The names repeat SDL's own declarations; should one ever differ, the files
// that include both no longer compile.
#include <cstdint>
#include <memory>

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
struct _SDL_GameController;
typedef struct _SDL_GameController SDL_GameController;
struct _SDL_Joystick;
typedef struct _SDL_Joystick SDL_Joystick;

namespace kelpen {

struct SdlWindowDestroyer {
  void operator()(SDL_Window* window) const noexcept;
};
struct SdlRendererDestroyer {
  void operator()(SDL_Renderer* renderer) const noexcept;
};
struct SdlTextureDestroyer {
  void operator()(SDL_Texture* texture) const noexcept;
};
struct SdlSurfaceFreer {
  void operator()(SDL_Surface* surface) const noexcept;
};
struct SdlControllerCloser {
  void operator()(SDL_GameController* controller) const noexcept;
};
struct SdlJoystickCloser {
  void operator()(SDL_Joystick* joystick) const noexcept;
};

using SdlWindowPtr = std::unique_ptr<SDL_Window, SdlWindowDestroyer>;
using SdlRendererPtr = std::unique_ptr<SDL_Renderer, SdlRendererDestroyer>;
using SdlTexturePtr = std::unique_ptr<SDL_Texture, SdlTextureDestroyer>;
using SdlSurfacePtr = std::unique_ptr<SDL_Surface, SdlSurfaceFreer>;
// SDL counts the opens of one device: each owner gives back its own.
using SdlControllerPtr = std::unique_ptr<SDL_GameController, SdlControllerCloser>;
using SdlJoystickPtr = std::unique_ptr<SDL_Joystick, SdlJoystickCloser>;

// SDL itself, from SDL_Init to SDL_Quit. SDL_Quit runs after a failed start
// too: it undoes whatever part of the start succeeded.
class SdlLibrary {
 public:
  explicit SdlLibrary(std::uint32_t subsystems);
  ~SdlLibrary();
  SdlLibrary(const SdlLibrary&) = delete;
  SdlLibrary& operator=(const SdlLibrary&) = delete;
  bool Started() const { return started_; }

 private:
  bool started_;
};

// SDL_InitSubSystem to SDL_QuitSubSystem; only subsystems it started are quit,
// so that SDL's count of their users stays right.
class SdlSubsystem {
 public:
  explicit SdlSubsystem(std::uint32_t subsystems);
  ~SdlSubsystem();
  SdlSubsystem(const SdlSubsystem&) = delete;
  SdlSubsystem& operator=(const SdlSubsystem&) = delete;
  bool Started() const { return started_; }

 private:
  std::uint32_t subsystems_;
  bool started_;
};

}  // namespace kelpen
