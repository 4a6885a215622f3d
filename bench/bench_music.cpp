// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// The music player's OPEN (on the calling thread, at start-up: a quick look at
// the file and the device) and its decode (in the background: reading the
// frames and decoding them), for the game's music and for files made to cost much.
// Counters: open_ms, decode_ms, loop_s (the loop's length) and peak_MB (the
// process's peak resident memory so far; run one case per process to read it
// for that case alone, e.g. --benchmark_filter=Music/ThirtyMinutes).
//
// Runs on SDL's dummy audio driver unless SDL_AUDIODRIVER says otherwise;
// KELPEN_MUSIC_FILE adds a case for any file.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "sound/mci_music.h"

namespace kelpen {

namespace {

namespace fs = std::filesystem;

std::string Frame(unsigned char b1, unsigned char b2, unsigned char b3, std::size_t bytes) {
  std::string frame(bytes, '\0');
  frame[0] = '\xFF';
  frame[1] = static_cast<char>(b1);
  frame[2] = static_cast<char>(b2);
  frame[3] = static_cast<char>(b3);
  return frame;
}

// The files, written once into a folder of the bench's own.
class Files {
 public:
  Files() : dir_(fs::temp_directory_path() / ("kelpen-bench-music-" + std::to_string(::getpid()))) {
    fs::create_directories(dir_);
    // 30 minutes at 8 kbit/s: MPEG-2.5, 8 kHz mono, 72-byte frames of 576 samples.
    Put("thirty_minutes_8kbit.mp3", Frame(0xE3, 0x18, 0xC0, 72), 30 * 60 * 8000 / 576);
    // 10 minutes at 128 kbit/s, 44.1 kHz stereo: more than is read (9.6 MB).
    Put("ten_minutes_128kbit.mp3", Frame(0xFB, 0x90, 0x00, 417), 10 * 60 * 44100 / 1152);
    // 64 bytes: an ID3v2 tag of 50 whose UTF-16 title frame claims two gigabytes.
    std::string tag = std::string("ID3\x03\x00\x00\x00\x00\x00\x28", 10) + "TIT2" + "\x7F\xFF\xFF\xF0" +
                      std::string(2, '\0') + "\x01\xFF\xFE";
    tag += std::string(64 - tag.size(), 'A');
    Put("gigantic_id3_frame.mp3", tag);
    // 43 bytes of MIDI: one note held for an hour (691200 ticks at 96 a beat, 120 beats a minute).
    Put("midi_hour.mp3", std::string("MThd\x00\x00\x00\x06\x00\x00\x00\x01\x00\x60"
                                     "MTrk\x00\x00\x00\x15"
                                     "\x00\xFF\x51\x03\x07\xA1\x20"
                                     "\x00\x90\x3C\x64"
                                     "\xAA\x98\x00\x80\x3C\x00"
                                     "\x00\xFF\x2F\x00",
                                     43));
  }
  ~Files() {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }

 private:
  // Written piece by piece, so that making the files leaves no mark on the peak memory.
  void Put(const std::string& name, const std::string& bytes, int times = 1) {
    std::ofstream out(dir_ / name, std::ios::binary);
    for (int i = 0; i < times; ++i) out << bytes;
  }
  fs::path dir_;
};

const Files& TheFiles() {
  static const Files files;
  return files;
}

double PeakMegabytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) == 0) return std::strtod(line.c_str() + 6, nullptr) / 1024.0;
  }
  return 0.0;
}

void OpenAndDecode(benchmark::State& state, const std::string& file) {
  ::setenv("SDL_AUDIODRIVER", "dummy", 0);
  double openMs = 0, decodeMs = 0, loopSeconds = 0;
  for (auto _ : state) {
    MciMusic music;
    const auto t0 = std::chrono::steady_clock::now();
    music.SendString("OPEN " + file + " ALIAS Musik");
    const auto t1 = std::chrono::steady_clock::now();
    music.WaitUntilDecoded();
    const auto t2 = std::chrono::steady_clock::now();
    openMs += std::chrono::duration<double, std::milli>(t1 - t0).count();
    decodeMs += std::chrono::duration<double, std::milli>(t2 - t1).count();
    loopSeconds = static_cast<double>(music.LoopFrames()) / 44100.0;
    state.SetIterationTime(std::chrono::duration<double>(t2 - t0).count());
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["open_ms"] = openMs / n;
  state.counters["decode_ms"] = decodeMs / n;
  state.counters["loop_s"] = loopSeconds;
  state.counters["peak_MB"] = PeakMegabytes();
}

void GameMusic(benchmark::State& state) { OpenAndDecode(state, KELPEN_DATA_DIR "/Sound/Vorlando_One_0.mp3"); }
void ThirtyMinutes8kbit(benchmark::State& state) { OpenAndDecode(state, TheFiles().Path("thirty_minutes_8kbit.mp3")); }
void TenMinutes128kbit(benchmark::State& state) { OpenAndDecode(state, TheFiles().Path("ten_minutes_128kbit.mp3")); }
void GiganticId3Frame(benchmark::State& state) { OpenAndDecode(state, TheFiles().Path("gigantic_id3_frame.mp3")); }
void MidiHour(benchmark::State& state) { OpenAndDecode(state, TheFiles().Path("midi_hour.mp3")); }
void AnyFile(benchmark::State& state) { OpenAndDecode(state, std::getenv("KELPEN_MUSIC_FILE")); }

BENCHMARK(GameMusic)->Name("Music/GameMusic")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(ThirtyMinutes8kbit)->Name("Music/ThirtyMinutes8kbit")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(TenMinutes128kbit)->Name("Music/TenMinutes128kbit")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(GiganticId3Frame)->Name("Music/GiganticId3Frame")->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(MidiHour)->Name("Music/MidiHour")->UseManualTime()->Unit(benchmark::kMicrosecond);

const bool kAnyFile = [] {
  if (std::getenv("KELPEN_MUSIC_FILE") != nullptr) {
    benchmark::RegisterBenchmark("Music/KELPEN_MUSIC_FILE", AnyFile)->UseManualTime()->Unit(benchmark::kMillisecond);
  }
  return true;
}();

}  // namespace

}  // namespace kelpen
