// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
#pragma once
// Bitmaps, JPEG pictures and the drawing surface (canvas) the game draws with.
// The rules the screens rely on:
//  - Setting Brush.Color while the brush is clear makes it solid; setting the
//    style to bsClear makes its colour white.
//  - Text with a solid brush gets an opaque cell (advance width x line height).
//    A text is as wide as the sum of its characters' advances: no kerning.
//  - A transparent bitmap leaves pixels of its key colour undrawn; a monochrome
//    one draws its dark pixels in Font.Color.
//  - Rectangle centres the pen on the outline; x2, y2 lie just outside.
//  - LineTo does not draw the end point.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "formats/colour.h"
#include "formats/jpeg_decoder.h"
#include "formats/pixel_image.h"
#include "graphics/draw_list.h"
#include "graphics/rect.h"

namespace kelpen {

enum TBrushStyle : std::uint8_t { bsSolid, bsClear };
enum TFontStyle : std::uint8_t { fsPlain = 0, fsBold = 1, fsItalic = 2, fsUnderline = 4 };

class TextFace;  // an open typeface at one pixel size (text_engine.h)

class TFont {
 public:
  const std::string& Name() const { return name_; }
  void SetName(const std::string& n);
  int Size() const { return size_; }
  void SetSize(int points);
  TColor Color = clWindowText;
  std::uint8_t Style = fsPlain;

  // Pixel height of the characters: round(size * 96 / 72).
  int PixelHeight() const;
  // The face for the current name and size; null when no face can be found.
  TextFace* Face();

 private:
  std::string name_;
  int size_ = 8;  // the platform's default; no screen relies on it
  TextFace* face_ = nullptr;
  bool faceValid_ = false;
  unsigned registryGeneration_ = 0;
};

class TBrush {
 public:
  TBrushStyle Style() const { return style_; }
  void SetStyle(TBrushStyle s) {
    style_ = s;
    if (s == bsClear) color_ = clWhite;
  }
  TColor Color() const { return color_; }
  void SetColor(TColor c) {
    color_ = c;
    if (style_ == bsClear) style_ = bsSolid;
  }

 private:
  TBrushStyle style_ = bsSolid;
  TColor color_ = clWhite;
};

struct TPen {
  TColor Color = clBlack;
  int Width = 1;
};

struct TPoint {
  int X = 0;
  int Y = 0;
};

class TBitmap;
class TJPEGImage;

class TCanvas {
 public:
  // `changed` is raised whenever the canvas writes a pixel, so that its owner
  // knows that anything it derived from the pixels is out of date.
  explicit TCanvas(PixelImage& target, bool* changed = nullptr) : img_(target), changed_(changed) {}

  TFont Font;
  TBrush Brush;
  TPen Pen;
  TPoint PenPos;

  // Draws a picture with its top-left corner at (x, y); null or empty draws nothing.
  void Draw(int x, int y, const TBitmap* picture);
  void Draw(int x, int y, TJPEGImage* picture);
  // Copies a rectangle of pixels exactly, ignoring any transparency.
  void CopyRect(int dx, int dy, int w, int h, const TBitmap& source, int sx, int sy);

  void TextOut(int x, int y, const std::string& text);  // text in Windows-1252
  int TextWidth(const std::string& text);
  int TextHeight(const std::string& text);

  void Rectangle(int x1, int y1, int x2, int y2);
  void MoveTo(int x, int y) { PenPos = {x, y}; }
  void LineTo(int x, int y);

  TColor GetPixel(int x, int y) const;  // clWhite-less answer of -1 is not used: out of range gives 0
  void SetPixel(int x, int y, TColor c);

  int Width() const { return img_.width; }
  int Height() const { return img_.height; }
  // Counts the drawing calls that wrote pixels.
  std::uint64_t Writes() const { return writes_; }

  // Drawing writes only inside the clipping box (and the picture) until the
  // clip is lifted. The box is kept as its part inside the picture.
  void SetClip(const TRect& box);
  void ResetClip();
  TRect Clip() const { return Intersection(clip_, Whole()); }

  // Between StartRecording and StopRecording the drawing operations are added
  // to `list` instead of reaching the pixels. Everything else (the settings,
  // the pen position, measuring text) goes on as when drawing. Operations that
  // cannot write a pixel of the picture are left out.
  void StartRecording(DrawList& list);
  void StopRecording();
  bool Recording() const { return recording_ != nullptr; }
  // Draws one recorded operation inside the clip, whatever the settings are.
  void Perform(const DrawOp& op);

