// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// On Linux the renderer SDL prefers is OpenGL, whose renderer string names
// Mesa's processor-drawn renderers; on X11 without a graphics device node there
// is no other.
#include "platform/native/renderer_facts.h"

#include <SDL.h>

namespace kelpen {

namespace {

bool OnX11() { return SDL_strcmp(SDL_GetCurrentVideoDriver(), "x11") == 0; }

}  // namespace

bool ProcessorDrawsForCertain(SDL_Window* /*window*/) { return OnX11() && !GraphicsDevicePresent(); }

RendererFacts FactsOfRenderer(SDL_Renderer* renderer) {
  RendererFacts facts;
  SDL_RendererInfo info;
  if (OnX11() && SDL_GetRendererInfo(renderer, &info) == 0 && SDL_strncmp(info.name, "opengl", 6) == 0)
    facts.openGLName = CurrentOpenGLName();
  return facts;
}

}  // namespace kelpen
