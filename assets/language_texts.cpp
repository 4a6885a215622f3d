// The language texts: reading "sprachen.dat" into the text table.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "app/form1.h"
#include "assets/language_file.h"
#include "platform/errors.h"
#include "platform/file_reading.h"

namespace {

constexpr char kEndOfFile = '\x1A';
constexpr int kLines = kLanguages * kLinesPerLanguage;

// Follows the line rules over the file's bytes as they come, in pieces of any
// size, and hands each run of text to `take(line, run)`.
class LineSplitter {
 public:
  template <class Take>
  void Feed(std::string_view piece, Take&& take) {
    std::size_t i = 0;
    while (i < piece.size() && !ended_) {
      if (afterCr_) {
        afterCr_ = false;
        if (piece[i] == '\n') {
          ++i;
          continue;
        }
      }
      const std::size_t stop = piece.find_first_of(std::string_view("\r\x1A", 2), i);
      const std::size_t runEnd = stop == std::string_view::npos ? piece.size() : stop;
      if (runEnd > i && line_ < kLines) take(line_, piece.substr(i, runEnd - i));
      if (stop == std::string_view::npos) break;
      if (piece[stop] == kEndOfFile) {
        ended_ = true;
      } else {
        ++line_;
        afterCr_ = true;
      }
      i = stop + 1;
    }
  }

 private:
  int line_ = 0;
  bool afterCr_ = false;
  bool ended_ = false;
};

std::string& TextOfLine(LanguageTable& texts, int line) {
  return texts[line / kLinesPerLanguage][line % kLinesPerLanguage];
}

}  // namespace

void ParseLanguageFile(std::string_view contents, LanguageTable& texts) {
  for (int line = 0; line < kLines; ++line) TextOfLine(texts, line).clear();
  LineSplitter lines;
  lines.Feed(contents, [&](int line, std::string_view run) { TextOfLine(texts, line).append(run); });
}

// The file is read twice, piece by piece: first for the length of every line,
// then into texts of exactly that size. The file's bytes are never held whole
// beside the texts, so a language file takes its own size in memory, not twice.
LanguageReadResult ReadLanguageFile(const std::string& path, LanguageTable& texts) {
  std::size_t lengths[kLines] = {};
  LineSplitter measure;
  if (!ReadRegularFileInPieces(path, [&](std::string_view piece) {
        measure.Feed(piece, [&](int line, std::string_view run) { lengths[line] += run.size(); });
      })) {
    return LanguageReadResult::CannotOpen;
  }
  LanguageTable read;
  for (int line = 0; line < kLines; ++line) TextOfLine(read, line).reserve(lengths[line]);
  LineSplitter fill;
  if (!ReadRegularFileInPieces(path, [&](std::string_view piece) {
        fill.Feed(piece, [&](int line, std::string_view run) { TextOfLine(read, line).append(run); });
      })) {
    return LanguageReadResult::CannotOpen;
  }
  for (int line = 0; line < kLines; ++line) TextOfLine(texts, line) = std::move(TextOfLine(read, line));
  return LanguageReadResult::Ok;
}

void TForm1::LadeSprachen() {
  if (ReadLanguageFile("sprachen.dat", Texts) != LanguageReadResult::Ok) {
    desktop.MessageBox("Die Sprachdatei konnte nicht geladen werden.", "", MessageIcon::None);
    desktop.Terminate(1);
  }
}
