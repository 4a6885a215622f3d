// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
#pragma once
// One frame into the back buffer, drawn only where it changed. The screens are
// recorded first, not drawn; the recording is compared with the last frame's,
// operation by operation; the tiles that any differing operation touched, then
// or now, are redrawn from the background up with every operation clipped to
// them, in the order the screens drew them; where the desktop asks for it, what
// is handed on is the box round the pixels that really changed in each of
// them. Everywhere else the last frame's
// pixels are already those the frame would draw. A change of screen, dialog or
// language, and a screen that does not start with a full-size picture or fill,
// are drawn whole.
#include <cstdint>
#include <vector>

#include "graphics/draw_list.h"
#include "graphics/rect.h"
#include "render/changed_area.h"
#include "render/changed_pixels.h"
#include "render/scene.h"

namespace kelpen {

class FramePainter {
 public:
  FramePainter();

  // Draws the frame of the scene into its back buffer; false when there is
  // no back buffer.
  bool Paint(const Scene& s);
  // The boxes of the back buffer that the last Paint changed (or may have
  // changed, where it was drawn whole); none when the frame is the one before.
  const std::vector<TRect>& Changed() const { return changed_; }

  // The next frame is drawn whole: the pictures were loaded anew. (Drawing into
  // the buffer by others is noticed without it.)
  void DrawNextWhole() { previousValid_ = false; }
  // Every frame drawn whole, as the check of the partial drawing draws them.
  bool alwaysWhole = false;
  // The tiles drawn again are handed on as the boxes round the pixels that
  // really changed in them, at the cost of keeping and comparing their pixels.
  bool narrowChanges = false;

 private:
  struct Key {
    int screen = -1, dialog = -1, language = -1;
    const void* buffer = nullptr;
    std::uint64_t changes = 0;  // the buffer's count of changes after the frame
    friend bool operator==(const Key&, const Key&) = default;
  };
  DrawList lists_[2];
  int current_ = 0;
  bool previousValid_ = false;
  Key previousKey_;
  ChangedArea area_;
  ChangedPixels kept_;  // the tiles drawn again, as they were before, to narrow them down
  std::vector<TRect> changed_;
};

}  // namespace kelpen
