// The language texts: reading "sprachen.dat" into the text table.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "app/form1.h"
#include "assets/language_file.h"
#include "platform/errors.h"
#include "platform/graphics.h"

void ParseLanguageFile(std::string_view contents, LanguageTable& texts) {
  const std::size_t end = std::min(contents.find('\x1A'), contents.size());
  std::size_t pos = 0;
  for (int l = 0; l < kLanguages; ++l) {
    for (int k = 0; k < kLinesPerLanguage; ++k) {
      // Reading past the end gives empty texts.
      std::size_t cr = contents.find('\r', pos);
      if (cr == std::string_view::npos || cr > end) cr = end;
      texts[l][k].assign(contents.substr(std::min(pos, end), cr - std::min(pos, end)));
      pos = cr;
      if (pos < end) {
        ++pos;  // the CR
        if (pos < end && contents[pos] == '\n') ++pos;
      }
    }
  }
}

LanguageReadResult ReadLanguageFile(const std::string& path, LanguageTable& texts) {
  std::vector<std::uint8_t> bytes;
  try {
    bytes = ReadWholeFile(path);
  } catch (const EPlatformError&) {
    return LanguageReadResult::CannotOpen;
  }
  ParseLanguageFile(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), texts);
  return LanguageReadResult::Ok;
}

void TForm1::LadeSprachen() {
  if (ReadLanguageFile("sprachen.dat", Texts) != LanguageReadResult::Ok) {
    desktop.MessageBox("Die Sprachdatei konnte nicht geladen werden.", "", MessageIcon::None);
    desktop.Terminate(1);
  }
}
