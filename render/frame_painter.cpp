// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
#include "render/frame_painter.h"

#include <algorithm>
#include <utility>

#include "game/geometry.h"
#include "render/screens.h"

namespace kelpen {

namespace {

// True when the first operation sets every pixel of the picture whatever was
// there: only then can a part of the frame be drawn again from nothing.
bool StartsWithWholeCover(const DrawList& ops, const TRect& whole) {
  if (ops.empty() || ops[0].bounds != whole) return false;
  switch (ops[0].kind) {
    case DrawOp::Kind::Jpeg:
    case DrawOp::Kind::Copy:
    case DrawOp::Kind::Fill: return true;
    case DrawOp::Kind::Picture: return !ops[0].bitmap->Transparent;
    default: return false;
  }
}

}  // namespace

FramePainter::FramePainter() : area_(kScreenWidth, kScreenHeight) {}

bool FramePainter::Paint(const Scene& s) {
  if (!s.pics.BackBuffer) return false;
  TBitmap& buffer = *s.pics.BackBuffer;
  TCanvas& c = buffer.Canvas();
  DrawList& now = lists_[current_];
  const DrawList& before = lists_[1 - current_];
  now.clear();
  c.StartRecording(now);
  DrawFrame(s);
  c.StopRecording();
  c.ResetClip();

  const TRect whole{0, 0, buffer.Width(), buffer.Height()};
  // Anything else that drew into the buffer since the last frame shows in its count of changes.
  Key key{s.G.GameScreen, s.G.Dialog, s.G.Language, &buffer, buffer.Changes()};
  changed_.clear();
  area_.Clear();
  if (whole != TRect{0, 0, kScreenWidth, kScreenHeight}) {
    // Not the buffer the tiles are laid over: drawn whole, every time.
    for (const DrawOp& op : now) c.Perform(op);
    changed_.assign(1, whole);
    previousValid_ = false;
  } else if (!StartsWithWholeCover(now, whole)) {
    // Drawn over whatever the last frame left, as it always was.
    for (const DrawOp& op : now) {
      c.Perform(op);
      area_.Add(op);
    }
    area_.Boxes(changed_);
    if (area_.All()) changed_.assign(1, whole);
    previousValid_ = false;
  } else if (alwaysWhole || !previousValid_ || !(key == previousKey_)) {
    for (const DrawOp& op : now) c.Perform(op);
    changed_.assign(1, whole);
    previousValid_ = true;
  } else {
    const std::size_t n = std::max(now.size(), before.size());
    for (std::size_t i = 0; i < n; ++i) {
      const bool inNow = i < now.size(), inBefore = i < before.size();
      if (inNow && inBefore && now[i] == before[i]) continue;
      if (inNow) area_.Add(now[i]);
      if (inBefore) area_.Add(before[i]);
    }
    area_.Boxes(changed_);
    const PixelImage& pixels = std::as_const(buffer).Image();
    if (narrowChanges) kept_.Keep(pixels, changed_);
    for (const TRect& box : changed_) {
      c.SetClip(box);
      for (const DrawOp& op : now)
        if (op.bounds.Intersects(box)) c.Perform(op);
    }
    c.ResetClip();
    if (narrowChanges) kept_.Narrow(pixels, changed_);
  }
  key.changes = buffer.Changes();
  previousKey_ = key;
  current_ = 1 - current_;
  return true;
}

}  // namespace kelpen
