// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
#include "sound/mixer_blank_tags.h"

#include <cstddef>

namespace kelpen {

void CloseWithBlankTags(std::vector<std::uint8_t>& stream) {
  constexpr std::size_t kId3v1Bytes = 128;
  for (int i = 0; i < 2; ++i) {
    stream.insert(stream.end(), {'T', 'A', 'G'});
    stream.resize(stream.size() + kId3v1Bytes - 3, 0);
  }
}

}  // namespace kelpen
