// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
#include "tests/e2e/hostile_folders.h"

#include <cstdint>
#include <functional>
#include <map>

#include "tests/support/game_folder_fixture.h"
#include "tests/support/picture_fixtures.h"

namespace kelpen {

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// The largest picture the game accepts.
constexpr int kLimitW = 1024, kLimitH = 1024;

const char* const kBitmaps[] = {"Haken",   "Brett",    "Score",   "Boje",     "Fisch0",   "Fisch1",
                                "Fisch2",  "Fisch3",   "Fisch4",  "BigFish0", "BigFish1", "BigFish2",
                                "Bretter", "Boje_Ani", "Flaggen", "Angler0",  "Angler1",  "Move0_0",
                                "Move0_1", "Move0_2",  "Move1_0", "Move1_1",  "Move1_2"};

// An RLE8 bitmap of the given size whose data ends at once: every pixel keeps
// palette entry 0. A few dozen bytes, however large it claims to be.
Bytes EmptyRleBitmap(int width, int height) {
  fixtures::BmpFile b;
  b.width = width;
  b.height = height;
  b.bitCount = 8;
  b.compression = 1;
  b.colorsUsed = 2;
  b.palette = {0x00406080, 0x00000000};
  b.pixels = {0, 1};  // end of picture
  return b.Bytes();
}

void AllBitmaps(const fs::path& dir, int width, int height) {
  for (const char* name : kBitmaps)
    WriteFile(dir / "Grafik" / (std::string(name) + ".bmp"), EmptyRleBitmap(width, height));
}

// A progressive JPEG of the given size, its colour the splash colour of the fixture.
Bytes ProgressiveJpeg(int width, int height, bool busy) {
  fixtures::JpegPicture pic = busy ? fixtures::BusyPicture(width, height) : fixtures::JpegPicture{width, height, 3, {}};
  if (!busy) {
    for (int i = 0; i < width * height; ++i) pic.samples.insert(pic.samples.end(), {0x33, 0x66, 0x99});
  }
  fixtures::JpegOptions o;
  o.progressive = true;
  return fixtures::EncodeJpeg(pic, o);
}

// The same JPEG with its last scan repeated until it has `scans` scans.
Bytes WithRepeatedLastScan(Bytes jpeg, int scans) {
  std::size_t last = 0;
  int count = 0;
  for (std::size_t i = 0; i + 1 < jpeg.size(); ++i) {
    if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xDA) {
      last = i;
      ++count;
    }
  }
  const std::size_t end = jpeg.size() - 2;  // before the end marker
  const Bytes scan(jpeg.begin() + static_cast<std::ptrdiff_t>(last), jpeg.begin() + static_cast<std::ptrdiff_t>(end));
  Bytes out(jpeg.begin(), jpeg.begin() + static_cast<std::ptrdiff_t>(end));
  for (; count < scans; ++count) out.insert(out.end(), scan.begin(), scan.end());
  out.insert(out.end(), {0xFF, 0xD9});
  return out;
}

// A small progressive JPEG whose frame header claims width x height.
Bytes ClaimingJpeg(int width, int height) {
  Bytes j = ProgressiveJpeg(16, 16, false);
  for (std::size_t i = 0; i + 8 < j.size(); ++i) {
    if (j[i] == 0xFF && j[i + 1] == 0xC2) {
      j[i + 5] = static_cast<std::uint8_t>(height >> 8);
      j[i + 6] = static_cast<std::uint8_t>(height);
      j[i + 7] = static_cast<std::uint8_t>(width >> 8);
      j[i + 8] = static_cast<std::uint8_t>(width);
      break;
    }
  }
  return j;
}

// An ID3v2.3 tag whose title frame claims almost 2 GB; 64 bytes in all.
Bytes Id3Bomb() {
  Bytes b = {'I', 'D', '3', 3, 0, 0, 0, 0, 0, 54, 'T', 'I', 'T', '2', 0x7F, 0xFF, 0xFF, 0xF0, 0, 0};
  b.resize(64, 'A');
  return b;
}

// A MIDI file of one note held for an hour: 42 bytes.
Bytes HourLongMidi() {
  return {'M', 'T',  'h',  'd', 0,    0,    0,    6,  0,  0, 0, 1, 0, 1,  // one track, 1 tick a beat
          'M', 'T',  'r',  'k', 0,    0,    0,    20,                     //
          0,   0xFF, 0x51, 3,   0x0F, 0x42, 0x40,                         // a beat lasts a second
          0,   0x90, 60,   64,  0x9C, 0x10, 0x80, 60, 64,                 // note on, 3600 beats, off
          0,   0xFF, 0x2F, 0};                                            // end of track
}

