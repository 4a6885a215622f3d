// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// The deleters of font_handles.h.
#include "graphics/font_handles.h"

#include <SDL.h>
#include <SDL_ttf.h>

namespace kelpen {

void TtfFontCloser::operator()(TTF_Font* font) const noexcept { TTF_CloseFont(font); }
void GlyphSurfaceFreer::operator()(SDL_Surface* surface) const noexcept { SDL_FreeSurface(surface); }

}  // namespace kelpen
