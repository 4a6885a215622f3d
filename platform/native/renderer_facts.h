// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
#pragma once
// What each system can tell of the device that draws for a renderer, for the
// choice of video_driver_check.h: X11's OpenGL on Linux
// (renderer_facts_posix.cpp), Direct3D's adapter and Wine's OpenGL on Windows
// (renderer_facts_windows.cpp). The build takes one of the two.
#include <string>

#include "platform/native/video_driver_check.h"

struct SDL_Renderer;
struct SDL_Window;

namespace kelpen {

// True when, before any renderer is made for `window`, the processor is known
// to be the only thing that could draw it: Linux on X11 without a graphics
// device; Windows whose Direct3D adapter for the window's display is drawn by
// the processor; Wine whose OpenGL is.
bool ProcessorDrawsForCertain(SDL_Window* window);

// What is known of the device behind `renderer`, once made (SDL may have
// fallen back from Direct3D 9 to Direct3D 11 or OpenGL).
RendererFacts FactsOfRenderer(SDL_Renderer* renderer);

// GL_RENDERER of the current OpenGL context; empty without one.
std::string CurrentOpenGLName();

}  // namespace kelpen
