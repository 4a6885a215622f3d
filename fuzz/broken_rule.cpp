// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
#include "fuzz/broken_rule.h"

#include <cstdio>
#include <cstdlib>

namespace kelpen {

namespace {

void AbortOnBrokenRule(const char* rule) {
  std::fprintf(stderr, "broken rule: %s\n", rule);
  std::abort();
}

BrokenRuleHandler handler = &AbortOnBrokenRule;

}  // namespace

// A null `h` brings the aborting default back, so `handler` is never null and Require calls it
// without a check.
void SetBrokenRuleHandler(BrokenRuleHandler h) { handler = h ? h : &AbortOnBrokenRule; }

bool Require(bool holds, const char* rule) {
  // A handler may return, so callers must look at the result.
  if (!holds) handler(rule);
  return holds;
}

}  // namespace kelpen
