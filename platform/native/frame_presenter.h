// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
#pragma once
// Puts the game's frames in the window through an SDL renderer, at the cost of
// what changed.
//
// Where SDL's software renderer draws on the window's own surface and the frame
// covers that surface pixel for pixel, the changed boxes are copied straight
// from the frame into the window's surface and only they are sent to the
// display: no texture at all. Everywhere else the changed boxes go up into a
// texture of the frame, which the renderer scales into the window.
#include <SDL.h>

#include <string>
#include <vector>

#include "desktop/window_settings.h"
#include "formats/pixel_image.h"
#include "graphics/rect.h"
#include "platform/sdl/sdl_handles.h"

namespace kelpen {

class SdlFramePresenter {
 public:
  SdlFramePresenter() = default;
  SdlFramePresenter(const SdlFramePresenter&) = delete;
  SdlFramePresenter& operator=(const SdlFramePresenter&) = delete;

  // Creates the renderer for `window`: the one named `asked` (--renderer, else
  // SDL_RENDER_DRIVER) if SDL offers it; else OpenGL or whatever SDL takes
  // first, except where the processor would draw OpenGL (Mesa's llvmpipe and
  // kin). False when SDL can make no renderer at all.
  bool Open(SDL_Window* window, const std::string& asked);

  // The window's own colour (#F0F0F0), until the first frame.
  void ShowWindowColour();
  // Puts `frame` on screen, placed as `scale` says. `changed` holds the boxes in
  // which it differs from the frame presented before (all of it, the first
  // time). The frame must stay unchanged, where it is, until the next call:
  // Redraw shows it again.
  void Present(const PixelImage& frame, const std::vector<TRect>& changed, FrameScale scale);
  // The last frame again, whole: the window was uncovered or resized.
  void Redraw(FrameScale scale);

  void Invalidate() { mustRedraw_ = true; }
  bool MustRedraw() const { return mustRedraw_; }
  // A frame has reached the screen.
  bool Presented() const { return presented_; }

 private:
  void ChooseRenderer(const std::string& asked);
  void CreateSoftwareRenderer();
  std::string OpenGLRendererName() const;
  // The window's surface when the frame covers it pixel for pixel and the
  // renderer draws on it; else null.
  SDL_Surface* WindowSurfaceAtOneToOne(FrameScale scale) const;
  // Copies the boxes of the frame into the window's surface and sends them on.
  void CopyToWindow(SDL_Surface* window, const std::vector<TRect>& boxes);
  // The texture, made (and filled whole) when there is none of the frame's size.
  bool TextureOfFrame();

  SDL_Window* window_ = nullptr;
  SdlRendererPtr renderer_;
  SdlTexturePtr texture_;  // declared after the renderer: it goes first
  int texW_ = 0, texH_ = 0;
  const PixelImage* frame_ = nullptr;  // the frame last presented
  SdlSurfacePtr frameSurface_;         // the frame's pixels as SDL sees them (not a copy)
  std::vector<SDL_Rect> boxes_;        // the boxes of the frame being presented
  bool onWindowSurface_ = false;       // SDL's software renderer: it draws on the window's own surface
  bool mustRedraw_ = true;
  bool presented_ = false;
};

}  // namespace kelpen
