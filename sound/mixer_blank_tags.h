// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
#pragma once
// The end of the MP3 frames that the music players hand to the mixer.
#include <cstdint>
#include <vector>

namespace kelpen {

// The mixer looks for tags at the end of what it is given (ID3v1, APE, Lyrics3,
// MusicMatch) and trusts the sizes it finds there. The last bytes of the last
// frame come from the file and could be made to look like such a tag, so the
// stream ends in two blank ID3v1 blocks of the player's own: the mixer takes the
// last one for the file's tag and looks no further than the other, which the
// decoder skips without a word (zeros would make it complain on the console).
void CloseWithBlankTags(std::vector<std::uint8_t>& stream);

}  // namespace kelpen
