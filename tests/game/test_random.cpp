// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// The one random generator: seed := seed * 134775813 + 1, then the upper 32 bits
// of seed * n. Values worked out by hand from seed 0.
#include <gtest/gtest.h>

#include "game/random.h"

namespace kelpen {

TEST(Random, FollowsTheLinearCongruentialSequence) {
  struct Draw {
    int n;
    int expected;
    std::uint32_t seedAfter;
  };
  // 0*134775813+1 = 1 -> 1*100 >> 32 = 0; 1*134775813+1 = 134775814 -> 13477581400 >> 32 = 3; ...
  const Draw draws[] = {{100, 0, 1u},        {100, 3, 134775814u},     {0, 0, 3698175007u},
                        {10, 2, 870078620u}, {1000, 272, 1172187917u}, {7, 4, 2884733762u}};
  std::uint32_t seed = 0;
  for (const Draw& d : draws) {
    EXPECT_EQ(Random(seed, d.n), d.expected) << "n=" << d.n;
    EXPECT_EQ(seed, d.seedAfter);
  }
}

TEST(Random, WrapsTheSeedAndStaysInRange) {
  std::uint32_t seed = 0xFFFFFFFFu;
  EXPECT_EQ(Random(seed, 256), 247);
  EXPECT_EQ(seed, 4160191484u);
  for (int i = 0; i < 10000; ++i) {
    const int r = Random(seed, 21);
    ASSERT_GE(r, 0);
    ASSERT_LT(r, 21);
  }
}

TEST(Random, ZeroOrNegativeRangeGivesZeroButStillDraws) {
  std::uint32_t seed = 5;
  EXPECT_EQ(Random(seed, 0), 0);
  EXPECT_EQ(seed, NextSeed(5));
  EXPECT_EQ(Random(seed, -3), 0);
  EXPECT_EQ(seed, NextSeed(NextSeed(5)));
}

}  // namespace kelpen
