// The music player behind the multimedia command strings: silent failures,
// commands out of order, an endless gapless loop. Runs on SDL's dummy audio
// driver (set for the test run).
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "platform/mci_music.h"
#include "tests/game_folder_fixture.h"

namespace fs = std::filesystem;

namespace {

// Drives MciMusic with command strings and reads the outcome from its query methods, since
// SendString's result is not looked at. The fixture writes a 50 ms WAV file into a fresh folder,
// and its samples serve as the reference for the decoded loop. Playback advances on another
// thread, so checks that depend on progress go through WaitFor. The gapless checks need no device:
// HeaderFrame builds the bytes, ReadMp3GaplessInfo takes the delay and padding from them, and
// GaplessSpan turns these into the range of decoded samples to keep.
constexpr int kRate = 44100;

// A folder of its own under the temporary directory, removed afterwards.
class TempDir {
 public:
  TempDir() {
    static int counter = 0;
    // The process id keeps parallel test runs apart and the counter keeps folders of one run
    // apart: the first two end in -0 and -1.
    path_ = fs::temp_directory_path() /
            ("kelpen-music-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    fs::create_directories(path_);
  }
  ~TempDir() {
    std::error_code ec;
    // The overload with an error code does not report a failed removal by throwing; an exception
    // leaving a destructor would end the whole test run.
    fs::remove_all(path_, ec);
  }
  const fs::path& Path() const { return path_; }

 private:
  fs::path path_;
};

// Low byte first, as WAV wants it: 0x1234 becomes 34 12.
void Put16(std::string& s, unsigned v) {
  s += static_cast<char>(v & 0xFF);
  s += static_cast<char>((v >> 8) & 0xFF);
}
// The low half goes first, so 44100 (0xAC44) becomes 44 AC 00 00.
void Put32(std::string& s, unsigned v) {
  Put16(s, v & 0xFFFF);
  Put16(s, v >> 16);
}

// Interleaved stereo 16-bit samples: a tone on the left, a ramp on the right, so
// that every frame differs from its neighbours and a shift or a gap shows.
std::vector<std::int16_t> TestSamples(int frames) {
  std::vector<std::int16_t> pcm;
  for (int i = 0; i < frames; ++i) {
    // 441 Hz at 44100 frames a second repeats every 100 frames.
    pcm.push_back(static_cast<std::int16_t>(std::lround(8000.0 * std::sin(2 * 3.141592653589793 * 441.0 * i / kRate))));
    // The ramp fits 16 bits for the lengths used here: frame 2204 gives 428, and frame 6614 of the
    // tripled file gives 31298. Past 6824 frames it would exceed 32767.
    pcm.push_back(static_cast<std::int16_t>(i * 7 - 15000));
  }
  return pcm;
}

std::string WavBytes(const std::vector<std::int16_t>& pcm) {
  std::string data;
  for (std::int16_t v : pcm) Put16(data, static_cast<std::uint16_t>(v));
  std::string s = "RIFF";
  // The RIFF size leaves out its own first 8 bytes: 36 header bytes plus the data. For 2205 frames
  // that is 36 + 8820 = 8856, in a file of 8864 bytes.
  Put32(s, static_cast<unsigned>(36 + data.size()));
  s += "WAVEfmt ";
  Put32(s, 16);
  Put16(s, 1);  // PCM
  Put16(s, 2);
  Put32(s, kRate);
  // Bytes per second: two channels of two bytes make 4 bytes a frame, the same 4 that follows as
  // the block size.
  Put32(s, kRate * 4);
  Put16(s, 4);
  Put16(s, 16);
  s += "data";
  Put32(s, static_cast<unsigned>(data.size()));
  return s + data;
}

// Waits for a condition the audio thread brings about; false if it never comes.
template <typename Condition>
bool WaitFor(Condition condition) {
  // Ten seconds is only the limit for a failure; a condition that holds returns at the next look,
  // at most about 5 ms later. The steady clock keeps a change of the system time from moving the
  // deadline.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

// Sets an environment variable for the lifetime of the object.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) {
      // Copied before setenv runs, because the pointer from getenv may no longer be valid once the
      // variable changes.
      old_ = old;
      hadOld_ = true;
    }
    ::setenv(name, value, 1);
  }
  ~ScopedEnv() {
    if (hadOld_) {
      ::setenv(name_.c_str(), old_.c_str(), 1);
    } else {
      ::unsetenv(name_.c_str());
    }
  }

