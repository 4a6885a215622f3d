// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// The music player behind the multimedia command strings: silent failures,
// commands out of order, hostile files, the length limit, decoding in the
// background, an endless gapless loop. Runs on SDL's dummy audio driver (set
// for the test run).
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

#include "formats/file_reading.h"
#include "formats/mp3_file.h"
#include "formats/mp3_frames.h"
#include "formats/mp3_gapless.h"
#include "sound/mci_music.h"
#include "tests/sound/held_decode.h"
#include "tests/support/game_folder_fixture.h"
#include "tests/support/mp3_fixtures.h"

namespace kelpen {

namespace fs = std::filesystem;
using namespace mp3fixture;

namespace {

constexpr int kRate = 44100;
const std::string kGameMusic = KELPEN_DATA_DIR "/Sound/Vorlando_One_0.mp3";
constexpr int kMusicChannel = 0;  // the mixer's channel the player plays on

// Waits for a condition the audio thread brings about; false if it never comes.
template <typename Condition>
bool WaitFor(Condition condition) {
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
  bool hadOld_ = false;
};

// The first frame of an MP3 file: an MPEG header, zeroed side information, an
// Info header with the given flags and a LAME tag with delay and padding.
std::string HeaderFrame(bool mpeg1, bool mono, std::uint32_t flags, std::uint32_t frames, unsigned delay,
                        unsigned padding, const char* encoder = "LAME3.100") {
  std::string s;
  s += '\xFF';
  s += static_cast<char>(mpeg1 ? 0xFB : 0xF3);  // MPEG-1 or MPEG-2, layer III, no CRC
  s += static_cast<char>(0x90);                 // bit rate index 9, 44.1 kHz (22.05 kHz for MPEG-2)
  s += static_cast<char>(mono ? 0xC0 : 0x00);
  s += std::string(mpeg1 ? (mono ? 17 : 32) : (mono ? 9 : 17), '\0');
  s += "Info";
  for (int shift = 24; shift >= 0; shift -= 8) s += static_cast<char>((flags >> shift) & 0xFF);
  if (flags & 1) {
    for (int shift = 24; shift >= 0; shift -= 8) s += static_cast<char>((frames >> shift) & 0xFF);
  }
  if (flags & 2) s += std::string(4, '\x11');
  if (flags & 4) s += std::string(100, '\x22');
  if (flags & 8) s += std::string(4, '\x33');
  std::string tag = std::string(encoder) + std::string(36, '\0');
  tag.resize(36);
  tag[21] = static_cast<char>(delay >> 4);
  tag[22] = static_cast<char>(((delay & 0xF) << 4) | (padding >> 8));
  tag[23] = static_cast<char>(padding & 0xFF);
  return s + tag + std::string(200, '\0');
}

// A whole Info frame (MPEG-1 128 kbit/s, 417 bytes) with a LAME tag.
std::string InfoFrame(std::uint32_t frames, unsigned delay, unsigned padding) {
  std::string s = HeaderFrame(true, false, 15, frames, delay, padding);
  s.resize(kMpeg1.bytes, '\0');
  return s;
}

// The frames of the game's music, its Info frame first.
std::vector<std::string> GameMusicFrames() {
  std::ifstream in(kGameMusic, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
  std::vector<std::string> frames;
  std::size_t at = Id3v2TagBytes(data, bytes.size());
  while (at + 4 <= bytes.size()) {
    const auto h = ReadMp3FrameHeader(data + at);
    if (!h || at + h->bytes > bytes.size()) break;
    frames.push_back(bytes.substr(at, h->bytes));
    at += h->bytes;
  }
  return frames;
}

bool Silent(const MciMusic& music) {
  const std::uint8_t* pcm = music.LoopBytes();
  const std::size_t n = music.LoopFrames() * 4;
  return pcm != nullptr && std::all_of(pcm, pcm + n, [](std::uint8_t b) { return b == 0; });
}

class MciMusicTest : public ::testing::Test {
 protected:
  // Writes a file and names it as the game does: a backslash before the file name.
  std::string Put(const std::string& name, const std::string& bytes) {
    WriteFile(folder_.Path() / name, bytes);
    return Name(name);
  }
  std::string Name(const std::string& name) const { return folder_.Path().string() + "\\" + name; }
  // Eight frames of silence behind a LAME tag that calls 576 samples delay and 1200 padding.
  std::string ShortLoop() { return Put("short.mp3", InfoFrame(8, 576, 1200) + SilentFrames(kMpeg1, 8)); }
  static constexpr std::size_t kShortLoopFrames = 8 * 1152 - 576 - 1200;

  Folder folder_;
};

}  // namespace

TEST_F(MciMusicTest, OpensDecodesAndLoopsWithoutEnd) {
  MciMusic music;
  music.SendString("open " + ShortLoop() + " Alias Musik");
  ASSERT_TRUE(music.IsOpen());
  ASSERT_TRUE(music.WaitUntilDecoded());
  ASSERT_EQ(music.DeviceRate(), kRate);
  ASSERT_EQ(music.DeviceChannels(), 2);
  EXPECT_EQ(music.LoopFrames(), kShortLoopFrames) << "the encoder's silence is cut off as the tag says";
  EXPECT_TRUE(Silent(music)) << "nothing but the frames was decoded";
  EXPECT_FALSE(music.IsPlaying());

  music.SendString("Play musik from 0 repeat");
  ASSERT_TRUE(WaitFor([&] { return music.FramesPlayed() > 5u * kShortLoopFrames; }));
  EXPECT_TRUE(music.IsPlaying()) << "still playing after five times its length";

  music.SendString("CLOSE MUSIK");
  EXPECT_FALSE(music.IsOpen());
  EXPECT_FALSE(music.IsPlaying());
  EXPECT_EQ(music.LoopFrames(), 0u);
}

TEST_F(MciMusicTest, PlayWithoutRepeatPlaysOnceAndPlayAgainRestarts) {
  MciMusic music;
  music.SendString("OPEN \"" + ShortLoop() + "\" ALIAS Musik");
  ASSERT_TRUE(music.WaitUntilDecoded());
  music.SendString("PLAY Musik FROM 0");
  ASSERT_TRUE(WaitFor([&] { return !music.IsPlaying(); }));
  EXPECT_EQ(music.FramesPlayed(), kShortLoopFrames);

  music.SendString("PLAY Musik FROM 0 REPEAT");
  EXPECT_TRUE(music.IsPlaying());
  ASSERT_TRUE(WaitFor([&] { return music.FramesPlayed() > 2u * kShortLoopFrames; }));
  EXPECT_TRUE(music.IsPlaying());
}

TEST_F(MciMusicTest, PlayBeforeTheDecodeEndsStartsTheLoopWhenItIsReady) {
  HeldDecode hold;
  MciMusic music(hold);
  hold.HoldAt(0);  // OPEN must return although the decoder cannot move
  music.SendString("OPEN " + ShortLoop() + " ALIAS Musik");
  ASSERT_TRUE(music.IsOpen());
  ASSERT_TRUE(hold.WaitUntilHeld());
  EXPECT_EQ(music.LoopFrames(), 0u);
  music.SendString("PLAY Musik FROM 0 REPEAT");
  EXPECT_FALSE(music.IsPlaying()) << "nothing to play yet";
  EXPECT_EQ(music.FramesPlayed(), 0u);

  hold.Release();
  ASSERT_TRUE(music.WaitUntilDecoded());
  EXPECT_EQ(music.LoopFrames(), kShortLoopFrames);
  ASSERT_TRUE(WaitFor([&] { return music.FramesPlayed() > 2u * kShortLoopFrames; })) << "the loop started by itself";
  EXPECT_TRUE(music.IsPlaying());
}

TEST_F(MciMusicTest, PauseHoldsTheLoopWhereItIsAndResumeGoesOn) {
  HeldDecode hold;
  MciMusic music(hold);
  hold.HoldAt(0);
  music.SendString("OPEN " + ShortLoop() + " ALIAS Musik");
  ASSERT_TRUE(hold.WaitUntilHeld());
  music.SendString("PAUSE Musik");  // before the loop exists: it starts paused
  music.SendString("PLAY Musik FROM 0 REPEAT");
  hold.Release();
  ASSERT_TRUE(music.WaitUntilDecoded());
  ASSERT_TRUE(WaitFor([&] { return music.IsPlaying(); }));
  EXPECT_TRUE(music.IsPaused());
  EXPECT_EQ(music.FramesPlayed(), 0u);

  music.SendString("RESUME Musik");
  EXPECT_FALSE(music.IsPaused());
  ASSERT_TRUE(WaitFor([&] { return music.FramesPlayed() > 0; }));
  music.SendString("PAUSE Other");  // another name: nothing happens
  EXPECT_FALSE(music.IsPaused());
  music.SendString("PAUSE Musik");
  EXPECT_TRUE(music.IsPaused());
  EXPECT_TRUE(music.IsPlaying());
  music.SendString("CLOSE Musik");
  EXPECT_FALSE(music.IsPaused());
  music.SendString("OPEN " + ShortLoop() + " ALIAS Musik");
  ASSERT_TRUE(music.WaitUntilDecoded());
  music.SendString("PLAY Musik FROM 0 REPEAT");
  EXPECT_FALSE(music.IsPaused()) << "a new sound does not inherit the pause";
  ASSERT_TRUE(WaitFor([&] { return music.FramesPlayed() > 0; }));
}

TEST_F(MciMusicTest, CloseCutsARunningDecodeShortAndLeavesNothingOpen) {
  // Longer than the two minutes that are decoded: at 8 kHz the mixer decodes
  // and resamples the whole in one go (1666 frames of 72 bytes), at 44.1 kHz
  // the player decodes it a slice at a time (5168 frames of 417 bytes).
  const std::string resampled = Put("long8k.mp3", SilentFrames(kMpeg25, 8334));
  const std::string sliced = Put("long44k.mp3", SilentFrames(kMpeg1, 6000));
  const struct {
    const std::string& file;
    std::size_t pauseAt;  // bytes the decoder has read when it is stopped
    bool byCommand;       // CLOSE, or the player going away
  } cases[] = {{resampled, 0, true},
               {resampled, 200, true},  // the mixer has read some of the tags at the end, not all
               {resampled, 1000 * kMpeg25.bytes, true},
               {resampled, 1000 * kMpeg25.bytes, false},
               {sliced, 0, true},
               {sliced, 200, true},
               {sliced, 1000 * kMpeg1.bytes, true},  // a dozen slices in
               {sliced, 1000 * kMpeg1.bytes, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file + " at " + std::to_string(c.pauseAt));
    {
      HeldDecode hold;
      MciMusic music(hold);
      hold.HoldAt(c.pauseAt);
      music.SendString("OPEN " + c.file + " ALIAS Musik");
      ASSERT_TRUE(hold.WaitUntilHeld());
      music.SendString("PLAY Musik FROM 0 REPEAT");
      if (c.byCommand) {
        music.SendString("CLOSE Musik");
        EXPECT_GE(hold.BytesRead(), c.pauseAt);
        EXPECT_LT(hold.BytesRead(), c.pauseAt + 20000) << "the decoder read no further after the CLOSE";
        EXPECT_FALSE(music.IsOpen());
        EXPECT_FALSE(music.IsPlaying());
        EXPECT_EQ(music.LoopFrames(), 0u);
        EXPECT_FALSE(music.WaitUntilDecoded()) << "nothing left to wait for";
        music.SendString("OPEN " + ShortLoop() + " ALIAS Musik");
        ASSERT_TRUE(music.WaitUntilDecoded()) << "the device was given back";
        EXPECT_EQ(music.LoopFrames(), kShortLoopFrames) << "the CLOSE let go of the hold";
      }
    }  // without CLOSE, the player goes away in the middle of the decode
    MciMusic next;
    next.SendString("OPEN " + ShortLoop() + " ALIAS Musik");
    EXPECT_TRUE(next.WaitUntilDecoded()) << c.byCommand;
  }
}

TEST_F(MciMusicTest, FailuresAreSilentAndLeaveNothingOpen) {
  WriteFile(folder_.Path() / "notes.txt", std::string("These are not the sounds you are looking for.\n"));
  std::string noise;
  for (int i = 0; i < 20000; ++i) noise += static_cast<char>((i * 7919 + 13) % 251);
  std::string wav = "RIFF";
  wav += LittleEndian32(36 + 400) + "WAVEfmt " + LittleEndian32(16) + std::string("\x01\x00\x02\x00", 4) +
         LittleEndian32(44100) + LittleEndian32(44100 * 4) + std::string("\x04\x00\x10\x00", 4) + "data" +
         LittleEndian32(400) + std::string(400, '\x11');
  const std::string midi = std::string("MThd\x00\x00\x00\x06\x00\x00\x00\x01\x01\xE0", 14) + "MTrk" +
                           std::string("\x00\x00\x00\x04\x00\xFF\x2F\x00", 8);
  std::string layer2;
  for (int i = 0; i < 20; ++i) layer2 += std::string("\xFF\xFD\x90\x00", 4) + std::string(413, '\0');
  ASSERT_EQ(::mkfifo((folder_.Path() / "pipe.mp3").c_str(), 0600), 0);
  fs::create_symlink("/dev/zero", folder_.Path() / "zero.mp3");
  WriteFile(folder_.Path() / "huge.mp3", SilentFrames(kMpeg1, 10));
  fs::resize_file(folder_.Path() / "huge.mp3", kMaxGameFileBytes + 1);

  const struct {
    const char* what;
    std::string file;
    bool atOnce;  // refused by OPEN itself, not by the decode afterwards
  } cases[] = {
      {"missing file", Name("missing.mp3"), true},
      {"a folder", folder_.Path().string(), true},
      {"text", Name("notes.txt"), true},
      {"empty file", Put("empty.mp3", ""), true},
      {"bytes that are no audio", Put("noise.mp3", noise), true},
      {"a WAV, which the mixer would play", Put("tone.wav", wav), true},
      {"a WAV cut inside its header", Put("cut.wav", wav.substr(0, 30)), true},
      {"MIDI", Put("midi.mp3", midi), true},
      {"Ogg", Put("ogg.mp3", "OggS" + std::string(200, '\0')), true},
      {"FLAC", Put("flac.mp3", "fLaC" + std::string(200, '\0')), true},
      {"an ID3 tag with nothing after it", Put("tag.mp3", Id3v2Tag(std::string(500, '\0'))), true},
      {"an ID3 frame claiming gigabytes", Put("giant.mp3", Id3v2WithGiganticFrame()), true},
      {"MPEG layer II frames", Put("layer2.mp3", layer2), true},
      {"a pipe", Name("pipe.mp3"), true},
      {"a link to an endless device", Name("zero.mp3"), true},
      {"a file over the size limit", Name("huge.mp3"), true},
      {"an Info frame and no music", Put("info.mp3", InfoFrame(0, 576, 576)), false},
  };
  for (const auto& c : cases) {
    MciMusic music;
    music.SendString("OPEN " + c.file + " ALIAS Musik");
    if (c.atOnce) {
      EXPECT_FALSE(music.IsOpen()) << c.what;
    } else {
      EXPECT_FALSE(music.WaitUntilDecoded()) << c.what;
      EXPECT_FALSE(music.IsOpen()) << c.what;
    }
    music.SendString("PLAY Musik FROM 0 REPEAT");
    EXPECT_FALSE(music.IsPlaying()) << c.what;
    music.SendString("CLOSE Musik");
    // the failed attempt left no device behind: a good file opens afterwards
    music.SendString("OPEN " + ShortLoop() + " ALIAS Musik");
    EXPECT_TRUE(music.IsOpen()) << c.what;
    EXPECT_TRUE(music.WaitUntilDecoded()) << c.what;
  }
}

TEST_F(MciMusicTest, OnlyTheFramesReachTheDecoder) {
  const std::string frames = SilentFrames(kMpeg2, 40);
  // Frames of the same stream inside tags and junk: were those taken for music,
  // the loop would grow; were the tags or the junk handed on, the mixer would
  // crash on the gigantic ID3 frame or give up on the junk.
  const std::string inside = SilentFrames(kMpeg2, 3);
  std::string junk;
  for (int i = 0; i < 2000; ++i) junk += static_cast<char>('a' + i % 26);
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"frames alone", frames},
      {"an ID3 frame claiming gigabytes in front", Id3v2WithGiganticFrame() + frames},
      {"ID3 tags holding frames in front", Id3v2Tag(inside) + Id3v2Tag(junk + inside) + frames},
      {"junk between the frames", frames.substr(0, 520) + junk + frames.substr(520)},
      {"junk and a lone header between the frames",
       frames.substr(0, 260) + "xyz" + std::string("\xFF\xF3\x10\xC0", 4) + junk + frames.substr(260)},
      {"an ID3v1 tag holding frames behind", frames + Id3v1Tag(inside)},
      {"APE, Lyrics3 and ID3v1 tags behind", frames + ApeTag(inside) + Lyrics3v2Tag(inside) + Id3v1Tag(inside)},
      {"Lyrics3v1 and an appended ID3v2 tag behind", frames + Lyrics3v1Tag(inside) + Id3v2Tag(inside, true)},
  };
  std::size_t alone = 0;  // the loop of the frames alone
  for (const auto& c : cases) {
    MciMusic music;
    music.SendString("OPEN " + Put("music.mp3", c.bytes) + " ALIAS Musik");
    ASSERT_TRUE(music.WaitUntilDecoded()) << c.what;
    if (alone == 0) alone = music.LoopFrames();
    EXPECT_EQ(music.LoopFrames(), alone) << c.what;
    EXPECT_TRUE(Silent(music)) << c.what;
  }
  // Resampled to 44.1 kHz, the mixer's converter keeps back the last few hundred frames.
  EXPECT_LE(alone, static_cast<std::size_t>(FramesAt44k(kMpeg2, 40)));
  EXPECT_GT(alone, static_cast<std::size_t>(FramesAt44k(kMpeg2, 37)));
}

