// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
#include "app/own_texts.h"

#include <algorithm>

#include "formats/code_page.h"

namespace kelpen {

namespace {

// The language's own texts, English where the number names none.
int Known(int language) { return language >= 0 && language < kLanguages ? language : 1; }

using Texts = const char* const[kLanguages];

// de, en, fr, es, it (kLanguageCodes), in Windows-1252.
constexpr Texts kTitle = {"Optionen", "Options", "Options", "Opciones", "Opzioni"};
// Every table here is indexed by the number Known() returns, so the order of the languages must be
// the same in each. A row with too few entries still compiles, its last pointers being null.
constexpr Texts kWindowMode = {"Anzeige", "Screen", "Affichage", "Pantalla", "Schermo"};
constexpr Texts kScale = {"Bild", "Picture", "Image", "Imagen", "Immagine"};
// \x63 is a plain c. Written as a letter it would be read as part of the hex escape before it, as
// would a to f and the digits; \x65 below stands for e in the same way.
constexpr Texts kDisplay = {"Monitor", "Display", "\xC9\x63ran", "Monitor", "Monitor"};
constexpr Texts kMusicVolume = {"Musiklautst\xE4rke", "Music volume", "Volume de la musique", "Volumen de la m\xFAsica",
                                "Volume della musica"};
// Names the mute line after the music, not the muting, so its value reads "on" while the music is
// not muted.
constexpr Texts kMute = {"Musik", "Music", "Musique", "M\xFAsica", "Musica"};
constexpr Texts kLanguage = {"Sprache", "Language", "Langue", "Idioma", "Lingua"};
constexpr Texts kPause = {"Pause im Hintergrund", "Pause when inactive", "Pause en arri\xE8re-plan",
                          "Pausa en segundo plano", "Pausa se inattivo"};
constexpr Texts kSettingsFile = {"Einstellungen", "Settings file", "R\xE9glages", "Ajustes", "Impostazioni"};
constexpr Texts kControls = {"Steuerung", "Controls", "Commandes", "Controles", "Comandi"};
constexpr Texts kBack = {"Zur\xFC\x63k", "Back", "Retour", "Volver", "Indietro"};

constexpr Texts kFullscreen = {"Vollbild", "Full screen", "Plein \xE9\x63ran", "Completa", "Intero"};
constexpr Texts kWindow = {"Fenster", "Window", "Fen\xEAtre", "Ventana", "Finestra"};
constexpr Texts kStretch = {"gestreckt", "stretched", "\xE9tir\xE9\x65", "estirada", "allungata"};
// The same in each language, but kept as a table so that it is picked like its neighbours.
constexpr Texts kAspect = {"4:3", "4:3", "4:3", "4:3", "4:3"};
constexpr Texts kInteger = {"ganzzahlig", "whole multiples", "multiples entiers", "m\xFAltiplos enteros",
                            "multipli interi"};
// Separate from kYes and kNo because German and English word a switch and an answer differently,
// though the other three languages do not.
constexpr Texts kOn = {"an", "on", "oui", "s\xED", "s\xEC"};
constexpr Texts kOff = {"aus", "off", "non", "no", "no"};
constexpr Texts kYes = {"ja", "yes", "oui", "s\xED", "s\xEC"};
constexpr Texts kNo = {"nein", "no", "non", "no", "no"};
constexpr Texts kControlKeys = {"Pfeile, Enter, Esc", "arrows, Enter, Esc", "fl\xE8\x63hes, Entr\xE9\x65, \xC9\x63h",
                                "flechas, Intro, Esc", "frecce, Invio, Esc"};
constexpr Texts kHint = {"F1 oder Start am Gamepad: Optionen", "F1 or the pad's Start: options",
                         "F1 ou Start de la manette : options", "F1 o Start del mando: opciones",
                         "F1 o Start del gamepad: opzioni"};

}  // namespace

// The notices.

std::string VolumeNotice(const MusicVolume& music, int language) {
  static const char* const kMusic[kLanguages] = {"Musik", "Music", "Musique", "M\xFAsica", "Musica"};
  // Hides the options screen's kOff inside this function: the notice stands alone and has to name
  // the music, where that line needs only "off".
  static const char* const kOff[kLanguages] = {"Musik aus", "Music off", "Musique coup\xE9\x65", "M\xFAsica apagada",
                                               "Musica spenta"};
  const int l = Known(language);
  // Tested before the volume, which keeps its number while muted and would otherwise be shown as
  // if it were heard.
  if (music.muted) return kOff[l];
  // The first piece is made a std::string because two character pointers cannot be added. A volume
  // of 130 would read "Music 100 %".
  return std::string(kMusic[l]) + " " + std::to_string(std::clamp(music.volume, 0, 100)) + " %";
}

std::string ScreenPictureNotice(const ScreenPictureReport& report, int language) {
  // The trailing space separates the word from the file name joined to it below.
  static const char* const kSaved[kLanguages] = {"Bild ", "Picture ", "Image ", "Imagen ", "Immagine "};
  static const char* const kNoFolder[kLanguages] = {
      "Kein Bild: kein Ordner f\xFCr Bilder", "No picture: no folder for pictures",
      "Pas d'image : aucun dossier d'images", "Sin imagen: no hay carpeta de im\xE1genes",
      "Nessuna immagine: nessuna cartella"};
  static const char* const kNotWritten[kLanguages] = {
      "Kein Bild: die Datei l\xE4sst sich nicht schreiben", "No picture: the file cannot be written",
      "Pas d'image : le fichier ne peut \xEAtre \xE9\x63rit", "Sin imagen: no se puede escribir el archivo",
      "Nessuna immagine: il file non si pu\xF2 scrivere"};
  const int l = Known(language);
  // Each outcome returns from its case; the line after the switch serves a value outside the
  // enumeration.
  switch (report.outcome) {
    case ScreenPictureOutcome::Saved: return kSaved[l] + report.file;
    case ScreenPictureOutcome::NoFolder: return kNoFolder[l];
    case ScreenPictureOutcome::NotWritten: return kNotWritten[l];
  }
  return kNotWritten[l];
}

std::string SettingsNotKeptNotice(int language) {
  static const char* const kNotKept[kLanguages] = {
      "Einstellungen nicht gespeichert: Datei schreibgesch\xFCtzt", "Settings not kept: the file is read-only",
      "R\xE9glages non gard\xE9s : fichier en lecture seule", "Ajustes no guardados: archivo de solo lectura",
      "Impostazioni non salvate: file di sola lettura"};
  // A number such as -1 or one past the last language picks entry 1, so the index stays within the
  // table.
  return kNotKept[Known(language)];
}

// The options screen.

std::string OptionsTitle(int language) { return kTitle[Known(language)]; }

// Gives the left-hand label only; OptionValueText() supplies what stands beside it. A new
// OptionItem needs a case in both, or its line shows up empty.
std::string OptionName(OptionItem item, int language) {
  const int l = Known(language);
  switch (item) {
    case OptionItem::WindowMode: return kWindowMode[l];
    case OptionItem::Scale: return kScale[l];
    case OptionItem::Display: return kDisplay[l];
    case OptionItem::MusicVolume: return kMusicVolume[l];
    case OptionItem::Mute: return kMute[l];
    case OptionItem::Language: return kLanguage[l];
    case OptionItem::PauseWhenInactive: return kPause[l];
    case OptionItem::SettingsFile: return kSettingsFile[l];
    case OptionItem::Controls: return kControls[l];
    case OptionItem::Back: return kBack[l];
  }
  return "";
}

std::string OptionValueText(OptionItem item, const OptionValues& values, const OptionsPlace& place,
                            const LanguageTable& texts, int language) {
  // `l` picks the wording of the values, while `values` holds what they are; the language line
  // below is the one that does not use it.
  const int l = Known(language);
  const WindowSettings& window = values.window;
  switch (item) {
    case OptionItem::WindowMode: return window.mode == WindowMode::Fullscreen ? kFullscreen[l] : kWindow[l];
    case OptionItem::Scale:
      // Whatever is neither Stretch nor Aspect is worded as the whole-multiple scale.
      return window.scale == FrameScale::Stretch  ? kStretch[l]
             : window.scale == FrameScale::Aspect ? kAspect[l]
                                                  : kInteger[l];
    // Displays are numbered from 0 inside and from 1 for the player: display 1 of 2 reads "2 / 2".
    case OptionItem::Display: return std::to_string(window.display + 1) + " / " + std::to_string(place.displays);
    // Shows the stored volume even while muted, as the mute line has its own value.
    case OptionItem::MusicVolume: return std::to_string(values.music.volume) + " %";
    case OptionItem::Mute: return values.music.muted ? kOff[l] : kOn[l];
    case OptionItem::Language:
      // Looked up by the language chosen in `values`, not the one the screen is written in.
      // Known() runs before the cast, so a negative number becomes 1 and not a huge unsigned
      // index.
      return TextOf(texts, static_cast<unsigned>(Known(values.language)), TextLine::LanguageName);
    case OptionItem::PauseWhenInactive: return window.pauseWhenInactive ? kYes[l] : kNo[l];
    // The path is held in UTF-8, while the screen's other texts are Windows-1252.
    case OptionItem::SettingsFile: return Cp1252OfUtf8(place.settingsFile);
    case OptionItem::Controls: return kControlKeys[l];
    case OptionItem::Back: return "";
  }
  return "";
}

std::string OptionsHint(int language) { return kHint[Known(language)]; }

}  // namespace kelpen