 private:
  std::string name_, old_;
  // Tells a variable that was unset from one set to an empty string, so that the destructor
  // restores the right one of the two.
  bool hadOld_ = false;
};

class MciMusicTest : public ::testing::Test {
 protected:
  // Runs before each test on a new fixture object, so every test has its own folder and file.
  void SetUp() override {
    samples_ = TestSamples(kFrames);
    WriteFile(dir_.Path() / "tone.wav", WavBytes(samples_));
  }
  // The file name as the game writes it: a backslash between folder and file.
  std::string ToneName() const { return dir_.Path().string() + "\\tone.wav"; }

  static constexpr int kFrames = 2205;  // 50 ms
  TempDir dir_;
  std::vector<std::int16_t> samples_;
};

}  // namespace

TEST_F(MciMusicTest, OpensDecodesAndLoopsWithoutEnd) {
  MciMusic music;
  music.SendString("open " + ToneName() + " Alias Musik");
  ASSERT_TRUE(music.IsOpen());
  ASSERT_EQ(music.DeviceRate(), kRate);
  ASSERT_EQ(music.DeviceChannels(), 2);
  // Must hold before the samples are compared: the comparison reads 2 * 2205 = 4410 values from
  // the loop's memory, and a shorter loop would be read past its end.
  ASSERT_EQ(music.LoopFrames(), static_cast<std::size_t>(kFrames));
  EXPECT_TRUE(std::equal(samples_.begin(), samples_.end(), reinterpret_cast<const std::int16_t*>(music.LoopBytes())))
      << "the loop holds exactly the file's samples";
  EXPECT_FALSE(music.IsPlaying());

  music.SendString("Play musik from 0 repeat");
  // 5 * 2205 = 11025 frames are a quarter of a second. The count has to run on across the repeats
  // for this to come true.
  ASSERT_TRUE(WaitFor([&] { return music.FramesPlayed() > 5u * kFrames; }));
  EXPECT_TRUE(music.IsPlaying()) << "still playing after five times its length";

  // Opened as Musik, played as musik and closed as MUSIK: the case of commands and aliases must
  // not matter.
  music.SendString("CLOSE MUSIK");
  EXPECT_FALSE(music.IsOpen());
  EXPECT_FALSE(music.IsPlaying());
}

TEST_F(MciMusicTest, PlayWithoutRepeatPlaysOnceAndPlayAgainRestarts) {
  MciMusic music;
  // The quoted form of the file name; the other tests send it without quotes.
  music.SendString("OPEN \"" + ToneName() + "\" ALIAS Musik");
  ASSERT_TRUE(music.IsOpen());
  music.SendString("PLAY Musik FROM 0");
  ASSERT_TRUE(WaitFor([&] { return !music.IsPlaying(); }));
  // Exactly one pass is counted, without any silence that fills up the last device buffer.
  EXPECT_EQ(music.FramesPlayed(), static_cast<std::uint64_t>(kFrames));

  music.SendString("PLAY Musik FROM 0 REPEAT");
  EXPECT_TRUE(music.IsPlaying());
  // More than 4410 frames prove a repeat whether the count starts again at 0 or goes on from the
  // first pass's 2205.
  ASSERT_TRUE(WaitFor([&] { return music.FramesPlayed() > 2u * kFrames; }));
  EXPECT_TRUE(music.IsPlaying());
}

