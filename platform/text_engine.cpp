// TrueType text on SDL2_ttf, with fontconfig for the system's substitute face.
#include "platform/text_engine.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <map>
#include <memory>
#include <utility>

namespace {

// Finds a font face by family name and pixel height, with all functions sharing this one registry.
// AddFontFile records a file's family, FindTextFace picks a matching file or the system's
// substitute, and OpenFace opens each pair of file and height once. The registry owns the faces,
// so a returned pointer holds only until RemoveFontFile or ReleaseAllTextFaces drops its face.
// Both raise the generation, as AddFontFile does, so that a change can be noticed.
struct Registry {
  std::map<std::string, std::string> familyOfFile;  // registered file -> family name
  std::map<std::pair<std::string, int>, std::unique_ptr<TextFace>> open;  // (file, px) -> face
  bool substituteLooked = false;
  std::string substituteFile;
  unsigned generation = 1;
};

Registry& registry() {
  static Registry r;
  return r;
}

bool EnsureTtf() { return TTF_WasInit() > 0 || TTF_Init() == 0; }

bool SameName(const std::string& a, const std::string& b) {
  // The sizes are compared first because std::equal reads as many characters of `b` as `a` has.
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return SDL_tolower(x) == SDL_tolower(y); });
}

std::string SubstituteFile() {
  Registry& r = registry();
  if (r.substituteLooked) return r.substituteFile;
  // Set before the search, so a failed one is not repeated; the empty name it leaves makes
  // OpenFace return null.
  r.substituteLooked = true;
  if (!FcInit()) return {};
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif"));
  if (!pattern) return {};
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  if (match) {
    FcChar8* file = nullptr;
    // The string belongs to `match` and must be copied before the pattern is destroyed.
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file)
      r.substituteFile = reinterpret_cast<const char*>(file);
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pattern);
  return r.substituteFile;
}

TextFace* OpenFace(const std::string& file, int pixelHeight) {
  if (file.empty() || pixelHeight <= 0 || !EnsureTtf()) return nullptr;
  auto& open = registry().open;
  const auto key = std::make_pair(file, pixelHeight);
  auto it = open.find(key);
  if (it != open.end()) return it->second.get();
  TTF_Font* font = TTF_OpenFont(file.c_str(), pixelHeight);
  if (!font) return nullptr;
  auto face = std::make_unique<TextFace>(font);
  // Taken before the move empties `face`; the object itself stays where it is.
  TextFace* raw = face.get();
  open.emplace(key, std::move(face));
  return raw;
}

std::string FamilyOfFile(const std::string& path) {
  if (!EnsureTtf()) return {};
  TTF_Font* font = TTF_OpenFont(path.c_str(), 12);
  if (!font) return {};
  const char* family = TTF_FontFaceFamilyName(font);
  // Copied before the font that holds the name is closed.
  std::string name = family ? family : "";
  TTF_CloseFont(font);
  return name;
}

}  // namespace

TextFace* FindTextFace(const std::string& familyName, int pixelHeight) {
  // The map is sorted by path, so of two files with one family the first path wins. If that file
  // fails to open the result is null, not the substitute.
  for (const auto& [file, family] : registry().familyOfFile)
    if (SameName(family, familyName)) return OpenFace(file, pixelHeight);
  return OpenFace(SubstituteFile(), pixelHeight);
}

bool AddFontFile(const std::string& path) {
  const std::string family = FamilyOfFile(path);
  if (family.empty()) return false;
  registry().familyOfFile[path] = family;
  ++registry().generation;
  return true;
}

bool RemoveFontFile(const std::string& path) {
  Registry& r = registry();
  if (r.familyOfFile.erase(path) == 0) return false;
  // Drops the file's faces at every height; erase returns the next valid iterator.
  for (auto it = r.open.begin(); it != r.open.end();) it = it->first.first == path ? r.open.erase(it) : std::next(it);
  ++r.generation;
  return true;
}

unsigned FontRegistryGeneration() { return registry().generation; }

void ReleaseAllTextFaces() {
  // The registered files stay, so the next FindTextFace can open them again.
  registry().open.clear();
  ++registry().generation;
}
