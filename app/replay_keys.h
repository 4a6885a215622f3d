// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
#pragma once
// The keys a frame tick reads as held, and their bits in a replay.
#include <cstdint>

#include "desktop/desktop.h"
#include "formats/replay_file.h"

namespace kelpen {

// The replay's bit of a key the game reads as held; 0 for any other key.
constexpr std::uint8_t HeldKeyBit(std::uint16_t vkCode) {
  switch (vkCode) {
    case vk::Left: return kHeldLeft;
    case vk::Right: return kHeldRight;
    case vk::Up: return kHeldUp;
    case vk::Down: return kHeldDown;
    case vk::Return: return kHeldEnter;
    case vk::Escape: return kHeldEscape;
    default: return 0;
  }
}

}  // namespace kelpen
