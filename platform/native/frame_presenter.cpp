// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// The game's frames in the window: straight onto the window's surface where
// that can be, else through a texture that the renderer scales.
#include "platform/native/frame_presenter.h"

#include <cstdio>

#include "desktop/frame_placement.h"
#include "formats/console_output.h"
#include "platform/native/renderer_facts.h"
#include "platform/native/video_driver_check.h"

namespace kelpen {

namespace {

// The smoothing the game asked for (SDL_HINT_RENDER_SCALE_QUALITY), as SDL's
// software renderer reads it: "linear" and "best" smooth, anything else is sharp.
ScaleFilter FilterAsked() {
  const char* quality = SDL_GetHint(SDL_HINT_RENDER_SCALE_QUALITY);
  if (quality == nullptr) return ScaleFilter::Sharp;
  const bool smooth = SDL_strcasecmp(quality, "linear") == 0 || SDL_strcasecmp(quality, "best") == 0 ||
                      SDL_strcmp(quality, "1") == 0 || SDL_strcmp(quality, "2") == 0;
  return smooth ? ScaleFilter::Smooth : ScaleFilter::Sharp;
}

}  // namespace

bool SdlFramePresenter::Open(SDL_Window* window, const std::string& asked) {
  window_ = window;
  ChooseRenderer(asked);
  SDL_RendererInfo info;
  onWindowSurface_ =
      renderer_ && SDL_GetRendererInfo(renderer_.get(), &info) == 0 && SDL_strcmp(info.name, "software") == 0;
  return renderer_ != nullptr;
}

// OpenGL drawn by the processor maps some 60 MB of compiler and scales each
// frame at great cost, and Direct3D drawn by the processor (Windows' basic
// render driver, Wine's translation onto Mesa's llvmpipe) costs more still;
// SDL's software renderer straight onto the window does the same for a
// fraction of both.
void SdlFramePresenter::ChooseRenderer(const std::string& asked) {
  if (!asked.empty()) {
    std::string offered;
    bool known = false;
    for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
      SDL_RendererInfo info;
      if (SDL_GetRenderDriverInfo(i, &info) != 0) continue;
      offered += (offered.empty() ? "" : ", ") + std::string(info.name);
      known = known || SDL_strcasecmp(info.name, asked.c_str()) == 0;
    }
    if (known) {
      if (SDL_strcasecmp(asked.c_str(), "software") == 0) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
      SDL_SetHint(SDL_HINT_RENDER_DRIVER, asked.c_str());
      renderer_.reset(SDL_CreateRenderer(window_, -1, 0));
    } else {
      WriteOutput(RendererNotOfferedMessage(asked, offered) + "\n", OutputStream::Error);
    }
    SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
    if (renderer_) return;
  }
  // Where only the processor could draw, there is nothing to try.
  if (ProcessorDrawsForCertain(window_)) {
    CreateSoftwareRenderer();
    if (renderer_) return;
  }
  renderer_.reset(SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED));
  if (renderer_ && DrawnByProcessor(FactsOfRenderer(renderer_.get()))) {
    renderer_.reset();
    CreateSoftwareRenderer();
  }
  if (!renderer_) CreateSoftwareRenderer();
}

std::string SdlFramePresenter::RendererName() const {
  SDL_RendererInfo info;
  return renderer_ && SDL_GetRendererInfo(renderer_.get(), &info) == 0 ? info.name : "";
}

void SdlFramePresenter::CreateSoftwareRenderer() {
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");  // SDL's own window surface, not a texture
  renderer_.reset(SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE));
}

void SdlFramePresenter::ShowWindowColour() {
  if (!renderer_) return;
  SDL_SetRenderDrawColor(renderer_.get(), (kWindowColour >> 16) & 0xFF, (kWindowColour >> 8) & 0xFF,
                         kWindowColour & 0xFF, 0xFF);
  SDL_RenderClear(renderer_.get());
  SDL_RenderPresent(renderer_.get());
}

