// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// The window's first background on X11: the window's own background pixel,
// which the X server paints as it maps the window. Xlib's two calls are looked
// up in the library SDL has already loaded, so the program links no more than
// SDL; under Wayland (which shows a window only with its first picture) and
// where they are not found, nothing is done.
#include <SDL_syswm.h>

#include "platform/native/window_background.h"

namespace kelpen {

#if defined(SDL_VIDEO_DRIVER_X11)

namespace {

using SetBackground = int (*)(Display*, Window, unsigned long);
using SetBackgroundPixmap = int (*)(Display*, Window, Pixmap);

struct Xlib {
  void* library = nullptr;
  SetBackground setBackground = nullptr;
  SetBackgroundPixmap setBackgroundPixmap = nullptr;
};

// Xlib for the window, when it is an X11 window; the library stays loaded for
// the run, as SDL keeps it too.
bool XlibOf(SDL_Window* window, Display*& display, Window& xwindow, Xlib& xlib) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (window == nullptr || SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11)
    return false;
  static Xlib loaded = [] {
    Xlib x;
    x.library = SDL_LoadObject("libX11.so.6");
    if (x.library == nullptr) return x;
    x.setBackground = reinterpret_cast<SetBackground>(SDL_LoadFunction(x.library, "XSetWindowBackground"));
    x.setBackgroundPixmap =
        reinterpret_cast<SetBackgroundPixmap>(SDL_LoadFunction(x.library, "XSetWindowBackgroundPixmap"));
    return x;
  }();
  if (loaded.setBackground == nullptr || loaded.setBackgroundPixmap == nullptr) return false;
  display = info.info.x11.display;
  xwindow = info.info.x11.window;
  xlib = loaded;
  return true;
}

}  // namespace

void GiveFirstBackground(SDL_Window* window, std::uint32_t rgb) {
  Display* display = nullptr;
  Window xwindow = 0;
  Xlib xlib;
  if (!XlibOf(window, display, xwindow, xlib)) return;
  // The pixel in the window's own format (its visual): 8 bits a channel on
  // every current desktop, 5-6-5 on some old ones.
  SDL_PixelFormat* format = SDL_AllocFormat(SDL_GetWindowPixelFormat(window));
  if (format == nullptr) return;
  const Uint32 pixel = SDL_MapRGB(format, (rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
  SDL_FreeFormat(format);
  xlib.setBackground(display, xwindow, pixel);
}

void DropFirstBackground(SDL_Window* window) {
  Display* display = nullptr;
  Window xwindow = 0;
  Xlib xlib;
  if (XlibOf(window, display, xwindow, xlib)) xlib.setBackgroundPixmap(display, xwindow, None);
}

#else

void GiveFirstBackground(SDL_Window*, std::uint32_t) {}
void DropFirstBackground(SDL_Window*) {}

#endif

}  // namespace kelpen
