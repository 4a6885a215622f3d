// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
#pragma once
// TrueType text for the canvas, on SDL2_ttf. A face is found by its family name
// among the font files the game registered for itself (the stand-in for adding a
// font resource, private to this process), else the substitute face of
// system_face.h. Each (file, pixel size) is opened once and kept with its glyphs.
#include <string>

#include "graphics/text_face.h"

namespace kelpen {

// The face for a family name at a pixel height; null when neither the registered
// files nor the system offer any face.
TextFace* FindTextFace(const std::string& familyName, int pixelHeight);

// Registers a font file for this process. Returns false when the file cannot be
// read as a font. The face becomes known under its own family name.
bool AddFontFile(const std::string& path);
bool RemoveFontFile(const std::string& path);
// Changes whenever the set of registered fonts changes, so canvases look again.
unsigned FontRegistryGeneration();
// Closes every open face (program end, or a test that wants a fresh start).
void ReleaseAllTextFaces();

// The faces the canvases open, closed when this goes: a desktop holds one
// declared before its own start of SDL, so the faces close first.
class OpenTextFaces {
 public:
  OpenTextFaces() = default;
  OpenTextFaces(const OpenTextFaces&) = delete;
  OpenTextFaces& operator=(const OpenTextFaces&) = delete;
  ~OpenTextFaces() { ReleaseAllTextFaces(); }
};

}  // namespace kelpen