TEST_F(MciMusicTest, FailuresAreSilentAndLeaveNothingOpen) {
  WriteFile(dir_.Path() / "notes.txt", std::string("These are not the sounds you are looking for.\n"));
  WriteFile(dir_.Path() / "empty.mp3", std::string());
  std::string noise;
  // Repeatable bytes from 0 to 250, starting 13, 151. As 0xFF never occurs, no MPEG frame header
  // can be found by chance.
  for (int i = 0; i < 20000; ++i) noise += static_cast<char>((i * 7919 + 13) % 251);
  WriteFile(dir_.Path() / "noise.mp3", noise);
  // The header takes 44 bytes; 30 end it in the middle of the bytes-per-second field, before the
  // data chunk.
  WriteFile(dir_.Path() / "cut.wav", WavBytes(samples_).substr(0, 30));

  const struct {
    const char* what;
    fs::path file;
  } cases[] = {
      {"missing file", dir_.Path() / "Sound" / "missing.mp3"},
      {"a folder", dir_.Path()},
      {"text", dir_.Path() / "notes.txt"},
      {"empty file", dir_.Path() / "empty.mp3"},
      {"bytes that are no audio", dir_.Path() / "noise.mp3"},
      {"a WAV cut inside its header", dir_.Path() / "cut.wav"},
  };
  for (const auto& c : cases) {
    // A new player for each case, so that one failure cannot hide or cause the next.
    MciMusic music;
    music.SendString("OPEN " + c.file.string() + " ALIAS Musik");
    EXPECT_FALSE(music.IsOpen()) << c.what;
    music.SendString("PLAY Musik FROM 0 REPEAT");
    EXPECT_FALSE(music.IsPlaying()) << c.what;
    music.SendString("CLOSE Musik");
    // the failed attempt left no device behind: a good file opens afterwards
    music.SendString("OPEN " + ToneName() + " ALIAS Musik");
    EXPECT_TRUE(music.IsOpen()) << c.what;
  }
}

TEST_F(MciMusicTest, NoAudioDeviceIsSilent) {
  MciMusic music;
  {
    // The inner block restores the driver before the last OPEN. That one uses the same player, so
    // it can succeed only if the failed start did not stick.
    ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    music.SendString("OPEN " + ToneName() + " ALIAS Musik");
    EXPECT_FALSE(music.IsOpen());
    music.SendString("PLAY Musik FROM 0 REPEAT");
    EXPECT_FALSE(music.IsPlaying());
    music.SendString("CLOSE Musik");
  }
  music.SendString("OPEN " + ToneName() + " ALIAS Musik");
  EXPECT_TRUE(music.IsOpen()) << "the failed attempt left the audio system usable";
}

TEST_F(MciMusicTest, CommandsOutOfOrderOrForOtherNamesDoNothing) {
  MciMusic music;
  music.SendString("PLAY Musik FROM 0 REPEAT");  // nothing open yet
  music.SendString("CLOSE Musik");
  EXPECT_FALSE(music.IsOpen());
  EXPECT_FALSE(music.IsPlaying());

  music.SendString("OPEN " + ToneName() + " ALIAS Musik");
  ASSERT_TRUE(music.IsOpen());
  music.SendString("PLAY Other FROM 0 REPEAT");
  EXPECT_FALSE(music.IsPlaying()) << "another alias";
  // Refused outright, not played from 0 instead.
  music.SendString("PLAY Musik FROM 500 REPEAT");
  EXPECT_FALSE(music.IsPlaying()) << "a start it cannot carry out";
  // An unknown command and an empty string must leave the open sound as it is.
  music.SendString("SEEK Musik TO START");
  music.SendString("");
  music.SendString("CLOSE Other");
  EXPECT_TRUE(music.IsOpen()) << "closing another alias";

  WriteFile(dir_.Path() / "long.wav", WavBytes(TestSamples(3 * kFrames)));
  // The alias is still in use, so the loop stays at 2205 frames instead of growing to 6615; the
  // file is taken only after CLOSE, at the end of this test.
  music.SendString("OPEN " + (dir_.Path() / "long.wav").string() + " ALIAS Musik");
  EXPECT_EQ(music.LoopFrames(), static_cast<std::size_t>(kFrames)) << "a second OPEN leaves the first sound";

  music.SendString("CLOSE Musik");
  music.SendString("CLOSE Musik");
  EXPECT_FALSE(music.IsOpen());
  music.SendString("PLAY Musik FROM 0 REPEAT");
  EXPECT_FALSE(music.IsPlaying()) << "after CLOSE";

  music.SendString("OPEN " + (dir_.Path() / "long.wav").string() + " ALIAS Musik");
  EXPECT_EQ(music.LoopFrames(), static_cast<std::size_t>(3 * kFrames)) << "opened again after closing";
}

