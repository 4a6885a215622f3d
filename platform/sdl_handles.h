// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
#pragma once
// Owners for the handles of SDL2, SDL2_ttf and SDL2_mixer, and guards for the
// parts of them that are started and stopped. Whatever way a function leaves,
// each handle is freed once, by its own function. Handles that must go in a set
// order are members declared in the reverse of that order.
//
// The handle types are only named here, so that classes of platform/ can hold
// owners in headers that the rest of the game includes without SDL's headers.
// The names repeat SDL's own declarations; should one ever differ, the files
// that include both no longer compile.
#include <cstdint>
#include <memory>

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
struct SDL_RWops;
struct _SDL_GameController;
typedef struct _SDL_GameController SDL_GameController;
struct _SDL_Joystick;
typedef struct _SDL_Joystick SDL_Joystick;
struct _TTF_Font;
typedef struct _TTF_Font TTF_Font;
struct Mix_Chunk;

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
// SDL_RWclose: the stream's own close, which frees it.
struct SdlRWopsCloser {
  void operator()(SDL_RWops* stream) const noexcept;
};
struct TtfFontCloser {
  void operator()(TTF_Font* font) const noexcept;
};
struct MixChunkFreer {
  void operator()(Mix_Chunk* chunk) const noexcept;
};

using SdlWindowPtr = std::unique_ptr<SDL_Window, SdlWindowDestroyer>;
using SdlRendererPtr = std::unique_ptr<SDL_Renderer, SdlRendererDestroyer>;
using SdlTexturePtr = std::unique_ptr<SDL_Texture, SdlTextureDestroyer>;
using SdlSurfacePtr = std::unique_ptr<SDL_Surface, SdlSurfaceFreer>;
// SDL counts the opens of one device: each owner gives back its own.
using SdlControllerPtr = std::unique_ptr<SDL_GameController, SdlControllerCloser>;
using SdlJoystickPtr = std::unique_ptr<SDL_Joystick, SdlJoystickCloser>;
using SdlRWopsPtr = std::unique_ptr<SDL_RWops, SdlRWopsCloser>;
using TtfFontPtr = std::unique_ptr<TTF_Font, TtfFontCloser>;
using MixChunkPtr = std::unique_ptr<Mix_Chunk, MixChunkFreer>;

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
