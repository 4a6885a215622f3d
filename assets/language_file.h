#pragma once
// The language file: five blocks of 37 lines, one text per line, 8-bit bytes.
// A line ends at CR (a following LF belongs to the line end); an LF elsewhere is
// an ordinary character; the file ends at its end or at the first byte 26;
// lines after the 185th are ignored; lines not in the file stay empty.
#include <string>
#include <string_view>

#include "app/pictures.h"

enum class LanguageReadResult { Ok, CannotOpen };

using LanguageTable = std::string[kLanguages][kLinesPerLanguage];

// Splits file contents into the table by the line rules above.
void ParseLanguageFile(std::string_view contents, LanguageTable& texts);
// Reads the file at `path` into the table; on CannotOpen the table is untouched.
LanguageReadResult ReadLanguageFile(const std::string& path, LanguageTable& texts);
