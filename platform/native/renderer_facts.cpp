// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
#include "platform/native/renderer_facts.h"

#include <SDL.h>

namespace kelpen {

// Reads the renderer string of the OpenGL context current on the calling thread, giving an empty
// string when the context, the entry point or the answer is missing.
std::string CurrentOpenGLName() {
  if (SDL_GL_GetCurrentContext() == nullptr) return "";
  constexpr unsigned kGlRenderer = 0x1F01;
  using GetString = const unsigned char* (*)(unsigned);
  const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
  return name ? reinterpret_cast<const char*>(name) : "";
}

}  // namespace kelpen
