// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
#include "tests/app/screen_fixture.h"

#include <cstdlib>
#include <sstream>
#include <vector>

#include "desktop/form.h"
#include "graphics/text_engine.h"

namespace kelpen {

namespace screens {

// Starts a game on the headless desktop and checks its drawing by reading back buffer pixels. The
// constructor settles folder and current directory before it creates the form, and the destructor
// destroys the form if that succeeded. TextAt joins the other probes: TextWidth and LineHeight
// size a reference picture, At reads the drawn pixel. Near compares three channels one by one and
// ignores the top byte: at tolerance 4, 0x808080 is near 0x84807C but not 0x858080.
bool Near(Pixel a, Pixel b, int tolerance) {
  for (int shift = 0; shift < 24; shift += 8) {
    const int x = static_cast<int>((a >> shift) & 0xFF), y = static_cast<int>((b >> shift) & 0xFF);
    if (std::abs(x - y) > tolerance) return false;
  }
  return true;
}

Screens::Screens(const std::filesystem::path& gameFolder) {
  std::filesystem::path dir = gameFolder;
  if (dir.empty()) {
    folder_.emplace();
    dir = folder_->Path();
    // With an error code, a missing typeface does not throw; hasTypeface shows later whether the
    // face is in use.
    std::error_code ec;
    std::filesystem::copy_file(std::filesystem::path(KELPEN_DATA_DIR) / "AnuDaw.ttf", dir / "AnuDaw.ttf", ec);
  }
  // The typeface is registered by its name in the game folder, so the folder
  // stays the current directory while the game runs.
  here_.emplace(dir);
  started = CreateFormReportingErrors(f, desk, "TIRVAN Kelpen");
  if (started) {
    TextFace* face = Canvas().Font.Face();
    hasTypeface = face && face->FamilyName() == "AnuDaw";
  }
}

Screens::~Screens() {
  if (started) f.FormDestroy();
}

// The mask drops the top byte, so the result compares directly with 0x00RRGGBB colours. Nothing
// here checks the range of x and y.
Pixel Screens::At(int x, int y) const { return f.Pics.BackBuffer->Image().Row(y)[x] & 0xFFFFFFu; }

void Screens::Fill(Pixel p) {
  for (Pixel& q : Buffer().Image().pixels) q = p;
}

int Screens::TextWidth(const std::string& text, int points) {
  TFont& font = Canvas().Font;
  // The font belongs to the game's own canvas, so its size is put back after measuring.
  const int old = font.Size();
  font.SetSize(points);
  const int w = Canvas().TextWidth(text);
  font.SetSize(old);
  return w;
}

int Screens::LineHeight(int points) {
  TFont& font = Canvas().Font;
  const int old = font.Size();
  font.SetSize(points);
  const int h = Canvas().TextHeight("X");
  font.SetSize(old);
  return h;
}

testing::AssertionResult Screens::TextAt(const std::string& text, int x, int y, int points, TColor ink) {
  constexpr int kMargin = 6;
  // The same text on a plain ground of the opposite colour: there a pixel has
  // exactly the ink colour only where a glyph covers it fully.
  const Pixel inkPixel = PixelFromColor(ink), ground = inkPixel ^ 0xFFFFFFu;
  TBitmap reference;
  const int w = TextWidth(text, points), h = LineHeight(points);
  reference.SetSize(w + 2 * kMargin, h + 2 * kMargin);
  for (Pixel& p : reference.Image().pixels) p = ground;
  TCanvas& rc = reference.Canvas();
  rc.Font.SetName(Canvas().Font.Name());
  rc.Font.SetSize(points);
  rc.Font.Color = ink;
  rc.Brush.SetStyle(bsClear);
  rc.TextOut(kMargin, kMargin, text);

  int full = 0, missing = 0, stray = 0;
  std::ostringstream where;
  for (int ry = 0; ry < reference.Height(); ++ry) {
    for (int rx = 0; rx < reference.Width(); ++rx) {
      const int bx = x - kMargin + rx, by = y - kMargin + ry;
      // Parts beyond the 1024 x 768 buffer are skipped, not counted as missing.
      if (bx < 0 || by < 0 || bx >= 1024 || by >= 768) continue;
      const Pixel want = reference.Image().Row(ry)[rx], got = At(bx, by);
      // Blended glyph edges equal neither ink nor ground and are not judged.
      if (want == inkPixel) {
        ++full;
        // Each missing pixel is counted, but the message lists the first three.
        if (got != inkPixel && missing++ < 3) where << " missing ink at (" << bx << ", " << by << ")";
      } else if (want == ground && got == inkPixel && stray++ < 3) {
        where << " stray ink at (" << bx << ", " << by << ")";
      }
    }
  }
  // Without a full pixel nothing was compared, and the text would pass unseen.
  if (full == 0) return testing::AssertionFailure() << "\"" << text << "\" has no fully covered pixel";
  if (missing || stray)
    return testing::AssertionFailure()
           << "\"" << text << "\" at (" << x << ", " << y << "), " << points << " pt: " << missing << " of " << full
           << " ink pixels missing, " << stray << " stray;" << where.str();
  return testing::AssertionSuccess();
}

}  // namespace screens

}  // namespace kelpen
