// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
#pragma once
// TrueType text for the canvas, on SDL2_ttf. A face is found by its family name
// among the font files the game registered for itself (the stand-in for adding a
// font resource, private to this process), else it is the substitute face of
// system_face.h, else the program's own copy of the game's typeface
// (built_in_face.h), which says so once a run on standard error. Each (file,
// pixel size) is opened once and kept with its glyphs.
#include <string>

#include "graphics/text_face.h"

namespace kelpen {

// The face for a family name at a pixel height; null only where the font
// library itself fails, or for a height below 1.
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

// For the tests: while one lives, the substitute face is the file named (empty:
// the system offers none) in place of the system's, and the built-in copy has
// not been announced yet, as at the start of a run on such a system. The faces
// open so far are closed as it starts and as it ends. The system's lookup is
// made once a run, and on Linux it cannot be made to fail from inside the
// process once fontconfig has started: this works the same on every system.
class ScopedSubstituteFace {
 public:
  explicit ScopedSubstituteFace(std::string file);
  ~ScopedSubstituteFace();
  ScopedSubstituteFace(const ScopedSubstituteFace&) = delete;
  ScopedSubstituteFace& operator=(const ScopedSubstituteFace&) = delete;

 private:
  bool looked_ = false;
  std::string file_;
  bool said_ = false;
};

}  // namespace kelpen
