// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
#pragma once
// The settings files the settings reader's fuzz target (FuzzSettings,
// fuzz/fuzz_targets.h) starts its corpus from.
#include <string>
#include <vector>

namespace kelpen {

struct NamedSettingsText {
  std::string name;
  std::string text;
};

// Files written by the game's own writer (the defaults, every setting changed,
// lines the game does not know), and a few written by hand: comments, blanks,
// Windows line ends, a byte order mark, wrong lines.
std::vector<NamedSettingsText> SettingsSeeds();

}  // namespace kelpen
