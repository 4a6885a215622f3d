// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// The music player of the game in the browser, over a stand-in for the
// browser's WebAudio that records what it is asked and answers when the test
// says: no sound device before the first key; a file that is not there is
// fetched, then read as on the desktop; the browser's decoder gets the music's
// frames without the gapless frame, and the loop is the music without the
// encoder's silence, whether or not the browser cut it; the volume, PAUSE and
// RESUME, and the order of commands as on the desktop; failures (a missing or
// damaged file, a decoder that cannot) are silent, said once, and leave
// nothing open; answers that come after their request was dropped change
// nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formats/mp3_file.h"
#include "formats/mp3_frames.h"
#include "formats/mp3_gapless.h"
#include "sound/web_music.h"
#include "tests/support/mp3_fixtures.h"
#include "tests/support/scratch_folder.h"

namespace kelpen {

namespace {

const std::string kGameMusic = KELPEN_DATA_DIR "/Sound/Vorlando_One_0.mp3";
constexpr std::size_t kDecoderDelay = 529;  // every layer III decoder's lag, in sample frames

// What the page's WebAudio was asked, in order where it matters.
class RecordingAudio final : public WebAudio {
 public:
  struct Request {
    std::string path;
    int ticket;
  };
  struct Decoding {
    std::vector<std::uint8_t> frames;
    int rate;
    int ticket;
  };
  struct Playing {
    PcmSpan loop;
    bool repeat;
    bool paused;
  };

  void Fetch(const std::string& path, int ticket) override { fetches.push_back({path, ticket}); }
  void Decode(const std::vector<std::uint8_t>& frames, int rate, int ticket) override {
    decodes.push_back({frames, rate, ticket});
  }
  bool OpenDevice(int rate) override {
    if (refuseDevice) return false;
    deviceRate = rate;
    return true;
  }
  void Play(PcmSpan loop, bool repeat, bool pausedNow) override {
    plays.push_back({loop, repeat, pausedNow});
    paused = pausedNow;
  }
  void SetPaused(bool p) override { paused = p; }
  void SetGain(double g) override { gain = g; }
  void Close() override {
    ++closes;
    deviceRate.reset();
    paused.reset();
  }
  void Abandon(const std::string& path) override { abandoned.push_back(path); }

  bool DeviceOpen() const { return deviceRate.has_value(); }
  // Plays at this moment: a loop handed over, neither paused since nor closed.
  bool Sounding() const { return DeviceOpen() && paused.has_value() && !*paused; }

