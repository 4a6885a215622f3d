// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
#pragma once
// Small shared pieces of the screen drawings.
#include <cstdint>

#include "formats/colour.h"
#include "game/geometry.h"
#include "graphics/graphics.h"

namespace kelpen {

// The brown of the boards' lettering and of the highlighted dialog answer.
inline constexpr TColor BoardBrown = 0x172D51;

// Where a thing of width w goes when it is centred on the buffer, shifted by d.
// The halving truncates; the result may be negative for something very wide.
constexpr int CentredX(int w, int d = 0) { return kScreenCentreX - w / 2 + d; }

// Puts back, when it goes, the canvas's font size, colour and style, brush and
// pen as they were when it came: what draws over a screen (a notice, the
// options board) leaves the screens the settings they drew with.
class CanvasSettingsKept {
 public:
  explicit CanvasSettingsKept(TCanvas& c)
      : c_(c), points_(c.Font.Size()), ink_(c.Font.Color), style_(c.Font.Style), brush_(c.Brush), pen_(c.Pen) {}
  ~CanvasSettingsKept() {
    c_.Font.SetSize(points_);
    c_.Font.Color = ink_;
    c_.Font.Style = style_;
    c_.Brush = brush_;
    c_.Pen = pen_;
  }
  CanvasSettingsKept(const CanvasSettingsKept&) = delete;
  CanvasSettingsKept& operator=(const CanvasSettingsKept&) = delete;

 private:
  TCanvas& c_;
  int points_;
  TColor ink_;
  std::uint8_t style_;
  TBrush brush_;
  TPen pen_;
};

// Width and height of a picture that may be missing (a missing one draws nothing).
inline int WidthOf(const TBitmap* b) { return b ? b->Width() : 0; }
inline int HeightOf(const TBitmap* b) { return b ? b->Height() : 0; }

}  // namespace kelpen
