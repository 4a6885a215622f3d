// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// The window's first background on Windows. SDL answers the first
// WM_ERASEBKGND of the run by filling the window black, and every later one by
// leaving the window as it is. The window's procedure is taken over for that
// one message alone: until the first frame it fills the window with the first
// colour, after it leaves the window as SDL would. Every other message goes on
// to SDL's own procedure.
#include <SDL_syswm.h>
#include <windows.h>

#include "platform/native/window_background.h"

namespace kelpen {

namespace {

// The program has one window.
WNDPROC sdlProcedure = nullptr;
COLORREF firstColour = 0;
bool firstFrameShown = false;

LRESULT CALLBACK FirstBackgroundProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_ERASEBKGND) return CallWindowProcW(sdlProcedure, hwnd, message, wParam, lParam);
  if (!firstFrameShown) {
    RECT client;
    GetClientRect(hwnd, &client);
    const HBRUSH brush = CreateSolidBrush(firstColour);
    FillRect(reinterpret_cast<HDC>(wParam), &client, brush);
    DeleteObject(brush);
  }
  return 1;  // erased: the program draws the rest
}

HWND WindowOf(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (window == nullptr || SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_WINDOWS)
    return nullptr;
  return info.info.win.window;
}

}  // namespace

void GiveFirstBackground(SDL_Window* window, std::uint32_t rgb) {
  const HWND hwnd = WindowOf(window);
  if (hwnd == nullptr || sdlProcedure != nullptr) return;
  firstColour = RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
  sdlProcedure = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&FirstBackgroundProcedure)));
}

void DropFirstBackground(SDL_Window* /*window*/) { firstFrameShown = true; }

}  // namespace kelpen
