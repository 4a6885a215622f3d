// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// The language file as the game reads it at start-up, and every text drawn on
// every screen in every language.
#include <cstring>
#include <string_view>

#include "fuzz/broken_rule.h"
#include "fuzz/fuzz_environment.h"
#include "fuzz/fuzz_targets.h"
#include "fuzz/small_game_folder.h"
#include "fuzz/start_up_run.h"
#include "graphics/text_engine.h"

namespace kelpen {

namespace {

std::size_t LanguageFileIndex() {
  const std::vector<GameFile>& files = SmallGameFiles();
  for (std::size_t i = 0; i < files.size(); ++i)
    if (files[i].path == "sprachen.dat") return i;
  return files.size();
}

// The table holds pieces of the file, in the file's order, without line ends or
// the end mark; and the texts are drawn in the game's own typeface, whatever
// fonts the machine has.
void CheckTable(TForm1& f, const void* context) {
  const std::string_view file = *static_cast<const std::string_view*>(context);
  std::size_t from = 0;
  bool inOrder = true, clean = true;
  for (const auto& language : f.Texts) {
    for (const std::string& text : language) {
      clean = clean && text.find_first_of("\r\x1A") == std::string::npos;
      if (text.empty()) continue;
      const std::size_t at = file.find(text, from);
      inOrder = inOrder && at != std::string_view::npos;
      if (at != std::string_view::npos) from = at + text.size();
    }
  }
  Require(clean, "no text holds a line end or the end mark");
  Require(inOrder, "the texts are the file's lines in the file's order");
  TextFace* face = f.Pics.BackBuffer->Canvas().Font.Face();
  Require(face != nullptr && face->FamilyName() == "AnuDaw", "the texts are drawn in the game's typeface");
}

}  // namespace

int FuzzTexts(const std::uint8_t* data, std::size_t size) {
  static SmallGameFolder folder(ScratchDir() / "texts-game");
  static const std::size_t languageFile = LanguageFileIndex();
  folder.Replace(languageFile, data, size);
  const std::string_view file(reinterpret_cast<const char*>(data), size);
  StartUpRun run;
  run.replacedFile = "sprachen.dat";
  run.everyLanguage = true;
  run.afterStart = &CheckTable;
  run.context = &file;
  StartDrawAndTakeDown(folder.Path(), run);
  return 0;
}

}  // namespace kelpen
