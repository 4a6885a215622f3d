// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// The replay fuzzer's seeds are replays the reader takes, and its rules hold for
// them and for a few damaged ones made from them (a broken rule fails the test,
// see fuzz_tests_main.cpp). The kept cases of fuzz/regressions/replay/ run with
// every other target's (replay_regressions.cpp).
#include <gtest/gtest.h>

#include <string>

#include "formats/replay_file.h"
#include "fuzz/fuzz_targets.h"
#include "fuzz/replay_target.h"

namespace kelpen {

namespace {

void RunBody(const std::string& text) { FuzzReplay(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()); }

TEST(ReplayTarget, SeedsAreReplaysAndKeepTheRules) {
  const std::vector<NamedReplay> seeds = ReplaySeeds();
  ASSERT_FALSE(seeds.empty());
  for (const NamedReplay& seed : seeds) {
    SCOPED_TRACE(seed.name);
    const ReplayReadResult read = ParseReplay(seed.text);
    EXPECT_NE(read.status, ReplayReadStatus::Damaged) << read.error;
    EXPECT_FALSE(read.replay.events.empty());
    RunBody(seed.text);
    RunBody(seed.text.substr(0, seed.text.size() / 2));
    RunBody(seed.text + "t 1 k=00\n");
    RunBody(seed.text.substr(0, 60) + "r 8 4294967295\n");
  }
}

}  // namespace

}  // namespace kelpen
