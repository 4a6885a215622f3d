// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
#pragma once
// Small valid files for the seed corpus, one of each form the loaders take.
#include <cstdint>
#include <string>
#include <vector>

namespace kelpen {

struct NamedSeed {
  std::string name;
  std::vector<std::uint8_t> bytes;
};

// 1-, 4-, 8-, 16-, 24- and 32-bit pictures, top-down and bottom-up rows, bit
// fields, the RLE4 and RLE8 forms and the old core header; the 1-bit one first.
std::vector<NamedSeed> BmpSeeds();
// Baseline and progressive (in that order), grey, CMYK and unsubsampled pictures.
std::vector<NamedSeed> JpegSeeds();
// The first frames of the game's MP3 (as they are, and with the frame count of
// their LAME tag set to what is left), a short WAV and a short MIDI tune. Empty
// of the MP3s when `gameMusic` does not start with MPEG-1 layer III frames.
std::vector<NamedSeed> MusicSeeds(const std::vector<std::uint8_t>& gameMusic);

}  // namespace kelpen
