// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// TrueType text on SDL2_ttf, with the system's substitute face (system_face.h).
#include "graphics/text_engine.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "formats/file_reading.h"
#include "graphics/font_handles.h"
#include "graphics/system_face.h"

namespace kelpen {

namespace {

using FontBytes = std::vector<std::uint8_t>;

struct Registry {
  std::map<std::string, std::string> familyOfFile;  // registered file -> family name
  // The contents of each registered file, read once: the faces opened from it
  // read from here, and a name in the game folder that is a pipe or a device
  // is never opened by the font library.
  std::map<std::string, std::unique_ptr<const FontBytes>> bytesOfFile;
  std::map<std::pair<std::string, int>, std::unique_ptr<TextFace>> open;  // (file, px) -> face
  bool substituteLooked = false;
  std::string substituteFile;
  unsigned generation = 1;
};

Registry& TheRegistry() {
  static Registry r;
  return r;
}

bool EnsureTtf() { return TTF_WasInit() > 0 || TTF_Init() == 0; }

bool SameName(const std::string& a, const std::string& b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return SDL_tolower(x) == SDL_tolower(y); });
}

std::string SubstituteFile() {
  Registry& r = TheRegistry();
  if (r.substituteLooked) return r.substituteFile;
  r.substituteLooked = true;
  r.substituteFile = SubstituteFaceFile();
  return r.substituteFile;
}

// A registered file is opened from its bytes in memory, the system's substitute
// from its file. The font library takes the memory stream over, and closes it
// should it fail.
TtfFontPtr OpenTtf(const std::string& file, int pixelHeight) {
  const auto& bytes = TheRegistry().bytesOfFile;
  const auto it = bytes.find(file);
  if (it == bytes.end()) return TtfFontPtr(TTF_OpenFont(file.c_str(), pixelHeight));
  const FontBytes& data = *it->second;
  if (data.empty() || data.size() > static_cast<std::size_t>(SDL_MAX_SINT32)) return nullptr;
  SDL_RWops* rw = SDL_RWFromConstMem(data.data(), static_cast<int>(data.size()));
  return TtfFontPtr(rw != nullptr ? TTF_OpenFontRW(rw, 1, pixelHeight) : nullptr);
}

TextFace* OpenFace(const std::string& file, int pixelHeight) {
  if (file.empty() || pixelHeight <= 0 || !EnsureTtf()) return nullptr;
  auto& open = TheRegistry().open;
  const auto key = std::make_pair(file, pixelHeight);
  auto it = open.find(key);
  if (it != open.end()) return it->second.get();
  TtfFontPtr font = OpenTtf(file, pixelHeight);
  if (!font) return nullptr;
  auto face = std::make_unique<TextFace>(std::move(font));
  TextFace* raw = face.get();
  open.emplace(key, std::move(face));
  return raw;
}

std::string FamilyOfFile(const FontBytes& data) {
  if (!EnsureTtf() || data.empty() || data.size() > static_cast<std::size_t>(SDL_MAX_SINT32)) return {};
  SDL_RWops* rw = SDL_RWFromConstMem(data.data(), static_cast<int>(data.size()));
  const TtfFontPtr font(rw != nullptr ? TTF_OpenFontRW(rw, 1, 12) : nullptr);
  if (!font) return {};
  const char* family = TTF_FontFaceFamilyName(font.get());
  return family ? family : "";
}

}  // namespace

TextFace* FindTextFace(const std::string& familyName, int pixelHeight) {
  for (const auto& [file, family] : TheRegistry().familyOfFile)
    if (SameName(family, familyName)) return OpenFace(file, pixelHeight);
  return OpenFace(SubstituteFile(), pixelHeight);
}

bool AddFontFile(const std::string& path) {
  std::optional<FontBytes> data = ReadRegularFile(path);
  if (!data) return false;
  auto bytes = std::make_unique<const FontBytes>(std::move(*data));
  const std::string family = FamilyOfFile(*bytes);
  if (family.empty()) return false;
  Registry& r = TheRegistry();
  // Faces of an earlier registration of the same file read its old bytes.
  for (auto it = r.open.begin(); it != r.open.end();) it = it->first.first == path ? r.open.erase(it) : std::next(it);
  r.bytesOfFile[path] = std::move(bytes);
  r.familyOfFile[path] = family;
  ++r.generation;
  return true;
}

bool RemoveFontFile(const std::string& path) {
  Registry& r = TheRegistry();
  if (r.familyOfFile.erase(path) == 0) return false;
  for (auto it = r.open.begin(); it != r.open.end();) it = it->first.first == path ? r.open.erase(it) : std::next(it);
  r.bytesOfFile.erase(path);  // after the faces that read it
  ++r.generation;
  return true;
}

unsigned FontRegistryGeneration() { return TheRegistry().generation; }

void ReleaseAllTextFaces() {
  TheRegistry().open.clear();
  ++TheRegistry().generation;
}

}  // namespace kelpen
