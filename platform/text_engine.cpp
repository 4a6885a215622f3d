// TrueType text on SDL2_ttf, with fontconfig for the system's substitute face.
#include "platform/text_engine.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <utility>

namespace {

constexpr std::size_t kMaxCachedTexts = 256;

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
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return SDL_tolower(x) == SDL_tolower(y); });
}

std::string SubstituteFile() {
  Registry& r = registry();
  if (r.substituteLooked) return r.substituteFile;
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
  TextFace* raw = face.get();
  open.emplace(key, std::move(face));
  return raw;
}

std::string FamilyOfFile(const std::string& path) {
  if (!EnsureTtf()) return {};
  TTF_Font* font = TTF_OpenFont(path.c_str(), 12);
  if (!font) return {};
  const char* family = TTF_FontFaceFamilyName(font);
  std::string name = family ? family : "";
  TTF_CloseFont(font);
  return name;
}

}  // namespace

TextFace::TextFace(void* ttfFont) : font_(ttfFont) {
  lineHeight_ = TTF_FontHeight(static_cast<TTF_Font*>(font_));
}

TextFace::~TextFace() { TTF_CloseFont(static_cast<TTF_Font*>(font_)); }

std::string TextFace::FamilyName() const {
  const char* family = TTF_FontFaceFamilyName(static_cast<TTF_Font*>(font_));
  return family ? family : "";
}

bool TextFace::HasGlyph(char32_t codePoint) const {
  return TTF_GlyphIsProvided32(static_cast<TTF_Font*>(font_), static_cast<Uint32>(codePoint)) != 0;
}

int TextFace::Width(const std::string& cp1252) {
  auto it = cache_.find(cp1252);
  if (it != cache_.end()) return it->second.width;
  int w = 0, h = 0;
  if (TTF_SizeUTF8(static_cast<TTF_Font*>(font_), Cp1252ToUtf8(cp1252).c_str(), &w, &h) != 0) return 0;
  return w;
}

const TextMask& TextFace::Render(const std::string& cp1252) {
  auto it = cache_.find(cp1252);
  if (it != cache_.end()) return it->second;
  TextMask mask;
  mask.width = Width(cp1252);
  mask.height = lineHeight_;
  mask.coverage.assign(static_cast<std::size_t>(std::max(mask.width, 0)) * static_cast<std::size_t>(std::max(mask.height, 0)), 0);
  const std::string utf8 = Cp1252ToUtf8(cp1252);
  SDL_Surface* rendered =
      utf8.empty() ? nullptr : TTF_RenderUTF8_Blended(static_cast<TTF_Font*>(font_), utf8.c_str(), SDL_Color{255, 255, 255, 255});
  if (rendered) {
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
    if (argb && SDL_LockSurface(argb) == 0) {
      const int w = std::min(argb->w, mask.width), h = std::min(argb->h, mask.height);
      for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(argb->pixels) + y * argb->pitch);
        for (int x = 0; x < w; ++x)
          mask.coverage[static_cast<std::size_t>(y) * static_cast<std::size_t>(mask.width) + static_cast<std::size_t>(x)] =
              static_cast<std::uint8_t>(row[x] >> 24);
      }
      SDL_UnlockSurface(argb);
    }
    if (argb) SDL_FreeSurface(argb);
    SDL_FreeSurface(rendered);
  }
  // Texts that change every frame (scores) would grow the cache without end.
  if (cache_.size() >= kMaxCachedTexts) cache_.clear();
  return cache_.emplace(cp1252, std::move(mask)).first->second;
}

std::string Cp1252ToUtf8(const std::string& text) {
  // Code points of the bytes 0x80..0x9F; 0 marks the five undefined ones.
  static const char16_t kHigh[32] = {0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
                                     0x2039, 0x0152, 0, 0x017D, 0, 0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
                                     0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178};
  std::string out;
  out.reserve(text.size() + text.size() / 4);
  for (unsigned char c : text) {
    char32_t cp = c;
    if (c >= 0x80 && c < 0xA0) cp = kHigh[c - 0x80] ? kHigh[c - 0x80] : 0xFFFD;
    if (cp == 0) continue;  // a NUL byte would end the text for the font library
    if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else if (cp < 0x800) {
      out += static_cast<char>(0xC0 | (cp >> 6));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      out += static_cast<char>(0xE0 | (cp >> 12));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    }
  }
  return out;
}

TextFace* FindTextFace(const std::string& familyName, int pixelHeight) {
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
  for (auto it = r.open.begin(); it != r.open.end();) it = it->first.first == path ? r.open.erase(it) : std::next(it);
  ++r.generation;
  return true;
}

unsigned FontRegistryGeneration() { return registry().generation; }

void ReleaseAllTextFaces() {
  registry().open.clear();
  ++registry().generation;
}
