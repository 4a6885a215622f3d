// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
#include "app/notices.h"

#include "game/language_file.h"

namespace kelpen {

namespace {

// The language's own texts, English where the number names none.
int Known(int language) { return language >= 0 && language < kLanguages ? language : 1; }

}  // namespace

// de, en, fr, es, it (kLanguageCodes), in Windows-1252.
std::string ScreenPictureNotice(const ScreenPictureReport& report, int language) {
  // Each entry ends in a space because the file's name is appended directly: "Picture " and
  // "a.png" give "Picture a.png".
  static const char* const kSaved[kLanguages] = {"Bild ", "Picture ", "Image ", "Imagen ", "Immagine "};
  static const char* const kNoFolder[kLanguages] = {
      "Kein Bild: kein Ordner f\xFCr Bilder", "No picture: no folder for pictures",
      "Pas d'image : aucun dossier d'images", "Sin imagen: no hay carpeta de im\xE1genes",
      "Nessuna immagine: nessuna cartella"};
  // The c after \xE9 is written \x63 because a hex escape swallows all hex digits that follow, and
  // c is one.
  static const char* const kNotWritten[kLanguages] = {
      "Kein Bild: die Datei l\xE4sst sich nicht schreiben", "No picture: the file cannot be written",
      "Pas d'image : le fichier ne peut \xEAtre \xE9\x63rit", "Sin imagen: no se puede escribir el archivo",
      "Nessuna immagine: il file non si pu\xF2 scrivere"};
  const int l = Known(language);
  // No default label, so that a compiler can warn when an outcome is added without its text.
  switch (report.outcome) {
    case ScreenPictureOutcome::Saved: return kSaved[l] + report.file;
    case ScreenPictureOutcome::NoFolder: return kNoFolder[l];
    case ScreenPictureOutcome::NotWritten: return kNotWritten[l];
  }
  // Reached only when the outcome holds none of the named values.
  return kNotWritten[l];
}

std::string SettingsNotKeptNotice(int language) {
  // One entry for each language number, in order. If kLanguages grows, a missing entry compiles as
  // a null pointer, which must not become a std::string.
  static const char* const kNotKept[kLanguages] = {
      "Einstellungen nicht gespeichert: Datei schreibgesch\xFCtzt", "Settings not kept: the file is read-only",
      "R\xE9glages non gard\xE9s : fichier en lecture seule", "Ajustes no guardados: archivo de solo lectura",
      "Impostazioni non salvate: file di sola lettura"};
  return kNotKept[Known(language)];
}

}  // namespace kelpen
