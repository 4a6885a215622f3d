// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
#pragma once

namespace kelpen {

// Where things are: the back buffer the screens are drawn into, and the lake in
// cells, the unit of every hook, fish and big-fish coordinate.

// The back buffer, in pixels.
inline constexpr int kScreenWidth = 1024;
inline constexpr int kScreenHeight = 768;
inline constexpr int kScreenCentreX = kScreenWidth / 2;
inline constexpr int kScreenCentreY = kScreenHeight / 2;

// One cell is a square of this many pixels; cell coordinates are bytes.
inline constexpr int kCellPixels = 4;

// The lake, in cells. Free fish and the big fish turn at the banks, and the
// hooks are steered between them.
inline constexpr int kLakeLeft = 48;
inline constexpr int kLakeRight = 207;
// The big fish's top row, and the highest row the player's hook reaches.
inline constexpr int kSurfaceRow = 80;
// A hooked fish this high or higher is landed.
inline constexpr int kLandingRow = 81;
// The player's hook moves down only while it is above this row; new fish end above it.
inline constexpr int kLakeBottomRow = 189;
// Where both hooks hang when a level is set up.
inline constexpr int kHookStartRow = 140;

}  // namespace kelpen