  std::vector<Request> fetches;
  std::vector<Decoding> decodes;
  std::optional<int> deviceRate;
  std::vector<Playing> plays;
  std::optional<bool> paused;
  std::optional<double> gain;
  int closes = 0;
  std::vector<std::string> abandoned;
  bool refuseDevice = false;
};

Mp3GaplessInfo TagOf(const std::string& file) {
  const std::optional<Mp3Audio> audio = ReadMp3Audio(file, WebMusic::kLongestLoopSeconds);
  EXPECT_TRUE(audio);
  if (!audio) return {};
  const std::optional<Mp3GaplessInfo> info =
      ReadMp3GaplessInfo(std::string_view(reinterpret_cast<const char*>(audio->stream.data()), audio->stream.size()));
  EXPECT_TRUE(info);
  return info.value_or(Mp3GaplessInfo{});
}

// The decoder's answer to the last frames handed to it: `frames` sample frames at `rate`.
void AnswerDecode(WebMusic& music, const RecordingAudio& audio, std::size_t frames, int rate) {
  ASSERT_FALSE(audio.decodes.empty());
  music.Decoded(audio.decodes.back().ticket, frames, rate);
}

TEST(WebMusic, NoSoundDeviceBeforeTheFirstKeyThenTheDecodedLoopPlaysFromItsStart) {
  RecordingAudio audio;
  WebMusic music(audio);
  music.SendString("OPEN \"" + kGameMusic + "\" ALIAS Musik");
  music.SendString("Play Musik from 0 repeat");
  EXPECT_TRUE(music.IsOpen());
  EXPECT_TRUE(audio.fetches.empty()) << "the file is there: read, not fetched";
  ASSERT_EQ(audio.decodes.size(), 1u) << "decoded at once, before any key";
  EXPECT_EQ(audio.decodes[0].rate, 44100);
  const Mp3GaplessInfo tag = TagOf(kGameMusic);
  AnswerDecode(music, audio, tag.MusicSamples(), 44100);
  EXPECT_FALSE(audio.DeviceOpen()) << "a browser would refuse (or hold) a device opened before any key";
  EXPECT_FALSE(music.IsPlaying());

  music.Unlock();
  ASSERT_EQ(audio.deviceRate, 44100) << "at the music's own rate";
  ASSERT_EQ(audio.plays.size(), 1u);
  EXPECT_TRUE(audio.plays[0].repeat);
  EXPECT_FALSE(audio.plays[0].paused);
  EXPECT_TRUE(music.IsPlaying());
  EXPECT_TRUE(audio.Sounding());

  music.Unlock();  // later keys change nothing
  EXPECT_EQ(audio.plays.size(), 1u);
  music.SendString("PLAY Musik FROM 0");  // again, once: from the start
  ASSERT_EQ(audio.plays.size(), 2u);
  EXPECT_FALSE(audio.plays[1].repeat);
  music.SendString("CLOSE Musik");
  EXPECT_FALSE(music.IsOpen());
  EXPECT_FALSE(music.IsPlaying());
  EXPECT_FALSE(audio.DeviceOpen());
  EXPECT_TRUE(audio.abandoned.empty());
}

// The browser's decoder gets the frames of music alone, as the desktop's
// does: a browser that reads the LAME tag cuts the silence itself, one that
// does not leaves it, so no decoder gets the tag. Whatever the browser gives,
// at whatever rate, the loop is the music the tag promises.
TEST(WebMusic, TheLoopIsTheMusicTheTagPromisesWhateverTheBrowsersDecoderGives) {
  const std::optional<Mp3Audio> file = ReadMp3Audio(kGameMusic, WebMusic::kLongestLoopSeconds);
  ASSERT_TRUE(file);
  const Mp3GaplessInfo tag = TagOf(kGameMusic);
  ASSERT_GT(tag.MusicSamples(), 0u);
  const std::optional<Mp3FrameHeader> tagFrame = ReadMp3FrameHeader(file->stream.data());
  ASSERT_TRUE(tagFrame);
  const std::size_t lead = tag.encoderDelay + kDecoderDelay;
  const std::size_t untrimmed = std::size_t{tag.frames} * tag.samplesPerFrame;

  struct Case {
    const char* what = "";
    std::size_t decoded = 0;
    int rate = 0;
    PcmSpan loop;
  };
  // At 48 kHz: each count of sample frames at 44.1 kHz, in the nearest at 48 kHz.
  const auto at48k = [](std::uint64_t frames) {
    return static_cast<std::size_t>(std::llround(static_cast<double>(frames) * 48000.0 / 44100.0));
  };
  const Case cases[] = {
      {"the browser cut the silence", tag.MusicSamples(), 44100, {0, tag.MusicSamples()}},
      {"the browser left it", untrimmed, 44100, {lead, tag.MusicSamples()}},
      {"left it, and decoded to 48 kHz", at48k(untrimmed), 48000, {at48k(lead), at48k(tag.MusicSamples())}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RecordingAudio audio;
    WebMusic music(audio);
    music.Unlock();
    music.SendString("OPEN " + kGameMusic + " ALIAS Musik");
    music.SendString("PLAY Musik REPEAT");
    ASSERT_EQ(audio.decodes.size(), 1u);
    const std::vector<std::uint8_t>& frames = audio.decodes[0].frames;
    EXPECT_EQ(frames.size(), file->stream.size() - tagFrame->bytes);
    EXPECT_TRUE(std::equal(frames.begin(), frames.end(), file->stream.begin() + tagFrame->bytes))
        << "the file's frames after the tag's, as they are";
    EXPECT_FALSE(ReadMp3GaplessInfo(std::string_view(reinterpret_cast<const char*>(frames.data()), frames.size())))
        << "no tag left for a decoder to act on";

    AnswerDecode(music, audio, c.decoded, c.rate);
    ASSERT_EQ(audio.plays.size(), 1u);
    EXPECT_EQ(audio.plays[0].loop.first, c.loop.first);
    EXPECT_EQ(audio.plays[0].loop.count, c.loop.count);
  }
}

// Without a LAME tag every frame is music: nothing is left out or cut, and the
// device runs at the frames' own rate.
TEST(WebMusic, FramesWithoutATagAreAllMusicAtTheirOwnRate) {
  ScratchFolder folder;
  const std::string file = (folder.Path() / "plain.mp3").string();
  constexpr int kFrames = 40;
  const std::string frames = mp3fixture::SilentFrames(mp3fixture::kMpeg2, kFrames);
  const std::size_t samples = std::size_t{kFrames} * mp3fixture::kMpeg2.samplesPerFrame;
  std::ofstream(file, std::ios::binary) << frames;
  RecordingAudio audio;
  WebMusic music(audio);
  music.SendString("OPEN " + file + " ALIAS Musik");
  music.SendString("PLAY Musik REPEAT");
  music.Unlock();
  ASSERT_EQ(audio.decodes.size(), 1u);
  EXPECT_EQ(audio.decodes[0].frames, std::vector<std::uint8_t>(frames.begin(), frames.end()));
  EXPECT_EQ(audio.deviceRate, static_cast<int>(mp3fixture::kMpeg2.sampleRate));
  AnswerDecode(music, audio, samples, 22050);
  ASSERT_EQ(audio.plays.size(), 1u);
  EXPECT_EQ(audio.plays[0].loop.first, 0u);
  EXPECT_EQ(audio.plays[0].loop.count, samples);
}

// The game need not wait for its music: a file that is not in the file system
// is fetched from the site by its whole path; once it is there, it is read.
TEST(WebMusic, AFileThatIsNotThereIsFetchedThenReadAndPlayed) {
  ScratchFolder folder;
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(folder.Path());
  const std::filesystem::path file = std::filesystem::current_path() / "Sound" / "Music.mp3";
  RecordingAudio audio;
  WebMusic music(audio);
  music.SendString("OPEN Sound\\Music.mp3 ALIAS Musik");  // as the game names its music
  music.SendString("PLAY Musik FROM 0 REPEAT");
  music.Unlock();
  std::filesystem::current_path(before);
  ASSERT_EQ(audio.fetches.size(), 1u);
  EXPECT_EQ(audio.fetches[0].path, file.string());
  EXPECT_TRUE(music.IsOpen());
  EXPECT_TRUE(audio.decodes.empty());
  EXPECT_FALSE(audio.DeviceOpen()) << "the music's rate is not known yet";

  std::filesystem::create_directories(file.parent_path());
  std::filesystem::copy_file(kGameMusic, file);
  music.Arrived(audio.fetches[0].ticket, true);
  ASSERT_EQ(audio.decodes.size(), 1u);
  EXPECT_EQ(audio.deviceRate, 44100) << "the key came before the music: the device opens with it";
  AnswerDecode(music, audio, TagOf(kGameMusic).MusicSamples(), 44100);
  EXPECT_EQ(audio.plays.size(), 1u);
  EXPECT_TRUE(music.IsPlaying());
  EXPECT_TRUE(audio.abandoned.empty());
}

TEST(WebMusic, PauseBeforeTheLoopStartsHoldsItUntilResume) {
  RecordingAudio audio;
  WebMusic music(audio);
  music.SendString("OPEN " + kGameMusic + " ALIAS Musik");
  music.SendString("PLAY Musik FROM 0 REPEAT");
  music.SendString("PAUSE Musik");
  music.Unlock();
  AnswerDecode(music, audio, TagOf(kGameMusic).MusicSamples(), 44100);
  ASSERT_EQ(audio.plays.size(), 1u);
  EXPECT_TRUE(audio.plays[0].paused) << "a loop that starts while paused starts paused";
  EXPECT_FALSE(music.IsPlaying());
  EXPECT_FALSE(audio.Sounding());
  music.SendString("RESUME musik");
  EXPECT_TRUE(music.IsPlaying());
  EXPECT_TRUE(audio.Sounding());
  music.SetPaused(true);
  EXPECT_FALSE(music.IsPlaying());
  EXPECT_FALSE(audio.Sounding());
  EXPECT_EQ(audio.plays.size(), 1u) << "resumed where it stood, not started again";
}

TEST(WebMusic, TheVolumeIsThePlayersFromBeforeTheDeviceOpensToAfterItCloses) {
  RecordingAudio audio;
  WebMusic music(audio);
  EXPECT_EQ(music.Volume(), 1000) << "full until told";
  music.SendString("setaudio Musik volume to 500");  // nothing open yet
  EXPECT_EQ(music.Volume(), 500);
  EXPECT_FALSE(audio.gain);
  music.SendString("OPEN " + kGameMusic + " ALIAS Musik");
  music.SendString("PLAY Musik REPEAT");
  music.Unlock();
  ASSERT_TRUE(audio.DeviceOpen());
  EXPECT_EQ(audio.gain, 0.5) << "the device opens with the volume kept: the desktop mixer's 64 of 128";
  music.SendString("SETAUDIO Musik VOLUME TO 333");
  EXPECT_EQ(audio.gain, 43.0 / 128.0) << "in the desktop mixer's steps";

  music.SendString("SETAUDIO Other VOLUME TO 0");
  EXPECT_EQ(music.Volume(), 0);
  EXPECT_EQ(audio.gain, 0.0) << "at once for what plays, whatever the alias";
  music.SendString("setaudio Musik volume to 2000");
  EXPECT_EQ(music.Volume(), 0) << "not understood";

  music.SendString("CLOSE ALL");
  EXPECT_FALSE(audio.DeviceOpen());
  EXPECT_EQ(music.Volume(), 0);
  audio.gain.reset();
  music.SendString("OPEN " + kGameMusic + " ALIAS Again");
  music.SendString("PLAY Again REPEAT");
  ASSERT_TRUE(audio.DeviceOpen());
  EXPECT_EQ(audio.gain, 0.0) << "the next device is given it";
}

// Whatever keeps the music from playing: the game goes on silent, the page
// says so once, and nothing stays open.
TEST(WebMusic, MusicThatCannotBePlayedIsSilentSaidOnceAndLeavesNothingOpen) {
  ScratchFolder folder;
  const std::string here = folder.Path().string();
  std::ofstream(here + "/notes.mp3") << "these are words, not frames\n";
  std::ofstream(here + "/empty.mp3").close();
  {
    const std::optional<Mp3Audio> game = ReadMp3Audio(kGameMusic, WebMusic::kLongestLoopSeconds);
    ASSERT_TRUE(game);
    const std::optional<Mp3FrameHeader> tagFrame = ReadMp3FrameHeader(game->stream.data());
    ASSERT_TRUE(tagFrame);
    std::ofstream(here + "/tag-only.mp3", std::ios::binary)
        << std::string(reinterpret_cast<const char*>(game->stream.data()), tagFrame->bytes);
  }

  enum class Then { Nothing, FetchFails, FetchBringsNotes, DecoderFails, DeviceRefused };
  struct Case {
    const char* what = "";
    std::string file;
    Then then = Then::Nothing;
  };
  const Case cases[] = {
      {"a folder", here, Then::Nothing},
      {"words, not frames", here + "/notes.mp3", Then::Nothing},
      {"an empty file", here + "/empty.mp3", Then::Nothing},
      {"the tag's frame and no music", here + "/tag-only.mp3", Then::Nothing},
      {"not on the site either", here + "/missing.mp3", Then::FetchFails},
      {"the site's file holds no frames", here + "/fetched.mp3", Then::FetchBringsNotes},
      {"the browser cannot decode it", kGameMusic, Then::DecoderFails},
      {"the browser gives no sound device", kGameMusic, Then::DeviceRefused},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RecordingAudio audio;
    audio.refuseDevice = c.then == Then::DeviceRefused;
    WebMusic music(audio);
    music.SendString("OPEN " + c.file + " ALIAS Musik");
    music.SendString("PLAY Musik REPEAT");
    music.Unlock();
    if (c.then == Then::FetchFails || c.then == Then::FetchBringsNotes) {
      ASSERT_EQ(audio.fetches.size(), 1u);
      if (c.then == Then::FetchBringsNotes) std::ofstream(c.file) << "not found, as a page of text\n";
      music.Arrived(audio.fetches[0].ticket, c.then == Then::FetchBringsNotes);
    }
    if (c.then == Then::DecoderFails) AnswerDecode(music, audio, 0, 0);
    EXPECT_FALSE(music.IsOpen());
    EXPECT_FALSE(music.IsPlaying());
    EXPECT_FALSE(audio.DeviceOpen());
    EXPECT_TRUE(audio.plays.empty());
    ASSERT_EQ(audio.abandoned.size(), 1u);
    EXPECT_NE(audio.abandoned[0].find(std::filesystem::path(c.file).filename().string()), std::string::npos)
        << audio.abandoned[0];
    music.SendString("PLAY Musik REPEAT");  // nothing is open to play
    EXPECT_FALSE(audio.DeviceOpen());
  }
}

// An answer the player no longer waits for (the music was closed, or opened
// again since) changes nothing.
TEST(WebMusic, AnswersToRequestsThatWereDroppedChangeNothing) {
  ScratchFolder folder;
  const std::string missing = (folder.Path() / "later.mp3").string();
  RecordingAudio audio;
  WebMusic music(audio);
  music.Unlock();
  music.SendString("OPEN " + missing + " ALIAS Musik");
  music.SendString("PLAY Musik REPEAT");
  ASSERT_EQ(audio.fetches.size(), 1u);
  const int fetched = audio.fetches[0].ticket;
  music.SendString("CLOSE Musik");
  std::filesystem::copy_file(kGameMusic, missing);
  music.Arrived(fetched, true);
  EXPECT_TRUE(audio.decodes.empty());
  EXPECT_FALSE(music.IsOpen());

  music.SendString("OPEN " + kGameMusic + " ALIAS Musik");
  music.SendString("PLAY Musik REPEAT");
  ASSERT_EQ(audio.decodes.size(), 1u);
  const int first = audio.decodes[0].ticket;
  music.Arrived(fetched, true);  // the old file's answer, late
  music.SendString("CLOSE Musik");
  music.SendString("OPEN " + kGameMusic + " ALIAS Musik");
  music.SendString("PLAY Musik REPEAT");
  ASSERT_EQ(audio.decodes.size(), 2u);
  music.Decoded(first, TagOf(kGameMusic).MusicSamples(), 44100);
  EXPECT_TRUE(audio.plays.empty()) << "the first decode's answer came after its music was closed";
  AnswerDecode(music, audio, TagOf(kGameMusic).MusicSamples(), 44100);
  EXPECT_EQ(audio.plays.size(), 1u);
  EXPECT_TRUE(audio.abandoned.empty());
}

TEST(WebMusic, CommandsOutOfOrderOrForOtherNamesDoNothing) {
  RecordingAudio audio;
  WebMusic music(audio);
  music.Unlock();
  music.SendString("PLAY Musik REPEAT");  // nothing open yet
  music.SendString("OPEN " + kGameMusic + " ALIAS Musik");
  AnswerDecode(music, audio, TagOf(kGameMusic).MusicSamples(), 44100);
  for (const char* command : {"PLAY Other REPEAT", "PLAY Musik FROM 5 REPEAT", "PLAY Musik SLOWLY", "PLAY", "",
                              "CLOSE Other", "RESUME Other"}) {
    SCOPED_TRACE(command);
    music.SendString(command);
    EXPECT_TRUE(music.IsOpen());
    EXPECT_FALSE(audio.DeviceOpen());
    EXPECT_TRUE(audio.plays.empty());
  }
  music.SendString("OPEN " + kGameMusic + " ALIAS Second");  // one sound at a time
  music.SendString("PLAY Second REPEAT");
  EXPECT_EQ(audio.decodes.size(), 1u);
  EXPECT_TRUE(audio.plays.empty());
  music.SendString("CLOSE ALL");
  EXPECT_FALSE(music.IsOpen());
  music.SendString("PLAY Musik REPEAT");
  EXPECT_FALSE(audio.DeviceOpen());
  EXPECT_FALSE(music.IsPlaying());
}

}  // namespace

}  // namespace kelpen
