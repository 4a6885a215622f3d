// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// The settings fuzzer's seeds are settings files, and its rules hold for them
// and for damaged copies of them (a broken rule fails the test, see
// fuzz_tests_main.cpp). The kept cases of fuzz/regressions/settings/ run with
// every other target's (replay_regressions.cpp).
#include <gtest/gtest.h>

#include <string>

#include "app/settings_file.h"
#include "fuzz/fuzz_targets.h"
#include "fuzz/settings_target.h"

namespace kelpen {

namespace {

void RunBody(const std::string& text) { FuzzSettings(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()); }

TEST(SettingsTarget, SeedsAreSettingsFilesAndKeepTheRules) {
  const std::vector<NamedSettingsText> seeds = SettingsSeeds();
  ASSERT_FALSE(seeds.empty());
  std::size_t clean = 0;
  for (const NamedSettingsText& seed : seeds) {
    SCOPED_TRACE(seed.name);
    if (ReadSettingsText(seed.text).warnings.empty()) ++clean;
    RunBody(seed.text);
    RunBody(seed.text.substr(0, seed.text.size() / 2));
    RunBody(seed.text + std::string(1, '\0') + "\nmute = yes\n");
    RunBody(std::string(2000, '=') + "\n" + seed.text);
  }
  EXPECT_GE(clean, seeds.size() - 1) << "only the damaged seed gives warnings";
}

}  // namespace

}  // namespace kelpen
