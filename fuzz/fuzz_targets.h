// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
#pragma once
// The fuzz targets. Each body takes one input, checks the rules the code under
// test promises (fuzz/broken_rule.h) and returns 0, libFuzzer's convention. The
// same bodies run under libFuzzer (fuzz/libfuzzer_entry.cpp) and in the replay of
// the kept cases in fuzz/regressions/<name>/ (fuzz/replay_regressions.cpp).
#include <cstddef>
#include <cstdint>

namespace kelpen {

// A BMP file: decoded, then drawn plain, keyed and monochrome, and sliced.
int FuzzBmp(const std::uint8_t* data, std::size_t size);
// A JPEG file: loaded, then decoded by its first draw.
int FuzzJpeg(const std::uint8_t* data, std::size_t size);
// A language file: read by a whole start-up, every text drawn on every screen.
int FuzzTexts(const std::uint8_t* data, std::size_t size);
// A music file: opened, played and closed through the multimedia commands.
int FuzzMusic(const std::uint8_t* data, std::size_t size);
// One byte choosing a file of the game folder, then that file's new contents:
// a whole start-up, every screen drawn, the take-down.
int FuzzStartUp(const std::uint8_t* data, std::size_t size);
// A replay file: read; what is read is within the limits, a refusal says why,
// and a replay written again reads back the same.
int FuzzReplay(const std::uint8_t* data, std::size_t size);
// A settings file: read; what is read is within the ranges, each warning is one
// line, and the settings written again read back the same without a warning.
int FuzzSettings(const std::uint8_t* data, std::size_t size);

struct FuzzTarget {
  const char* name;  // also the folder of its seeds, corpus and kept cases
  int (*body)(const std::uint8_t* data, std::size_t size);
};

inline constexpr FuzzTarget kFuzzTargets[] = {
    {"bmp", &FuzzBmp},         {"jpeg", &FuzzJpeg},     {"texts", &FuzzTexts},       {"music", &FuzzMusic},
    {"startup", &FuzzStartUp}, {"replay", &FuzzReplay}, {"settings", &FuzzSettings},
};

}  // namespace kelpen
