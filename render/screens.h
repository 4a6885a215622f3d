// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
#pragma once
// The screens, each drawn into the back buffer. What a drawing sets on the back
// buffer's canvas (font size and colour, brush, pen) stays set for whatever is
// drawn next.
#include "render/scene.h"

namespace kelpen {

// The current screen and the open dialog (PaintBox1Paint without the
// presentation); false when there is no back buffer to draw into.
bool DrawFrame(const Scene& s);

void DrawSplash(const Scene& s);
void DrawLanguage(const Scene& s);
void DrawMenu(const Scene& s);
void DrawCredits(const Scene& s);
void DrawRules(const Scene& s);
void DrawResult(const Scene& s);
void DrawDialog(const Scene& s);
void DrawPlayScreen(const Scene& s);

}  // namespace kelpen
