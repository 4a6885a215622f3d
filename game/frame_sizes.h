// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
#pragma once
// The sizes of the fish and big-fish frames, which the rules use for touching,
// turning and placing. Taken once from the loaded pictures; a frame that is not
// there measures 0 x 0.
#include "game/game_state.h"
#include "game/geometry.h"

namespace kelpen {

struct FrameSize {
  int width = 0;   // pixels
  int height = 0;  // pixels
};

struct FrameSizes {
  FrameSize fish[kFishKinds][2 * kFishFrames];     // frames kFishFrames.. are the mirrored ones
  FrameSize giant[kGiantKinds][2 * kGiantFrames];  // likewise
};

// Sizes in cells; kind and frame wrap into the table as the rules index it.
inline int Cells(int pixels) { return static_cast<int>(static_cast<unsigned>(pixels) / unsigned{kCellPixels}); }
inline const FrameSize& FishFrameSize(const FrameSizes& s, u8 kind, u8 frame) {
  return s.fish[kind % kFishKinds][frame % (2 * kFishFrames)];
}
inline const FrameSize& GiantFrameSize(const FrameSizes& s, u8 kind, u8 frame) {
  return s.giant[kind % kGiantKinds][frame % (2 * kGiantFrames)];
}
inline int FishWidthCells(const FrameSizes& s, u8 kind, u8 frame) { return Cells(FishFrameSize(s, kind, frame).width); }
inline int FishHeightCells(const FrameSizes& s, u8 kind, u8 frame) {
  return Cells(FishFrameSize(s, kind, frame).height);
}
inline int GiantWidthCells(const FrameSizes& s, u8 kind, u8 frame) {
  return Cells(GiantFrameSize(s, kind, frame).width);
}
inline int GiantHeightCells(const FrameSizes& s, u8 kind, u8 frame) {
  return Cells(GiantFrameSize(s, kind, frame).height);
}

}  // namespace kelpen