void SdlFramePresenter::Present(const PixelImage& frame, const std::vector<TRect>& changed, FrameScale scale) {
  if (!renderer_ || frame.Empty()) return;
  frame_ = &frame;
  const TRect all{0, 0, frame.width, frame.height};
  SurfaceLayout layout;
  if (SDL_Surface* surface = WindowSurfaceFor(scale, layout)) {
    texture_.reset();  // it would be out of date by the next frame through the renderer
    // Boxes alone serve only a surface drawn whole in this same layout.
    if (mustRedraw_ || surfaceLayout_ != layout) return Redraw(scale);
    if (!changed.empty()) DrawOnWindow(surface, layout, changed, false);
    return;
  }
  surfaceLayout_.reset();  // the renderer draws on the window from here on
  const bool fresh = !texture_ || texW_ != frame.width || texH_ != frame.height;
  if (!TextureOfFrame()) return;
  if (!fresh) {
    // Only the boxes that changed go up; a frame like the one on screen costs
    // nothing, unless the window was uncovered or resized meanwhile.
    if (changed.size() == 1 && changed[0] == all) {
      SDL_UpdateTexture(texture_.get(), nullptr, frame.pixels.data(), frame.width * 4);
    } else {
      for (const TRect& box : changed) {
        const TRect in = Intersection(box, all);
        if (in.Empty()) continue;
        const SDL_Rect r{in.Left, in.Top, in.Width(), in.Height()};
        SDL_UpdateTexture(texture_.get(), &r, frame.Row(in.Top) + in.Left, frame.width * 4);
      }
      if (changed.empty() && !mustRedraw_) return;
    }
  }
  Redraw(scale);
}

void SdlFramePresenter::Redraw(FrameScale scale) {
  mustRedraw_ = false;
  if (!renderer_ || frame_ == nullptr) return;
  SurfaceLayout layout;
  if (SDL_Surface* surface = WindowSurfaceFor(scale, layout)) {
    texture_.reset();  // none needed while the frame goes straight onto the window
    surfaceLayout_ = layout;
    DrawOnWindow(surface, layout, {TRect{0, 0, frame_->width, frame_->height}}, true);
    presented_ = true;
    return;
  }
  surfaceLayout_.reset();
  if (!TextureOfFrame()) return;
  int outW = 0, outH = 0;
  if (SDL_GetRendererOutputSize(renderer_.get(), &outW, &outH) != 0) return;
  const FramePlace place = PlaceFrame(scale, texW_, texH_, outW, outH);
  const SDL_Rect to{place.x, place.y, place.width, place.height};
  // Bars beside the frame need the black; a frame over the whole window does not.
  if (place.x > 0 || place.y > 0 || place.width < outW || place.height < outH) {
    SDL_SetRenderDrawColor(renderer_.get(), 0, 0, 0, 255);
    SDL_RenderClear(renderer_.get());
  }
  SDL_RenderCopy(renderer_.get(), texture_.get(), nullptr, &to);
  SDL_RenderPresent(renderer_.get());
  presented_ = true;
}

bool SdlFramePresenter::SurfaceLayout::OneToOne() const {
  const FramePlace place = PlaceFrame(scale, frameW, frameH, outW, outH);
  return outW == frameW && outH == frameH && place.x == 0 && place.y == 0 && place.width == outW &&
         place.height == outH;
}

SDL_Surface* SdlFramePresenter::WindowSurfaceFor(FrameScale scale, SurfaceLayout& layout) const {
  if (!onWindowSurface_ || frame_ == nullptr) return nullptr;
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (surface == nullptr || surface->w <= 0 || surface->h <= 0) return nullptr;
  layout = {frame_->width, frame_->height, surface->w, surface->h, scale, ScaleFilter::Sharp};
  if (layout.OneToOne()) return surface;  // SDL's blit converts to any pixel format
  // The scaler writes the frame's own 0x00RRGGBB pixels.
  if (surface->format == nullptr || surface->format->format != SDL_PIXELFORMAT_RGB888) return nullptr;
  layout.filter = FilterAsked();
  return surface;
}