TEST_F(MciMusicTest, EveryMpegVersionIsDecodedAsMp3) {
  // The mixer tells MP3 from other formats by the first bytes; MPEG-2 and 2.5
  // frames must not be taken for something else.
  for (const FrameKind& kind : {kMpeg1, kMpeg2, kMpeg25}) {
    MciMusic music;
    music.SendString("OPEN " + Put("music.mp3", SilentFrames(kind, 50)) + " ALIAS Musik");
    ASSERT_TRUE(music.WaitUntilDecoded()) << kind.name;
    // resampled to 44.1 kHz, the mixer's converter keeps back up to a few thousand frames at the end
    EXPECT_LE(static_cast<double>(music.LoopFrames()), FramesAt44k(kind, 50)) << kind.name;
    EXPECT_GT(static_cast<double>(music.LoopFrames()), FramesAt44k(kind, 45)) << kind.name;
  }
}

TEST_F(MciMusicTest, TheLoopIsCutAfterTheLongestLength) {
  const std::size_t longest = static_cast<std::size_t>(MciMusic::kLongestLoopSeconds) * kRate;
  const struct {
    const FrameKind& kind;
    int frames;  // ten minutes
  } cases[] = {{kMpeg25, 8334}, {kMpeg1, 22969}};
  for (const auto& c : cases) {
    MciMusic music;
    music.SendString("OPEN " + Put("long.mp3", SilentFrames(c.kind, c.frames)) + " ALIAS Musik");
    ASSERT_TRUE(music.WaitUntilDecoded()) << c.kind.name;
    EXPECT_LE(music.LoopFrames(), longest) << c.kind.name;
    EXPECT_GT(music.LoopFrames(), longest - kRate) << c.kind.name << ": less than a second short";
  }
}

