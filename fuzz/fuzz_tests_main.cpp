// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// The fuzz targets' tests run in the fuzz environment, where a broken rule is a
// test failure in place of an abort.
#include <gtest/gtest.h>

#include "fuzz/broken_rule.h"
#include "fuzz/fuzz_environment.h"

namespace kelpen {

namespace {

void FailOnBrokenRule(const char* rule) { ADD_FAILURE() << "broken rule: " << rule; }

}  // namespace

}  // namespace kelpen

using namespace kelpen;

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  PrepareFuzzEnvironment();
  SetBrokenRuleHandler(&FailOnBrokenRule);
  return RUN_ALL_TESTS();
}