TEST(MciMusicData, TheGameMusicLoopsWithoutGapOrStep) {
  // A backslash path, as in the game's own commands; the plain file stream further down needs
  // forward slashes.
  const std::string file = std::string(KELPEN_DATA_DIR) + "\\Sound\\Vorlando_One_0.mp3";
  MciMusic music;
  music.SendString("OPEN " + file + " ALIAS Musik");
  ASSERT_TRUE(music.IsOpen());
  ASSERT_EQ(music.DeviceRate(), kRate);
  ASSERT_EQ(music.DeviceChannels(), 2);

  // 40 bars at 100 beats per minute, four beats a bar: 96 s, not a sample more
  // (the encoder's silence is gone).
  const std::size_t n = music.LoopFrames();
  ASSERT_EQ(n, static_cast<std::size_t>(96 * kRate));
  const std::int16_t* pcm = reinterpret_cast<const std::int16_t*>(music.LoopBytes());

  for (int ch = 0; ch < 2; ++ch) {
    std::vector<int> steps(n - 1);
    // Samples alternate left and right, so neighbours in one channel are two apart. The
    // subtraction is done in int and cannot overflow 16 bits.
    for (std::size_t i = 0; i + 1 < n; ++i) steps[i] = std::abs(pcm[2 * (i + 1) + ch] - pcm[2 * i + ch]);
    // Finds the step that 99.9 percent of the steps do not exceed, without sorting all 4.2
    // million. Using the plain maximum would let a single loud attack excuse a click at the seam.
    std::nth_element(steps.begin(), steps.begin() + static_cast<std::ptrdiff_t>(steps.size() * 999 / 1000), steps.end());
    const int usualLargest = steps[steps.size() * 999 / 1000];
    const int seam = std::abs(pcm[ch] - pcm[2 * (n - 1) + ch]);
    EXPECT_LE(seam, usualLargest) << "channel " << ch << ": the step from the last sample to the first";

    // no silence on either side of the seam: 20 ms at the end and at the start
    auto rms = [&](std::size_t from) {
      double sum = 0;
      // 882 frames are 20 ms at 44100. The product is formed in double because squares of 16-bit
      // samples soon overflow an int sum.
      for (std::size_t i = from; i < from + 882; ++i) sum += double(pcm[2 * i + ch]) * pcm[2 * i + ch];
      return std::sqrt(sum / 882);
    };
    EXPECT_GT(rms(0), 300.0) << "channel " << ch;
    EXPECT_GT(rms(n - 882), 300.0) << "channel " << ch;
  }
  int peak = 0;
  // Widened to int first, so that -32768 has a positive counterpart.
  for (std::size_t i = 0; i < 2 * n; ++i) peak = std::max(peak, std::abs(int(pcm[i])));
  EXPECT_LT(peak, 32000) << "no clipping";

  std::ifstream in(KELPEN_DATA_DIR "/Sound/Vorlando_One_0.mp3", std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_LE(bytes.size(), 3u * 1024 * 1024);
  const auto info = ReadMp3GaplessInfo(bytes);
  ASSERT_TRUE(info.has_value());
  EXPECT_EQ(info->sampleRate, 44100u);
  // Two independent ways to one length: the tag's arithmetic and the count of frames really
  // decoded.
  EXPECT_EQ(info->MusicSamples(), n) << "the file's tag tells the length of one period";
}

namespace {

// The first frame of an MP3 file: an MPEG header, zeroed side information, an
// Info header with the given flags and a LAME tag with delay and padding.
std::string HeaderFrame(bool mpeg1, bool mono, std::uint32_t flags, std::uint32_t frames, unsigned delay,
                        unsigned padding, const char* encoder = "LAME3.100") {
  std::string s;
  s += '\xFF';
  s += static_cast<char>(mpeg1 ? 0xFB : 0xF3);  // MPEG-1 or MPEG-2, layer III, no CRC
  s += static_cast<char>(0x90);                 // bit rate index 9, 44.1 kHz (22.05 kHz for MPEG-2)
  s += static_cast<char>(mono ? 0xC0 : 0x00);
  // The side information's size depends on version and channels, and it decides where "Info"
  // starts: at byte 36 for MPEG-1 stereo, 21 for MPEG-1 mono or MPEG-2 stereo.
  s += std::string(mpeg1 ? (mono ? 17 : 32) : (mono ? 9 : 17), '\0');
  s += "Info";
  // High byte first, unlike the WAV fields: 3680 becomes 00 00 0E 60.
  for (int shift = 24; shift >= 0; shift -= 8) s += static_cast<char>((flags >> shift) & 0xFF);
  // A field whose flag is missing takes no room, so the LAME tag moves: flags 15 put 112 bytes
  // before it, flags 1 only 4. The non-zero filler makes a reader that miscounts pick up wrong
  // values.
  if (flags & 1) {
    for (int shift = 24; shift >= 0; shift -= 8) s += static_cast<char>((frames >> shift) & 0xFF);
  }
  if (flags & 2) s += std::string(4, '\x11');
  if (flags & 4) s += std::string(100, '\x22');
  if (flags & 8) s += std::string(4, '\x33');
  std::string tag = std::string(encoder) + std::string(36, '\0');
  tag.resize(36);
  // Two 12-bit values share three bytes: delay 0xABC and padding 0x123 become AB C1 23. Neither
  // may exceed 4095.
  tag[21] = static_cast<char>(delay >> 4);
  tag[22] = static_cast<char>(((delay & 0xF) << 4) | (padding >> 8));
  tag[23] = static_cast<char>(padding & 0xFF);
  return s + tag + std::string(200, '\0');
}

}  // namespace

// A tag without a frame count is still found, with frames at 0. The cut at 170 bytes falls 14
// bytes into the LAME tag, which starts at 156: the encoder's name is there, the delay at 177 is
// not.
TEST(Mp3GaplessInfo, ReadsDelayAndPaddingFromTheHeaderFrame) {
  // The tag's size holds 7 bits a byte and leaves out the 10-byte header: 01 05 means 128 + 5 =
  // 133. The explicit length 10 is needed because the literal contains zero bytes.
  const std::string id3 = std::string("ID3\x04\x00\x00\x00\x00\x01\x05", 10) + std::string(133, 'x');
  const struct {
    const char* what;
    std::string file;
    bool found;
    std::uint32_t rate, perFrame, frames, delay, padding;
  } cases[] = {
      {"MPEG-1 stereo, all fields", HeaderFrame(true, false, 15, 3680, 2880, 2880), true, 44100, 1152, 3680, 2880, 2880},
      {"MPEG-1 mono, frames only", HeaderFrame(true, true, 1, 10, 576, 1000), true, 44100, 1152, 10, 576, 1000},
      {"MPEG-2 stereo", HeaderFrame(false, false, 3, 7, 0xABC, 0x123), true, 22050, 576, 7, 0xABC, 0x123},
      {"after an ID3v2 tag", id3 + HeaderFrame(true, false, 15, 99, 576, 1500), true, 44100, 1152, 99, 576, 1500},
      {"no frame count", HeaderFrame(true, false, 2, 0, 576, 576), true, 44100, 1152, 0, 576, 576},
      {"another encoder's tag", HeaderFrame(true, false, 1, 5, 1, 2, "XYZ1.000"), false, 0, 0, 0, 0, 0},
      {"cut inside the tag", HeaderFrame(true, false, 15, 5, 1, 2).substr(0, 170), false, 0, 0, 0, 0, 0},
      {"no MPEG frame", std::string("RIFF....WAVEfmt ") + std::string(300, '\0'), false, 0, 0, 0, 0, 0},
      {"empty", std::string(), false, 0, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    const auto info = ReadMp3GaplessInfo(c.file);
    ASSERT_EQ(info.has_value(), c.found) << c.what;
    if (!info) continue;
    EXPECT_EQ(info->sampleRate, c.rate) << c.what;
    EXPECT_EQ(info->samplesPerFrame, c.perFrame) << c.what;
    EXPECT_EQ(info->frames, c.frames) << c.what;
    EXPECT_EQ(info->encoderDelay, c.delay) << c.what;
    EXPECT_EQ(info->padding, c.padding) << c.what;
  }
}

TEST(Mp3GaplessInfo, TrimsOnlyWhatTheDecoderLeftIn) {
  Mp3GaplessInfo info;
  info.sampleRate = 44100;
  info.samplesPerFrame = 1152;
  info.frames = 100;
  info.encoderDelay = 576;
  info.padding = 1200;
  // 115200 - 1776 = 113424 samples.
  const std::size_t music = 100 * 1152 - 576 - 1200;
  ASSERT_EQ(info.MusicSamples(), music);

  const struct {
    const char* what;
    std::size_t decoded;
    int rate;
    std::size_t first, count;
  } cases[] = {
      {"decoder already gapless", music, 44100, 0, music},
      {"off by one from rounding", music + 1, 44100, 0, music + 1},
      {"all frames decoded", 100 * 1152, 44100, 576 + 529, music},
      {"a frame short at the end", 576 + 529 + music - 1, 44100, 576 + 529, music - 1},
      {"all frames, decoded to twice the rate", 2 * 100 * 1152, 88200, 2 * (576 + 529), 2 * music},
      {"shorter than the tag says", music - 5000, 44100, 0, music - 5000},
      {"nothing decoded", 0, 44100, 0, 0},
  };
  for (const auto& c : cases) {
    // When the decoder left the silence in, the start is the encoder's 576 plus the decoder's own
    // 529, so 1105, or 2210 at twice the rate. A length near or below the music's own means there
    // is nothing left to trim.
    const PcmSpan span = GaplessSpan(c.decoded, info, c.rate);
    EXPECT_EQ(span.first, c.first) << c.what;
    EXPECT_EQ(span.count, c.count) << c.what;
  }

  Mp3GaplessInfo untold = info;
  untold.frames = 0;  // no frame count: nothing to go by
  EXPECT_EQ(GaplessSpan(100 * 1152, untold, 44100).count, 100u * 1152);
  Mp3GaplessInfo absurd = info;
  absurd.encoderDelay = 4095;
  absurd.padding = 4095;
  absurd.frames = 2;  // more silence than frames
  // Two frames hold 2304 samples, less than the 8190 of silence claimed. The result has to stop at
  // 0, as an unsigned difference would wrap to a huge length.
  EXPECT_EQ(absurd.MusicSamples(), 0u);
  EXPECT_EQ(GaplessSpan(2304, absurd, 44100).count, 2304u);
  Mp3GaplessInfo tiny = info;
  tiny.frames = 1;
  tiny.encoderDelay = 1000;
  tiny.padding = 151;  // one sample of music, and a lead one longer than what was decoded
  // The lead is 1529 and 1528 samples were decoded, so trimming would start past the end;
  // everything is kept instead.
  const PcmSpan tinySpan = GaplessSpan(1000 + 529 - 1, tiny, 44100);
  EXPECT_EQ(tinySpan.first, 0u);
  EXPECT_EQ(tinySpan.count, 1528u);
}
