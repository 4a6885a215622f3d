// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// The language texts: reading "sprachen.dat" into the text table.
#include "assets/language_texts.h"

#include <cstddef>
#include <utility>

#include "formats/file_reading.h"

namespace kelpen {

// The file is read twice, piece by piece: first for the length of every line,
// then into texts of exactly that size. The file's bytes are never held whole
// beside the texts, so a language file takes its own size in memory, not twice.
LanguageReadResult ReadLanguageFile(const std::string& path, LanguageTable& texts) {
  std::size_t lengths[kLanguageFileLines] = {};
  LanguageLineSplitter measure;
  if (!ReadRegularFileInPieces(path, [&](std::string_view piece) {
        measure.Feed(piece, [&](int line, std::string_view run) { lengths[line] += run.size(); });
      })) {
    return LanguageReadResult::CannotOpen;
  }
  LanguageTable read;
  for (int line = 0; line < kLanguageFileLines; ++line) TextOfFileLine(read, line).reserve(lengths[line]);
  LanguageLineSplitter fill;
  if (!ReadRegularFileInPieces(path, [&](std::string_view piece) {
        fill.Feed(piece, [&](int line, std::string_view run) { TextOfFileLine(read, line).append(run); });
      })) {
    return LanguageReadResult::CannotOpen;
  }
  for (int line = 0; line < kLanguageFileLines; ++line)
    TextOfFileLine(texts, line) = std::move(TextOfFileLine(read, line));
  return LanguageReadResult::Ok;
}

}  // namespace kelpen
