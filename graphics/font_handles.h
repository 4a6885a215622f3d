// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
#pragma once
// Owners for the handles the text engine takes from SDL2_ttf: an open face and
// a glyph drawn into a surface. Whatever way a function leaves, each is freed
// once, by its own function.
//
// The handle types are only named here, so that the text engine's headers can
// hold owners without SDL's headers. The names repeat SDL's own declarations;
// should one ever differ, the files that include both no longer compile.
#include <memory>

struct SDL_Surface;
struct _TTF_Font;
typedef struct _TTF_Font TTF_Font;

namespace kelpen {

struct TtfFontCloser {
  void operator()(TTF_Font* font) const noexcept;
};
// SDL_FreeSurface, for the glyphs SDL2_ttf draws.
struct GlyphSurfaceFreer {
  void operator()(SDL_Surface* surface) const noexcept;
};

using TtfFontPtr = std::unique_ptr<TTF_Font, TtfFontCloser>;
using GlyphSurfacePtr = std::unique_ptr<SDL_Surface, GlyphSurfaceFreer>;

}  // namespace kelpen