// Silent MPEG-2.5 layer III frames at 8 kbit/s (72 ms, 72 bytes each).
Bytes SilentMp3(int seconds) {
  Bytes frame(72, 0);
  frame[0] = 0xFF;
  frame[1] = 0xE3;  // MPEG-2.5, layer III, no checksum
  frame[2] = 0x18;  // 8 kbit/s, 8000 Hz
  frame[3] = 0xC0;  // one channel
  Bytes out;
  for (int i = 0; i < seconds * 1000 / 72; ++i) out.insert(out.end(), frame.begin(), frame.end());
  return out;
}

// A language file of 185 lines; line 0 of language 0 is `firstLength` bytes
// long and every other line `length` bytes, all printable.
std::string LanguageFile(std::size_t firstLength, std::size_t length) {
  std::string s;
  for (int line = 0; line < 185; ++line) {
    const std::size_t n = line == 0 ? firstLength : length;
    for (std::size_t i = 0; i < n; ++i) s += static_cast<char>(i % 7 == 6 ? ' ' : 'a' + (i * 5 + line) % 26);
    s += "\r\n";
  }
  return s;
}

const std::map<std::string, std::function<void(const fs::path&)>>& Kinds() {
  static const std::map<std::string, std::function<void(const fs::path&)>> kinds = {
      {"fixture", [](const fs::path&) {}},
      {"music-id3-bomb", [](const fs::path& d) { WriteFile(d / "Sound/Vorlando_One_0.mp3", Id3Bomb()); }},
      {"music-midi-hour", [](const fs::path& d) { WriteFile(d / "Sound/Vorlando_One_0.mp3", HourLongMidi()); }},
      {"music-half-hour", [](const fs::path& d) { WriteFile(d / "Sound/Vorlando_One_0.mp3", SilentMp3(1800)); }},
      {"bmp-rle-8192", [](const fs::path& d) { AllBitmaps(d, 8192, 8192); }},
      {"bmp-rle-limit", [](const fs::path& d) { AllBitmaps(d, kLimitW, kLimitH); }},
      {"jpeg-claims-8192",
       [](const fs::path& d) {
         for (int i = 0; i < 3; ++i)
           WriteFile(d / ("Grafik/HG" + std::to_string(i) + ".jpg"), ClaimingJpeg(8192, 8192));
       }},
      {"jpeg-2000-scans",
       [](const fs::path& d) {
         WriteFile(d / "Grafik/HG2.jpg", WithRepeatedLastScan(ProgressiveJpeg(1024, 768, false), 2000));
       }},
      {"text-1mb-line", [](const fs::path& d) { WriteFile(d / "sprachen.dat", LanguageFile(1 << 20, 8)); }},
      {"text-185x100kb", [](const fs::path& d) { WriteFile(d / "sprachen.dat", LanguageFile(100000, 100000)); }},
      {"worst-all",
       [](const fs::path& d) {
         AllBitmaps(d, kLimitW, kLimitH);
         for (int i = 0; i < 3; ++i)
           WriteFile(d / ("Grafik/HG" + std::to_string(i) + ".jpg"), ProgressiveJpeg(kLimitW, kLimitH, true));
         WriteFile(d / "Sound/Vorlando_One_0.mp3", SilentMp3(1800));
         WriteFile(d / "sprachen.dat", LanguageFile(1 << 20, 50000));
       }},
      {"worst-60mb-text",
       [](const fs::path& d) {
         AllBitmaps(d, kLimitW, kLimitH);
         WriteFile(d / "sprachen.dat", LanguageFile(1 << 20, 320000));
       }},
  };
  return kinds;
}

}  // namespace

std::vector<std::string> HostileFolderKinds() {
  return {"fixture",       "music-id3-bomb", "music-midi-hour",  "music-half-hour",
          "bmp-rle-8192",  "bmp-rle-limit",  "jpeg-claims-8192", "jpeg-2000-scans",
          "text-1mb-line", "text-185x100kb", "worst-all",        "worst-60mb-text"};
}

bool WriteHostileFolder(const fs::path& dir, const std::string& kind) {
  const auto found = Kinds().find(kind);
  if (found == Kinds().end()) return false;
  WriteGameFolder(dir);
  found->second(dir);
  return true;
}

}  // namespace kelpen