void SdlFramePresenter::DrawOnWindow(SDL_Surface* window, const SurfaceLayout& layout, const std::vector<TRect>& boxes,
                                     bool whole) {
  if (layout.OneToOne()) return CopyToWindow(window, boxes);
  const FramePlace place = PlaceFrame(layout.scale, layout.frameW, layout.frameH, layout.outW, layout.outH);
  if (!scaler_.ConfiguredFor(layout.frameW, layout.frameH, place, layout.outW, layout.outH, layout.filter)) {
    scaler_.Configure(layout.frameW, layout.frameH, place, layout.outW, layout.outH, layout.filter);
    whole = true;
  }
  ScaleToWindow(window, boxes, whole);
}

void SdlFramePresenter::CopyToWindow(SDL_Surface* window, const std::vector<TRect>& boxes) {
  const PixelImage& frame = *frame_;
  // SDL only reads the frame through this surface; its pixels stay the game's.
  Pixel* pixels = const_cast<Pixel*>(frame.pixels.data());
  if (!frameSurface_ || frameSurface_->pixels != pixels || frameSurface_->w != frame.width ||
      frameSurface_->h != frame.height) {
    frameSurface_.reset(SDL_CreateRGBSurfaceWithFormatFrom(pixels, frame.width, frame.height, 32, frame.width * 4,
                                                           SDL_PIXELFORMAT_RGB888));
    if (!frameSurface_) return;
  }
  boxes_.clear();
  for (const TRect& box : boxes) {
    const TRect in = Intersection(box, {0, 0, frame.width, frame.height});
    if (in.Empty()) continue;
    SDL_Rect from{in.Left, in.Top, in.Width(), in.Height()};
    SDL_Rect to = from;
    SDL_BlitSurface(frameSurface_.get(), &from, window, &to);
    boxes_.push_back(from);
  }
  if (!boxes_.empty()) SDL_UpdateWindowSurfaceRects(window_, boxes_.data(), static_cast<int>(boxes_.size()));
}

void SdlFramePresenter::ScaleToWindow(SDL_Surface* window, const std::vector<TRect>& boxes, bool whole) {
  if (SDL_MUSTLOCK(window) && SDL_LockSurface(window) != 0) return;
  const PixelTarget target{static_cast<Pixel*>(window->pixels), window->w, window->h, window->pitch};
  boxes_.clear();
  if (whole) {
    // The bars are painted here only: every other frame leaves them as they are.
    scaler_.ScaleWhole(*frame_, target);
    boxes_.push_back({0, 0, window->w, window->h});
  } else {
    for (const TRect& box : boxes) {
      const TRect area = scaler_.OutputArea(box);
      if (area.Empty()) continue;
      scaler_.Scale(*frame_, area, target);
      boxes_.push_back({area.Left, area.Top, area.Width(), area.Height()});
    }
  }
  if (SDL_MUSTLOCK(window)) SDL_UnlockSurface(window);
  if (!boxes_.empty()) SDL_UpdateWindowSurfaceRects(window_, boxes_.data(), static_cast<int>(boxes_.size()));
}

bool SdlFramePresenter::TextureOfFrame() {
  if (texture_ && texW_ == frame_->width && texH_ == frame_->height) return true;
  texture_.reset();  // before the new one: two frames' textures never live at once
  // The pixels' own layout (0x00RRGGBB): uploads and copies convert nothing.
  texture_.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, frame_->width,
                                   frame_->height));
  if (!texture_) return false;
  texW_ = frame_->width;
  texH_ = frame_->height;
  SDL_UpdateTexture(texture_.get(), nullptr, frame_->pixels.data(), frame_->width * 4);
  return true;
}

}  // namespace kelpen
