// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
#include "render/volume_notice.h"

#include "render/screen_helpers.h"

namespace kelpen {

namespace {
constexpr int kMargin = 16;
constexpr int kPadding = 10;
constexpr int kPoints = 14;
constexpr TColor kBoxColour = 0x5C4A2B;   // the page's deep lake blue (BGR)
constexpr TColor kTextColour = 0xBAE3F4;  // cream (BGR)
}  // namespace

TRect DrawVolumeNotice(TCanvas& c, const std::string& text) {
  const CanvasSettingsKept kept(c);

  // Size and style are set before measuring, since the box is sized from the text in this font.
  c.Font.SetSize(kPoints);
  c.Font.Style = fsPlain;
  const int w = c.TextWidth(text) + 2 * kPadding;
  const int h = c.TextHeight(text) + 2 * kPadding;
  // Measured up from the bottom edge: text of 80 by 20 gives w 100 and h 40, so on a canvas 480
  // high the box runs from (16, 424) to (116, 464).
  const TRect box{kMargin, c.Height() - kMargin - h, kMargin + w, c.Height() - kMargin};
  c.Brush.SetColor(kBoxColour);
  c.Pen.Color = kTextColour;
  c.Rectangle(box.Left, box.Top, box.Right, box.Bottom);
  // Cleared only after the rectangle, which is filled with this brush.
  c.Brush.SetStyle(bsClear);
  c.Font.Color = kTextColour;
  c.TextOut(box.Left + kPadding, box.Top + kPadding, text);
  return box;
}

}  // namespace kelpen
