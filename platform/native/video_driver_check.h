// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
#pragma once
// SDL falls back to video drivers that show nothing (offscreen, dummy) when no
// X11 or Wayland display answers. A game started from a text console or an ssh
// session without forwarding would then load everything and run unseen until
// killed, so those drivers are taken only when asked for by name.
#include <string>

namespace kelpen {

// True when `driver` (the name SDL chose) shows no window and `requested` (the
// value of SDL_VIDEODRIVER, a comma-separated list, or null) does not name it.
bool InvisibleDriverNotRequested(const std::string& driver, const char* requested);

// The message printed before the game ends for want of a display. `display` and
// `wayland` are the values of DISPLAY and WAYLAND_DISPLAY, or null.
std::string NoDisplayMessage(const char* display, const char* wayland);

// True when the machine has a graphics device node (DRM under dev/dri, or the
// NVIDIA driver's nodes) in `devDir`. Without one, OpenGL can only be drawn by
// the processor.
bool GraphicsDevicePresent(const std::string& devDir = "/dev");

// True when an OpenGL renderer string (GL_RENDERER) names one of Mesa's
// renderers that draw on the processor: llvmpipe, softpipe or swrast.
bool DrawnByProcessor(const std::string& glRenderer);

// The message for a renderer asked for by name that SDL does not offer;
// `offered` lists the names it does.
std::string RendererNotOfferedMessage(const std::string& asked, const std::string& offered);

}  // namespace kelpen
