#pragma once
// TrueType text for the canvas, on SDL2_ttf. A face is found by its family name
// among the font files the game registered for itself (the stand-in for adding a
// font resource, private to this process), else through fontconfig's match for a
// sans face. Each (file, pixel size) is opened once and kept; rendered texts are
// kept as coverage masks so that a text drawn every frame is rasterised once.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct TextMask {
  int width = 0;   // advance width of the whole text
  int height = 0;  // the face's line height
  std::vector<std::uint8_t> coverage;  // width * height, 0 = none, 255 = full
};

class TextFace {
 public:
  explicit TextFace(void* ttfFont);
  ~TextFace();
  TextFace(const TextFace&) = delete;
  TextFace& operator=(const TextFace&) = delete;

  int LineHeight() const { return lineHeight_; }
  int Width(const std::string& cp1252);
  const TextMask& Render(const std::string& cp1252);
  std::string FamilyName() const;
  bool HasGlyph(char32_t codePoint) const;

 private:
  void* font_;  // TTF_Font
  int lineHeight_ = 0;
  std::unordered_map<std::string, TextMask> cache_;
};

// Converts Windows-1252 bytes to UTF-8; the five undefined bytes become U+FFFD.
std::string Cp1252ToUtf8(const std::string& text);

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
