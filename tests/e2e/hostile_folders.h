// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
#pragma once
// Game folders that push the game to its limits: the small fixture folder with
// some files replaced by hostile or oversized ones. The worst-case measurement
// (bench/worst_case.sh) starts the real game in each and reports its peak
// memory and the time to its first frame or error box.
#include <filesystem>
#include <string>
#include <vector>

namespace kelpen {

// The names of the kinds, in the order the measurement runs them.
std::vector<std::string> HostileFolderKinds();

// Writes the fixture folder with the files of `kind` replaced into `dir`.
// False for an unknown kind.
bool WriteHostileFolder(const std::filesystem::path& dir, const std::string& kind);

}  // namespace kelpen
