// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
#pragma once
// Puts the game's frames in the window through an SDL renderer, at the cost of
// what changed.
//
// Where SDL's software renderer draws on the window's own surface, no texture
// is kept at all: when the frame covers that surface pixel for pixel, the
// changed boxes are copied straight from the frame into it; when the frame is
// scaled, the game's own scaler (desktop/frame_scaler.h) scales only the part
// of the window each changed box reaches. Either way only those rectangles are
// sent to the display, and the black bars beside a scaled frame are painted
// only when the window is drawn whole. Everywhere else (OpenGL and the other
// renderers of a graphics device) the changed boxes go up into a texture of
// the frame, which the renderer scales into the window.
#include <SDL.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "desktop/frame_scaler.h"
#include "desktop/window_settings.h"
#include "formats/pixel_image.h"
#include "graphics/rect.h"
#include "platform/sdl/sdl_handles.h"

namespace kelpen {

// The window's own colour (0xRRGGBB), which it shows until the game's first frame.
inline constexpr std::uint32_t kWindowColour = 0xF0F0F0;

class SdlFramePresenter {
 public:
  SdlFramePresenter() = default;
  SdlFramePresenter(const SdlFramePresenter&) = delete;
  SdlFramePresenter& operator=(const SdlFramePresenter&) = delete;

  // Creates the renderer for `window`: the one named `asked` (--renderer, else
  // SDL_RENDER_DRIVER) if SDL offers it; else whatever SDL takes first (OpenGL
  // on Linux, Direct3D on Windows), except where the processor would draw it
  // (renderer_facts.h): then SDL's software renderer. False when SDL can make
  // no renderer at all.
  bool Open(SDL_Window* window, const std::string& asked);

  // The window's own colour, kWindowColour, until the first frame.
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
  // SDL's name of the renderer ("software", "opengl", "direct3d", ...); empty before Open.
  std::string RendererName() const;
  // A frame has reached the screen.
  bool Presented() const { return presented_; }
  // The last frame was scaled by the processor onto the window's surface.
  bool ScalesOnTheProcessor() const { return surfaceLayout_ && !surfaceLayout_->OneToOne(); }

 private:
  void ChooseRenderer(const std::string& asked);
  void CreateSoftwareRenderer();
  // How the frame lies on the window's surface: the sizes, the way of scaling
  // and the filter of the smoothing the game asked for.
  struct SurfaceLayout {
    int frameW = 0, frameH = 0, outW = 0, outH = 0;
    FrameScale scale = FrameScale::Stretch;
    ScaleFilter filter = ScaleFilter::Sharp;
    bool OneToOne() const;
    friend bool operator==(const SurfaceLayout&, const SurfaceLayout&) = default;
  };
  // The window's surface when the renderer draws on it and the frame can go
  // straight onto it (at 1:1, or scaled by our own scaler onto 32-bit pixels
  // of the frame's layout), with the layout it would have there; else null.
  SDL_Surface* WindowSurfaceFor(FrameScale scale, SurfaceLayout& layout) const;
  // Puts the boxes of the frame onto the window's surface, copied or scaled as
  // `layout` says, and sends on what they changed there; `whole`: the window is
  // drawn whole, the bars beside a scaled frame too.
  void DrawOnWindow(SDL_Surface* window, const SurfaceLayout& layout, const std::vector<TRect>& boxes, bool whole);
  // Copies the boxes of the frame into the window's surface at 1:1.
  void CopyToWindow(SDL_Surface* window, const std::vector<TRect>& boxes);
  // Scales the part of the window each box reaches; `whole`: all of the window, bars too.
  void ScaleToWindow(SDL_Surface* window, const std::vector<TRect>& boxes, bool whole);
  // The texture, made (and filled whole) when there is none of the frame's size.
  bool TextureOfFrame();

  SDL_Window* window_ = nullptr;
  SdlRendererPtr renderer_;
  SdlTexturePtr texture_;  // declared after the renderer: it goes first
  int texW_ = 0, texH_ = 0;
  const PixelImage* frame_ = nullptr;  // the frame last presented
  SdlSurfacePtr frameSurface_;         // the frame's pixels as SDL sees them (not a copy)
  std::vector<SDL_Rect> boxes_;        // the rectangles of the window being sent on
  FrameScaler scaler_;                 // the frame onto the window's surface, when scaled there
  // How the window's surface was last drawn whole; empty when it was not (the
  // renderer drew there, or nothing yet): the boxes alone cannot bring it up to date.
  std::optional<SurfaceLayout> surfaceLayout_;
  bool onWindowSurface_ = false;  // SDL's software renderer: it draws on the window's own surface
  bool mustRedraw_ = true;
  bool presented_ = false;
};

}  // namespace kelpen
