// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
#pragma once
// The game's one random generator: a linear congruential generator on a 32-bit
// seed. Every draw first advances the seed, so Random(0) still costs a draw.
#include <cstdint>

namespace kelpen {

inline std::uint32_t NextSeed(std::uint32_t seed) { return seed * 134775813u + 1u; }

// A number in 0 .. n-1 (0 for n <= 0), advancing the seed.
inline int Random(std::uint32_t& seed, int n) {
  seed = NextSeed(seed);
  if (n <= 0) return 0;
  return static_cast<int>((static_cast<std::uint64_t>(seed) * static_cast<std::uint32_t>(n)) >> 32);
}

}  // namespace kelpen
