// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// The cost of text in the 1024 x 768 back buffer: a frame of the language screen
// whose first name is a line of a megabyte (a language file may hold such a
// line), the same screen with its ordinary names, single texts measured and
// drawn as the screens do it, and a whole file of long lines with what the face
// keeps of them. Uses the game's typeface, else the system's sans face.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "app/form1.h"
#include "graphics/graphics.h"
#include "graphics/text_engine.h"
#include "platform/headless/headless_desktop.h"

namespace kelpen {

namespace {

const std::string kFontFile = KELPEN_DATA_DIR "/AnuDaw.ttf";
// \347 (a c with cedilla) is octal because an octal escape ends after three
// digits; \xE7 would take the "a" that follows into it.
const std::string kNames[5] = {"Deutsch", "English", "Fran\347ais", "Espa\xF1ol", "Italiano"};

std::string Megabyte() {
  std::string s;
  while (s.size() < (1u << 20)) s += "Deutsch \xC4\xD6\xDC\xDF Sprache ";
  return s;
}

bool FaceReady() {
  static const bool ready = [] {
    AddFontFile(kFontFile);  // stays registered for the whole run
    TBitmap probe;
    probe.Canvas().Font.SetName("AnuDaw");
    probe.Canvas().Font.SetSize(16);
    return probe.Canvas().Font.Face() != nullptr;
  }();
  return ready;
}

// The language screen as the game draws it, with plain flags: no game folder is needed.
struct LanguageScreen {
  HeadlessDesktop desk;
  TForm1 form{desk};
  explicit LanguageScreen(const std::string& firstName) {
    form.Pics.BackBuffer = std::make_unique<TBitmap>();
    form.Pics.BackBuffer->SetSize(1024, 768);
    form.Pics.BackBuffer->Canvas().Font.SetName("AnuDaw");
    for (int l = 0; l < 5; ++l) {
      form.Pics.FlagImages[l] = std::make_unique<TBitmap>();
      form.Pics.FlagImages[l]->SetSize(250, 150);
      form.Texts[l][0] = kNames[l];
    }
    form.Texts[0][0] = firstName;
    form.G.GameScreen = gsLanguage;
    form.G.Language = 2;
  }
};

void LanguageFrame(benchmark::State& state, const std::string& firstName) {
  if (!FaceReady()) {
    state.SkipWithError("no typeface");
    return;
  }
  LanguageScreen screen(firstName);
  screen.form.PaintBox1Paint();  // glyphs made once, outside the timing
  for (auto _ : state) screen.form.PaintBox1Paint();
  state.counters["first name bytes"] = static_cast<double>(firstName.size());
}

void LanguageScreenMegabyteName(benchmark::State& state) { LanguageFrame(state, Megabyte()); }
BENCHMARK(LanguageScreenMegabyteName)->Unit(benchmark::kMillisecond);

void LanguageScreenOrdinaryNames(benchmark::State& state) { LanguageFrame(state, kNames[0]); }
BENCHMARK(LanguageScreenOrdinaryNames)->Unit(benchmark::kMillisecond);

// The first frame after the faces were opened: every glyph it shows is made.
void LanguageScreenMegabyteNameFirstFrame(benchmark::State& state) {
  if (!FaceReady()) {
    state.SkipWithError("no typeface");
    return;
  }
  LanguageScreen screen(Megabyte());
  for (auto _ : state) {
    state.PauseTiming();
    ReleaseAllTextFaces();
    state.ResumeTiming();
    screen.form.PaintBox1Paint();
  }
}
BENCHMARK(LanguageScreenMegabyteNameFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(3);

// TextWidth and a centred TextOut, as TextCentred does it, at 16 pt.
void CentredText(benchmark::State& state, const std::string& text) {
  if (!FaceReady()) {
    state.SkipWithError("no typeface");
    return;
  }
  TBitmap buffer;
  buffer.SetSize(1024, 768);
  TCanvas& c = buffer.Canvas();
  c.Font.SetName("AnuDaw");
  c.Font.SetSize(16);
  c.Brush.SetStyle(bsClear);
  c.TextOut(512 - c.TextWidth(text) / 2, 360, text);
  for (auto _ : state) c.TextOut(512 - c.TextWidth(text) / 2, 360, text);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}

void CentredMegabyteLine(benchmark::State& state) { CentredText(state, Megabyte()); }
BENCHMARK(CentredMegabyteLine)->Unit(benchmark::kMicrosecond);

void CentredMenuEntry(benchmark::State& state) { CentredText(state, "Mitwirkende"); }
BENCHMARK(CentredMenuEntry)->Unit(benchmark::kMicrosecond);

// A language file's 185 lines of 100 kB each, every one measured and drawn
// centred: the glyphs the face holds afterwards are all the text keeps in memory.
void DistinctLongLines(benchmark::State& state) {
  if (!FaceReady()) {
    state.SkipWithError("no typeface");
    return;
  }
  std::vector<std::string> lines;
  for (int l = 0; l < 185; ++l) {
    std::string line = "Zeile " + std::to_string(l) + ": ";
    while (line.size() < 100'000)
      line += kNames[(line.size() + static_cast<std::size_t>(l)) % 5] + " \xE4\xF6\xFC\xDF ";
    lines.push_back(std::move(line));
  }
  TBitmap buffer;
  buffer.SetSize(1024, 768);
  TCanvas& c = buffer.Canvas();
  c.Font.SetName("AnuDaw");
  c.Font.SetSize(16);
  for (auto _ : state)
    for (const std::string& line : lines) c.TextOut(512 - c.TextWidth(line) / 2, 360, line);
  state.counters["glyphs held"] = static_cast<double>(c.Font.Face()->GlyphImagesHeld());
  state.counters["coverage bytes held"] = static_cast<double>(c.Font.Face()->CoverageBytesHeld());
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * 185 * 100'000);
}
BENCHMARK(DistinctLongLines)->Unit(benchmark::kMillisecond);

void WidthOfMegabyteLine(benchmark::State& state) {
  if (!FaceReady()) {
    state.SkipWithError("no typeface");
    return;
  }
  const std::string line = Megabyte();
  TBitmap buffer;
  TCanvas& c = buffer.Canvas();
  c.Font.SetName("AnuDaw");
  c.Font.SetSize(16);
  for (auto _ : state) benchmark::DoNotOptimize(c.TextWidth(line));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(line.size()));
}
BENCHMARK(WidthOfMegabyteLine)->Unit(benchmark::kMicrosecond);

}  // namespace

}  // namespace kelpen