 private:
  DrawOp& NextOp(DrawOp::Kind kind);
  void Finish(DrawOp& op);
  TRect BoundsOf(const DrawOp& op) const;
  TRect Whole() const { return {0, 0, img_.width, img_.height}; }
  void FillRect(int x1, int y1, int x2, int y2, Pixel p);  // half-open, clipped
  void Emit(int x1, int y1, int x2, int y2, Pixel p);      // a fill, recorded or drawn
  void PerformPicture(const DrawOp& op);
  void PerformText(const DrawOp& op);
  void PerformLine(const DrawOp& op);
  void Touch() {
    ++writes_;
    if (changed_) *changed_ = true;
  }
  PixelImage& img_;
  bool* changed_;
  TRect clip_{0, 0, 1 << 30, 1 << 30};
  DrawList* recording_ = nullptr;
  DrawOp scratch_;  // the operation being drawn straight away
  // The points of the lines drawn last, so that a line played back in many
  // boxes is worked out once and each box walks only its own stretch.
  struct LinePoints {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    std::vector<TPoint> points;
  };
  const std::vector<TPoint>& PointsOf(const DrawOp& op);
  LinePoints lines_[4];
  unsigned nextLine_ = 0;
  std::uint64_t writes_ = 0;
};

// The opaque stretches of a colour-keyed picture, row by row, so that drawing it
// copies runs of pixels instead of testing every pixel against the key.
struct OpaqueRuns {
  Pixel key = 0;
  std::vector<std::uint32_t> rowStart;  // height + 1 offsets into `runs`
  std::vector<std::uint32_t> runs;      // pairs: first column, length
};

class TBitmap {
 public:
  TBitmap() : canvas_(img_, &pixelsChanged_) {}
  TBitmap(const TBitmap&) = delete;
  TBitmap& operator=(const TBitmap&) = delete;

  int Width() const { return img_.width; }
  int Height() const { return img_.height; }
  bool Empty() const { return img_.Empty(); }
  // New size; the pixels become white.
  void SetSize(int w, int h);

  // Loads a BMP file. Raises EPlatformError "Cannot open file <name>" or
  // "Bitmap image is not valid" with the file's name beside it.
  void LoadFromFile(const std::string& name);
  // Takes decoded pixels directly (fixtures in tests, pictures made in code).
  void Assign(PixelImage image);

  bool Monochrome() const { return monochrome_; }
  // Turning monochrome on reduces the picture to black and white: dark pixels
  // (luma below one half) become black, the rest white.
  void SetMonochrome(bool on);

  TColor TransparentColor = clWhite;
  bool Transparent = false;

  TCanvas& Canvas() { return canvas_; }
  const TCanvas& Canvas() const { return canvas_; }
  const PixelImage& Image() const { return img_; }
  PixelImage& Image() {
    pixelsChanged_ = true;
    ++imageHandedOut_;
    return img_;
  }
  // Goes up whenever the pixels may have changed: a drawing call of the canvas
  // wrote, or the pixels were handed out for writing.
  std::uint64_t Changes() const { return canvas_.Writes() + imageHandedOut_; }
  // The opaque runs for the current key, worked out again after any change.
  const OpaqueRuns& Runs() const;

 private:
  PixelImage img_;
  mutable bool pixelsChanged_ = true;
  TCanvas canvas_;
  bool monochrome_ = false;
  std::uint64_t imageHandedOut_ = 0;
  mutable OpaqueRuns runs_;
  mutable bool runsValid_ = false;
};

class TJPEGImage {
 public:
  // Reads the file and its header. Raises EPlatformError "Cannot open file <name>"
  // or "JPEG error #<n>" with the file's name beside it.
  void LoadFromFile(const std::string& name);
  int Width() const { return decoder_.Width(); }
  int Height() const { return decoder_.Height(); }
  bool Empty() const { return !decoder_.HeaderRead(); }
  // Decoding quality: only the accurate transform is offered.
  bool BestQuality = true;
  // Decodes on first use and keeps the pixels.
  const PixelImage& Pixels() { return decoder_.Pixels(); }
  bool Decoded() const { return decoder_.Decoded(); }

 private:
  JpegDecoder decoder_;
};

}  // namespace kelpen
