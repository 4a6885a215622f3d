// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
#pragma once

namespace kelpen {

// What a fuzz target does when the code under test breaks one of its rules (a
// picture that claims one size and holds another, a start-up that fails without
// saying why): under libFuzzer the run ends at once so that the input is kept as
// a finding; the replay of kept cases records a test failure and goes on.

using BrokenRuleHandler = void (*)(const char* rule);

// Replaces the handler; the default prints the rule and aborts.
void SetBrokenRuleHandler(BrokenRuleHandler handler);

// Reports `rule` as broken unless it holds. Returns whether it holds, so that a
// target can stop before relying on something that turned out false.
bool Require(bool holds, const char* rule);

}  // namespace kelpen
