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

// True when an OpenGL renderer string (GL_RENDERER) or a Direct3D or Vulkan
// device's name names a renderer that draws on the processor: Mesa's llvmpipe
// (and lavapipe, which names itself after it), softpipe or swrast, Windows'
// own OpenGL ("GDI Generic") and basic render driver, Google's SwiftShader.
bool DrawnByProcessor(const std::string& glRenderer);

// What is known of the device behind the renderer SDL made for a window.
struct RendererFacts {
  // The name of the OpenGL renderer that draws it (GL_RENDERER), where there
  // is one: SDL's OpenGL renderer's own, or under Wine that of the OpenGL onto
  // which Wine translates Direct3D. Empty where unknown.
  std::string openGLName;
  // The Direct3D adapter's description and PCI vendor, where SDL drew through
  // Direct3D. Wine makes both up from a card list, whatever draws.
  std::string adapterName;
  unsigned adapterVendor = 0;
  bool underWine = false;
};

// Microsoft's PCI vendor number: its adapters (the basic render driver, WARP,
// Hyper-V's video, the remote desktop's) are all drawn by the processor.
inline constexpr unsigned kMicrosoftVendor = 0x1414;

// True when the renderer's pictures are drawn by the processor, so that SDL's
// software renderer straight onto the window costs far less.
bool DrawnByProcessor(const RendererFacts& facts);

// The message for a renderer asked for by name that SDL does not offer;
// `offered` lists the names it does.
std::string RendererNotOfferedMessage(const std::string& asked, const std::string& offered);

}  // namespace kelpen