TEST_F(MciMusicTest, NoAudioDeviceIsSilent) {
  MciMusic music;
  {
    ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    music.SendString("OPEN " + ShortLoop() + " ALIAS Musik");
    EXPECT_FALSE(music.IsOpen());
    music.SendString("PLAY Musik FROM 0 REPEAT");
    EXPECT_FALSE(music.IsPlaying());
    music.SendString("CLOSE Musik");
  }
  music.SendString("OPEN " + ShortLoop() + " ALIAS Musik");
  EXPECT_TRUE(music.WaitUntilDecoded()) << "the failed attempt left the audio system usable";
}

TEST_F(MciMusicTest, CommandsOutOfOrderOrForOtherNamesDoNothing) {
  MciMusic music;
  music.SendString("PLAY Musik FROM 0 REPEAT");  // nothing open yet
  music.SendString("CLOSE Musik");
  EXPECT_FALSE(music.IsOpen());
  EXPECT_FALSE(music.IsPlaying());

  music.SendString("OPEN " + ShortLoop() + " ALIAS Musik");
  ASSERT_TRUE(music.WaitUntilDecoded());
  music.SendString("PLAY Other FROM 0 REPEAT");
  EXPECT_FALSE(music.IsPlaying()) << "another alias";
  music.SendString("PLAY Musik FROM 500 REPEAT");
  EXPECT_FALSE(music.IsPlaying()) << "a start it cannot carry out";
  music.SendString("SEEK Musik TO START");
  music.SendString("");
  music.SendString("CLOSE Other");
  EXPECT_TRUE(music.IsOpen()) << "closing another alias";

  const std::string longer = Put("long.mp3", SilentFrames(kMpeg1, 20));
  music.SendString("OPEN " + longer + " ALIAS Musik");
  EXPECT_EQ(music.LoopFrames(), kShortLoopFrames) << "a second OPEN leaves the first sound";

  music.SendString("CLOSE Musik");
  music.SendString("CLOSE Musik");
  EXPECT_FALSE(music.IsOpen());
  music.SendString("PLAY Musik FROM 0 REPEAT");
  EXPECT_FALSE(music.IsPlaying()) << "after CLOSE";

  music.SendString("OPEN " + longer + " ALIAS Musik");
  ASSERT_TRUE(music.WaitUntilDecoded());
  EXPECT_EQ(music.LoopFrames(), 20u * 1152) << "opened again after closing";
}

