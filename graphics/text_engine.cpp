// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// TrueType text on SDL2_ttf, with the system's substitute face (system_face.h)
// and the program's own copy of the game's typeface (built_in_face.h).
#include "graphics/text_engine.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "formats/console_output.h"
#include "formats/file_reading.h"
#include "graphics/built_in_face.h"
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
  // (file, px) -> face; null for a face that would not open, so that a missing
  // file is not looked for again at every change of size.
  std::map<std::pair<std::string, int>, std::unique_ptr<TextFace>> open;
  bool substituteLooked = false;
  std::string substituteFile;
  bool builtInSaid = false;  // the line that the built-in copy draws the texts, once a run
  unsigned generation = 1;
};

using namespace std::string_view_literals;

// The built-in copy's name among the open faces: no file's name holds a NUL.
constexpr std::string_view kBuiltInName = "\0built-in AnuDaw"sv;

constexpr std::string_view kBuiltInNotice =
    "TIRVAN Kelpen: no typeface could be opened (AnuDaw.ttf in the game folder, or a face of the system); "
    "the texts are drawn in the program's own copy of AnuDaw\n";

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

// The bytes in memory of a registered file or of the built-in copy; nothing
// for a file that is opened where it lies.
std::optional<std::span<const std::uint8_t>> BytesInMemory(const std::string& file) {
  if (file == kBuiltInName) return BuiltInFaceBytes();
  const auto& bytes = TheRegistry().bytesOfFile;
  const auto it = bytes.find(file);
  if (it == bytes.end()) return std::nullopt;
  return *it->second;
}

// A registered file and the built-in copy are opened from their bytes in
// memory, the system's substitute from its file. The font library takes the
// memory stream over, and closes it should it fail.
TtfFontPtr OpenTtf(const std::string& file, int pixelHeight) {
  const auto data = BytesInMemory(file);
  if (!data) return TtfFontPtr(TTF_OpenFont(file.c_str(), pixelHeight));
  if (data->empty() || data->size() > static_cast<std::size_t>(SDL_MAX_SINT32)) return nullptr;
  SDL_RWops* rw = SDL_RWFromConstMem(data->data(), static_cast<int>(data->size()));
  return TtfFontPtr(rw != nullptr ? TTF_OpenFontRW(rw, 1, pixelHeight) : nullptr);
}

TextFace* OpenFace(const std::string& file, int pixelHeight) {
  if (file.empty() || pixelHeight <= 0 || !EnsureTtf()) return nullptr;
  auto& open = TheRegistry().open;
  const auto key = std::make_pair(file, pixelHeight);
  auto it = open.find(key);
  if (it != open.end()) return it->second.get();
  TtfFontPtr font = OpenTtf(file, pixelHeight);
  auto face = font ? std::make_unique<TextFace>(std::move(font)) : nullptr;
  TextFace* raw = face.get();
  open.emplace(key, std::move(face));
  return raw;
}

// The last resort, which opens wherever the font library works; the first time
// it draws, a line tells the player why the texts look as they do.
TextFace* BuiltInFace(int pixelHeight) {
  TextFace* face = OpenFace(std::string(kBuiltInName), pixelHeight);
  Registry& r = TheRegistry();
  if (face && !r.builtInSaid) {
    r.builtInSaid = true;
    WriteOutput(kBuiltInNotice, OutputStream::Error);
  }
  return face;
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
    if (SameName(family, familyName))
      if (TextFace* face = OpenFace(file, pixelHeight)) return face;
  if (TextFace* face = OpenFace(SubstituteFile(), pixelHeight)) return face;
  return BuiltInFace(pixelHeight);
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

ScopedSubstituteFace::ScopedSubstituteFace(std::string file) {
  Registry& r = TheRegistry();
  looked_ = r.substituteLooked;
  file_ = std::move(r.substituteFile);
  said_ = r.builtInSaid;
  r.substituteLooked = true;
  r.substituteFile = std::move(file);
  r.builtInSaid = false;
  ReleaseAllTextFaces();
}

ScopedSubstituteFace::~ScopedSubstituteFace() {
  Registry& r = TheRegistry();
  r.substituteLooked = looked_;
  r.substituteFile = std::move(file_);
  r.builtInSaid = said_;
  ReleaseAllTextFaces();
}

}  // namespace kelpen
