// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
#pragma once
// The surroundings every fuzz target runs in, the same under libFuzzer and in
// the replay of kept cases: SDL's dummy audio driver, a fontconfig that knows no
// system fonts (so that a verdict never depends on the fonts a machine has), and
// a scratch folder of this process for the files a target writes.
#include <cstddef>
#include <cstdint>
#include <filesystem>

namespace kelpen {

// Sets the surroundings up; call once before the first input.
void PrepareFuzzEnvironment();

// The scratch folder, removed when the process ends normally.
const std::filesystem::path& ScratchDir();

// The game's own typeface (data/AnuDaw.ttf of the source tree).
std::filesystem::path GameTypefaceFile();

void WriteBytes(const std::filesystem::path& file, const std::uint8_t* data, std::size_t size);

// Reads every byte once, so that memory that is not all there shows under the
// sanitizers; the bytes or-ed together.
std::uint8_t ReadEveryByte(const std::uint8_t* data, std::size_t size);

}  // namespace kelpen
