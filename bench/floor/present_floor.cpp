// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// The floor the game's own cost is measured against: a program that does
// nothing but show a 1024 x 768 picture every 60 ms, the game's frame rate, in
// a borderless window over the whole display, as the game's window is. The
// picture is uploaded once; each frame copies it to the window, stretched over
// the whole display and smoothed as the game smooths, and presents it.
//   present_floor [software|opengl|...]   SDL's renderer; SDL's own choice without
// Runs until it is killed or its window is closed.
#include <SDL.h>

#include <cstdio>
#include <vector>

int main(int argc, char** argv) {
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");  // as the game asks
  if (argc > 1) {
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, argv[1]);
    // The game's software renderer draws onto SDL's own window surface.
    if (SDL_strcmp(argv[1], "software") == 0) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  }
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER) != 0) {
    std::fprintf(stderr, "present_floor: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Rect bounds{0, 0, 1024, 768};
  SDL_GetDisplayBounds(0, &bounds);
  SDL_Window* window = SDL_CreateWindow("floor", bounds.x, bounds.y, bounds.w, bounds.h,
                                        SDL_WINDOW_BORDERLESS | SDL_WINDOW_FULLSCREEN_DESKTOP);
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
  SDL_Texture* texture =
      renderer ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, 1024, 768) : nullptr;
  if (!texture) {
    std::fprintf(stderr, "present_floor: %s\n", SDL_GetError());
    return 1;
  }
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) == 0) std::fprintf(stderr, "present_floor: renderer %s\n", info.name);
  const std::vector<Uint32> pixels(std::size_t{1024} * 768, 0x3060A0);
  SDL_UpdateTexture(texture, nullptr, pixels.data(), 1024 * 4);
  Uint64 due = SDL_GetTicks64();
  for (;;) {
    SDL_Event ev;
    while (SDL_PollEvent(&ev))
      if (ev.type == SDL_QUIT) return 0;
    SDL_RenderCopy(renderer, texture, nullptr, nullptr);
    SDL_RenderPresent(renderer);
    due += 60;
    const Uint64 now = SDL_GetTicks64();
    if (due > now) SDL_Delay(static_cast<Uint32>(due - now));
  }
}