TEST_F(MciMusicTest, TheVolumeIsThePlayersWhateverTheAliasAndOutlastsItsSounds) {
  const struct {
    const char* what;
    std::vector<std::string> beforeOpen, whilePlaying;
    int volume;
    int mixerVolume;  // of MIX_MAX_VOLUME, 128
  } cases[] = {
      {"full until told", {}, {}, 1000, 128},
      {"set before the OPEN", {"setaudio Musik volume to 500"}, {}, 500, 64},
      {"set while it plays", {}, {"SETAUDIO MUSIK VOLUME TO 0"}, 0, 0},
      {"for an alias not open", {}, {"setaudio Later volume to 250"}, 250, 32},
      {"the mixer's least step", {"setaudio Other volume to 4"}, {}, 4, 1},
      {"the last one counts", {"setaudio Musik volume to 10"}, {"setaudio Musik volume to 990"}, 990, 127},
      {"not understood, left alone",
       {"setaudio Musik volume to 300"},
       {"setaudio Musik volume to 1001", "setaudio Musik volume", "setaudio Musik volume to -1"},
       300,
       38},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    MciMusic music;
    for (const std::string& command : c.beforeOpen) music.SendString(command);
    music.SendString("OPEN " + ShortLoop() + " ALIAS Musik");
    ASSERT_TRUE(music.WaitUntilDecoded());
    music.SendString("PLAY Musik FROM 0 REPEAT");
    ASSERT_TRUE(WaitFor([&] { return music.FramesPlayed() > 0; }));
    for (const std::string& command : c.whilePlaying) music.SendString(command);
    EXPECT_EQ(music.Volume(), c.volume);
    EXPECT_EQ(Mix_Volume(kMusicChannel, -1), c.mixerVolume) << "what plays has it at once";
    EXPECT_TRUE(music.IsPlaying());

    music.SendString("CLOSE ALL");
    EXPECT_EQ(music.Volume(), c.volume) << "kept while nothing is open";
    music.SendString("OPEN " + ShortLoop() + " ALIAS Next");
    ASSERT_TRUE(music.WaitUntilDecoded());
    music.SendString("PLAY Next FROM 0 REPEAT");
    EXPECT_EQ(Mix_Volume(kMusicChannel, -1), c.mixerVolume) << "the next sound's output is given it";
  }
}

