// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// The game's frames in the window: straight onto the window's surface where
// that can be, else through a texture that the renderer scales.
#include "platform/native/frame_presenter.h"

#include <cstdio>

#include "desktop/frame_placement.h"
#include "platform/native/video_driver_check.h"

namespace kelpen {

bool SdlFramePresenter::Open(SDL_Window* window, const std::string& asked) {
  window_ = window;
  ChooseRenderer(asked);
  SDL_RendererInfo info;
  onWindowSurface_ =
      renderer_ && SDL_GetRendererInfo(renderer_.get(), &info) == 0 && SDL_strcmp(info.name, "software") == 0;
  return renderer_ != nullptr;
}

// OpenGL drawn by the processor maps some 60 MB of compiler and scales each
// frame at great cost; SDL's software renderer straight onto the window does the
// same for a fraction of both.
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
      std::fprintf(stderr, "%s\n", RendererNotOfferedMessage(asked, offered).c_str());
    }
    SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
    if (renderer_) return;
  }
  const bool x11 = SDL_strcmp(SDL_GetCurrentVideoDriver(), "x11") == 0;
  // Without a graphics device there is nothing to ask: OpenGL could only be drawn by the processor.
  if (x11 && !GraphicsDevicePresent()) {
    CreateSoftwareRenderer();
    if (renderer_) return;
  }
  renderer_.reset(SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED));
  if (renderer_ && x11 && DrawnByProcessor(OpenGLRendererName())) {
    renderer_.reset();
    CreateSoftwareRenderer();
  }
  if (!renderer_) CreateSoftwareRenderer();
}

void SdlFramePresenter::CreateSoftwareRenderer() {
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");  // SDL's own window surface, not a texture
  renderer_.reset(SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE));
}

std::string SdlFramePresenter::OpenGLRendererName() const {
  SDL_RendererInfo info;
  if (!renderer_ || SDL_GetRendererInfo(renderer_.get(), &info) != 0 || SDL_strncmp(info.name, "opengl", 6) != 0 ||
      SDL_GL_GetCurrentContext() == nullptr)
    return "";
  constexpr unsigned kGlRenderer = 0x1F01;
  using GetString = const unsigned char* (*)(unsigned);
  const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
  return name ? reinterpret_cast<const char*>(name) : "";
}

void SdlFramePresenter::ShowWindowColour() {
  if (!renderer_) return;
  SDL_SetRenderDrawColor(renderer_.get(), 0xF0, 0xF0, 0xF0, 0xFF);
  SDL_RenderClear(renderer_.get());
  SDL_RenderPresent(renderer_.get());
}

void SdlFramePresenter::Present(const PixelImage& frame, const std::vector<TRect>& changed, FrameScale scale) {
  if (!renderer_ || frame.Empty()) return;
  frame_ = &frame;
  const TRect all{0, 0, frame.width, frame.height};
  if (SDL_Surface* surface = WindowSurfaceAtOneToOne(scale)) {
    texture_.reset();  // it would be out of date by the next scaled frame
    if (mustRedraw_) return Redraw(scale);
    if (!changed.empty()) CopyToWindow(surface, changed);
    return;
  }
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
  if (SDL_Surface* surface = WindowSurfaceAtOneToOne(scale)) {
    texture_.reset();  // none needed while the frame goes straight onto the window
    CopyToWindow(surface, {TRect{0, 0, frame_->width, frame_->height}});
    presented_ = true;
    return;
  }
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

SDL_Surface* SdlFramePresenter::WindowSurfaceAtOneToOne(FrameScale scale) const {
  if (!onWindowSurface_ || frame_ == nullptr) return nullptr;
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (surface == nullptr || surface->w != frame_->width || surface->h != frame_->height) return nullptr;
  const FramePlace place = PlaceFrame(scale, frame_->width, frame_->height, surface->w, surface->h);
  const bool oneToOne = place.x == 0 && place.y == 0 && place.width == surface->w && place.height == surface->h;
  return oneToOne ? surface : nullptr;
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
