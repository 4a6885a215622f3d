// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// Every case kept in fuzz/regressions/<target>/ runs through its target's body
// again: a crash fails the run (and the sanitizer build names the fault), a
// broken rule fails the test and names the case (fuzz_tests_main.cpp).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "fuzz/fuzz_targets.h"

#ifndef KELPEN_FUZZ_CASES_DIR
#error "KELPEN_FUZZ_CASES_DIR must name fuzz/regressions"
#endif

namespace kelpen {

// Names a target in test output.
void PrintTo(const FuzzTarget& target, std::ostream* out) { *out << target.name; }

namespace {

std::vector<std::filesystem::path> KeptCases(const std::filesystem::path& dir) {
  std::vector<std::filesystem::path> cases;
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    if (entry.is_regular_file() && entry.path().filename().string()[0] != '.') cases.push_back(entry.path());
  std::sort(cases.begin(), cases.end());
  return cases;
}

class KeptFuzzCases : public testing::TestWithParam<FuzzTarget> {};

TEST_P(KeptFuzzCases, RunCleanly) {
  const FuzzTarget& target = GetParam();
  const std::filesystem::path dir = std::filesystem::path(KELPEN_FUZZ_CASES_DIR) / target.name;
  ASSERT_TRUE(std::filesystem::is_directory(dir)) << dir;
  const std::vector<std::filesystem::path> cases = KeptCases(dir);
  ASSERT_FALSE(cases.empty()) << "no case kept in " << dir;
  for (const std::filesystem::path& file : cases) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    SCOPED_TRACE(file.filename().string());
    target.body(bytes.data(), bytes.size());
  }
}

INSTANTIATE_TEST_SUITE_P(Targets, KeptFuzzCases, testing::ValuesIn(kFuzzTargets),
                         [](const testing::TestParamInfo<FuzzTarget>& target) {
                           return std::string(target.param.name);
                         });

}  // namespace

}  // namespace kelpen