TEST(MciMusicData, TheGameMusicLoopsWithoutGapOrStep) {
  const std::string file = std::string(KELPEN_DATA_DIR) + "\\Sound\\Vorlando_One_0.mp3";
  MciMusic music;
  music.SendString("OPEN " + file + " ALIAS Musik");
  ASSERT_TRUE(music.IsOpen());
  ASSERT_TRUE(music.WaitUntilDecoded());
  ASSERT_EQ(music.DeviceRate(), kRate);
  ASSERT_EQ(music.DeviceChannels(), 2);

  // 40 bars at 100 beats per minute, four beats a bar: 96 s, not a sample more
  // (the encoder's silence is gone).
  const std::size_t n = music.LoopFrames();
  ASSERT_EQ(n, static_cast<std::size_t>(96 * kRate));
  const std::int16_t* pcm = reinterpret_cast<const std::int16_t*>(music.LoopBytes());

  for (int ch = 0; ch < 2; ++ch) {
    std::vector<int> steps(n - 1);
    for (std::size_t i = 0; i + 1 < n; ++i) steps[i] = std::abs(pcm[2 * (i + 1) + ch] - pcm[2 * i + ch]);
    std::nth_element(steps.begin(), steps.begin() + static_cast<std::ptrdiff_t>(steps.size() * 999 / 1000),
                     steps.end());
    const int usualLargest = steps[steps.size() * 999 / 1000];
    const int seam = std::abs(pcm[ch] - pcm[2 * (n - 1) + ch]);
    EXPECT_LE(seam, usualLargest) << "channel " << ch << ": the step from the last sample to the first";

    // no silence on either side of the seam: 20 ms at the end and at the start
    auto rms = [&](std::size_t from) {
      double sum = 0;
      for (std::size_t i = from; i < from + 882; ++i) sum += double(pcm[2 * i + ch]) * pcm[2 * i + ch];
      return std::sqrt(sum / 882);
    };
    EXPECT_GT(rms(0), 300.0) << "channel " << ch;
    EXPECT_GT(rms(n - 882), 300.0) << "channel " << ch;
  }
  int peak = 0;
  for (std::size_t i = 0; i < 2 * n; ++i) peak = std::max(peak, std::abs(int(pcm[i])));
  EXPECT_LT(peak, 32000) << "no clipping";

  std::ifstream in(KELPEN_DATA_DIR "/Sound/Vorlando_One_0.mp3", std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_LE(bytes.size(), 3u * 1024 * 1024);
  const auto info = ReadMp3GaplessInfo(bytes);
  ASSERT_TRUE(info.has_value());
  EXPECT_EQ(info->sampleRate, 44100u);
  EXPECT_EQ(info->MusicSamples(), n) << "the file's tag tells the length of one period";
  EXPECT_LT(bytes.size() / info->frames * MciMusic::kLongestLoopSeconds * 44100 / 1152, kLargestMp3Read)
      << "the frames of the longest loop fit in what is read";
}

TEST(MciMusicData, TheLoopHoldsExactlyWhatItsFramesDecodeTo) {
  // The game's first 40 frames behind a tag of our own with the game's delay:
  // the loop must be the game's loop up to where the padding starts, sample for sample.
  const std::vector<std::string> frames = GameMusicFrames();
  ASSERT_GT(frames.size(), 41u);
  const auto info = ReadMp3GaplessInfo(frames[0]);
  ASSERT_TRUE(info.has_value());
  constexpr std::uint32_t kFrames = 40;
  constexpr unsigned kPadding = 1000;
  const std::size_t n = kFrames * 1152 - info->encoderDelay - kPadding;

  std::vector<std::int16_t> whole;
  {
    MciMusic music;
    music.SendString("OPEN " + kGameMusic + " ALIAS Musik");
    ASSERT_TRUE(music.WaitUntilDecoded());
    const auto* pcm = reinterpret_cast<const std::int16_t*>(music.LoopBytes());
    whole.assign(pcm, pcm + 2 * n);
  }
  std::string part = InfoFrame(kFrames, info->encoderDelay, kPadding);
  for (std::uint32_t i = 1; i <= kFrames; ++i) part += frames[i];
  Folder folder;
  WriteFile(folder.Path() / "part.mp3", part);
  MciMusic music;
  music.SendString("OPEN " + (folder.Path() / "part.mp3").string() + " ALIAS Musik");
  ASSERT_TRUE(music.WaitUntilDecoded());
  ASSERT_EQ(music.LoopFrames(), n);
  const auto* pcm = reinterpret_cast<const std::int16_t*>(music.LoopBytes());
  EXPECT_TRUE(std::equal(whole.begin(), whole.end(), pcm));
}

// The game's music is decoded a slice at a time; the loop is byte for byte what
// the mixer makes of the whole file in one go, cut as its tag says.
TEST(MciMusicData, TheSlicedLoopIsWhatTheWholeFileDecodesTo) {
  MciMusic music;
  music.SendString("OPEN " + kGameMusic + " ALIAS Musik");
  ASSERT_TRUE(music.WaitUntilDecoded());
  ASSERT_EQ(music.DeviceRate(), kRate);
  ASSERT_EQ(music.DeviceChannels(), 2);

  std::optional<Mp3Audio> audio = ReadMp3Audio(kGameMusic, MciMusic::kLongestLoopSeconds);
  ASSERT_TRUE(audio);
  std::vector<std::uint8_t>& stream = audio->stream;
  FitXingByteCount(stream.data(), stream.size());
  const auto info = ReadMp3GaplessInfo(std::string(stream.begin(), stream.end()));
  ASSERT_TRUE(info);
  for (int i = 0; i < 2; ++i) {  // the blank tags every player puts behind the frames
    stream.insert(stream.end(), {'T', 'A', 'G'});
    stream.resize(stream.size() + 125, 0);
  }
  // The player's device is open: the mixer decodes to its format.
  Mix_Chunk* whole = Mix_LoadWAV_RW(SDL_RWFromConstMem(stream.data(), static_cast<int>(stream.size())), 1);
  ASSERT_NE(whole, nullptr);
  constexpr std::size_t kFrameBytes = 4;
  const PcmSpan span = GaplessSpan(whole->alen / kFrameBytes, *info, kRate);
  EXPECT_EQ(music.LoopFrames(), span.count);
  if (music.LoopFrames() == span.count) {
    EXPECT_EQ(std::memcmp(music.LoopBytes(), whole->abuf + span.first * kFrameBytes, span.count * kFrameBytes), 0);
  }
  Mix_FreeChunk(whole);
}

namespace {

bool HasAudioDriver(const char* name) {
  for (int i = 0; i < SDL_GetNumAudioDrivers(); ++i) {
    if (std::strcmp(SDL_GetAudioDriver(i), name) == 0) return true;
  }
  return false;
}

}  // namespace

// What the device is handed, as SDL's disk audio driver writes it to a file at
// the pace of a real device: the game's music, silenced while it plays and then
// brought back.
TEST(MciMusicData, VolumeZeroSilencesWhatPlaysAndFullVolumeBringsItBack) {
  if (!HasAudioDriver("disk")) GTEST_SKIP() << "SDL was built without its disk audio driver";
  Folder folder;
  const fs::path out = folder.Path() / "mixed.raw";
  const ScopedEnv driver("SDL_AUDIODRIVER", "disk");
  const ScopedEnv file("SDL_DISKAUDIOFILE", out.c_str());
  const auto written = [&] {
    std::error_code error;
    const std::uintmax_t bytes = fs::file_size(out, error);
    return error ? std::uintmax_t{0} : bytes;
  };
  constexpr std::uintmax_t kHalfSecond = kRate * 4 / 2;
  // What may have been mixed, or held in the file's buffer, before a change
  // took hold: a few of the device's buffers (8 KB each).
  constexpr std::uintmax_t kInFlight = std::uintmax_t{64} * 1024;

  MciMusic music;
  music.SendString("OPEN " + kGameMusic + " ALIAS Musik");
  ASSERT_TRUE(music.WaitUntilDecoded());
  ASSERT_STREQ(SDL_GetCurrentAudioDriver(), "disk");
  ASSERT_EQ(music.DeviceRate(), kRate);
  ASSERT_EQ(music.DeviceChannels(), 2);
  music.SendString("PLAY Musik FROM 0 REPEAT");
  const std::uintmax_t played = written();
  ASSERT_TRUE(WaitFor([&] { return written() >= played + kInFlight + kHalfSecond; }));
  const std::uintmax_t silenced = written();
  music.SendString("SETAUDIO Musik VOLUME TO 0");
  ASSERT_TRUE(WaitFor([&] { return written() >= silenced + kInFlight + kHalfSecond; }));
  EXPECT_TRUE(music.IsPlaying()) << "silent, not stopped";
  const std::uintmax_t restored = written();
  music.SendString("SETAUDIO Musik VOLUME TO 1000");
  ASSERT_TRUE(WaitFor([&] { return written() >= restored + kInFlight + kHalfSecond; }));
  music.SendString("CLOSE Musik");  // the driver closes its file

  std::ifstream in(out, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_GE(bytes.size(), restored + kInFlight + kHalfSecond);
  const auto zero = [](char b) { return b == 0; };
  const auto part = [&](std::uintmax_t from, std::uintmax_t to) {
    return std::string_view(bytes).substr(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from));
  };
  const std::string_view loud = part(played + kInFlight, silenced);
  const std::string_view quiet = part(silenced + kInFlight, restored);
  const std::string_view loudAgain = part(restored + kInFlight, bytes.size());
  EXPECT_FALSE(std::all_of(loud.begin(), loud.end(), zero)) << "the music at full volume";
  EXPECT_TRUE(std::all_of(quiet.begin(), quiet.end(), zero)) << "at volume 0, " << quiet.size() << " bytes";
  EXPECT_FALSE(std::all_of(loudAgain.begin(), loudAgain.end(), zero)) << "back at full volume";
}

TEST(Mp3GaplessInfo, ReadsDelayAndPaddingFromTheHeaderFrame) {
  const std::string id3 = std::string("ID3\x04\x00\x00\x00\x00\x01\x05", 10) + std::string(133, 'x');
  const struct {
    const char* what;
    std::string file;
    bool found;
    std::uint32_t rate, perFrame, frames, delay, padding;
    // One case per line reads as a table.
    // clang-format off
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
  // clang-format on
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
  const std::size_t music = 100 * 1152 - 576 - 1200;
  ASSERT_EQ(info.MusicSamples(), music);
  const std::size_t everyFrame = std::size_t{100} * 1152;
  const std::size_t lead = 576 + 529;  // the encoder's delay and the decoder's

  const struct {
    const char* what;
    std::size_t decoded;
    int rate;
    std::size_t first, count;
  } cases[] = {
      {"decoder already gapless", music, 44100, 0, music},
      {"off by one from rounding", music + 1, 44100, 0, music + 1},
      {"all frames decoded", everyFrame, 44100, lead, music},
      {"a frame short at the end", lead + music - 1, 44100, lead, music - 1},
      {"all frames, decoded to twice the rate", 2 * everyFrame, 88200, 2 * lead, 2 * music},
      {"shorter than the tag says", music - 5000, 44100, 0, music - 5000},
      {"nothing decoded", 0, 44100, 0, 0},
  };
  for (const auto& c : cases) {
    const PcmSpan span = GaplessSpan(c.decoded, info, c.rate);
    EXPECT_EQ(span.first, c.first) << c.what;
    EXPECT_EQ(span.count, c.count) << c.what;
  }

  Mp3GaplessInfo untold = info;
  untold.frames = 0;  // no frame count: nothing to go by
  EXPECT_EQ(GaplessSpan(everyFrame, untold, 44100).count, everyFrame);
  Mp3GaplessInfo absurd = info;
  absurd.encoderDelay = 4095;
  absurd.padding = 4095;
  absurd.frames = 2;  // more silence than frames
  EXPECT_EQ(absurd.MusicSamples(), 0u);
  EXPECT_EQ(GaplessSpan(2304, absurd, 44100).count, 2304u);
  Mp3GaplessInfo tiny = info;
  tiny.frames = 1;
  tiny.encoderDelay = 1000;
  tiny.padding = 151;  // one sample of music, and a lead one longer than what was decoded
  const PcmSpan tinySpan = GaplessSpan(1000 + 529 - 1, tiny, 44100);
  EXPECT_EQ(tinySpan.first, 0u);
  EXPECT_EQ(tinySpan.count, 1528u);
}

TEST(Mp3GaplessInfo, TheByteCountFollowsTheStreamHandedOn) {
  auto byteCount = [](const std::string& s) {
    const std::size_t at = 4 + 32 + 8 + 4;  // header, side information, "Info" and flags, frame count
    return (static_cast<std::uint32_t>(static_cast<unsigned char>(s[at])) << 24) |
           (static_cast<std::uint32_t>(static_cast<unsigned char>(s[at + 1])) << 16) |
           (static_cast<std::uint32_t>(static_cast<unsigned char>(s[at + 2])) << 8) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(s[at + 3]));
  };
  std::string stream = InfoFrame(20, 576, 1200) + SilentFrames(kMpeg1, 20);
  ASSERT_EQ(byteCount(stream), 0x11111111u);
  FitXingByteCount(reinterpret_cast<std::uint8_t*>(stream.data()), stream.size());
  EXPECT_EQ(byteCount(stream), stream.size());
  const auto info = ReadMp3GaplessInfo(stream);
  ASSERT_TRUE(info.has_value()) << "the rest of the tag is untouched";
  EXPECT_EQ(info->frames, 20u);
  EXPECT_EQ(info->encoderDelay, 576u);
  EXPECT_EQ(info->padding, 1200u);

  std::string noCount = HeaderFrame(true, false, 1, 20, 576, 1200);  // no byte count recorded
  noCount.resize(kMpeg1.bytes, '\0');
  const std::string before = noCount;
  FitXingByteCount(reinterpret_cast<std::uint8_t*>(noCount.data()), noCount.size());
  EXPECT_EQ(noCount, before);
  std::string plain = SilentFrames(kMpeg1, 2);  // no Info header at all
  FitXingByteCount(reinterpret_cast<std::uint8_t*>(plain.data()), plain.size());
  EXPECT_EQ(plain, SilentFrames(kMpeg1, 2));
}

}  // namespace kelpen
