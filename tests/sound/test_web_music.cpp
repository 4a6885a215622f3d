// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// The music player of the game in the browser, run on the desktop's SDL with its
// dummy audio driver: no sound device before the first key; the music asked for
// until then is decoded slice by slice after it, the slices join into exactly
// what the whole music decodes to, and the loop is the music without the
// encoder's silence; failures are silent and leave nothing open.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formats/mp3_file.h"
#include "formats/mp3_gapless.h"
#include "sound/mci_music.h"
#include "sound/web_music.h"
#include "tests/support/scratch_folder.h"

namespace kelpen {

namespace {

const std::string kGameMusic = KELPEN_DATA_DIR "/Sound/Vorlando_One_0.mp3";
constexpr int kMusicChannel = 0;  // the mixer's channel the player plays on

bool AudioOpen() { return SDL_WasInit(SDL_INIT_AUDIO) != 0; }

// Decodes what is left, a slice a step, as the browser's frames would; the steps taken.
int DecodeAll(WebMusic& music) {
  int steps = 0;
  while (steps < 1000 && music.DecodeStep()) ++steps;
  return steps + 1;
}

std::optional<Mp3GaplessInfo> GaplessInfoOf(const std::vector<std::uint8_t>& stream) {
  return ReadMp3GaplessInfo(std::string_view(reinterpret_cast<const char*>(stream.data()), stream.size()));
}

TEST(WebMusic, NoSoundDeviceBeforeTheFirstKeyThenTheLoopIsDecodedInSlicesAndPlays) {
  WebMusic music;
  music.SendString("OPEN \"" + kGameMusic + "\" ALIAS Musik");
  music.SendString("Play Musik from 0 repeat");
  EXPECT_TRUE(music.IsOpen());
  EXPECT_FALSE(music.DecodeStep());
  EXPECT_FALSE(AudioOpen()) << "a browser would refuse (or hold) a device opened before any key";

  music.Unlock();
  EXPECT_TRUE(AudioOpen());
  EXPECT_TRUE(music.IsDecoding());
  EXPECT_FALSE(music.IsPlaying());
  // 96 s of music are some 3700 frames: dozens of slices, none of them long.
  EXPECT_GT(DecodeAll(music), 20);
  EXPECT_FALSE(music.IsDecoding());
  EXPECT_TRUE(music.IsPlaying());

  // The loop is the music alone, as long as its LAME tag says.
  const std::optional<Mp3Audio> audio = ReadMp3Audio(kGameMusic, MciMusic::kLongestLoopSeconds);
  ASSERT_TRUE(audio);
  const std::optional<Mp3GaplessInfo> info = GaplessInfoOf(audio->stream);
  ASSERT_TRUE(info);
  EXPECT_EQ(music.LoopFrames(), info->MusicSamples());

  music.Unlock();  // later keys change nothing
  EXPECT_TRUE(music.IsPlaying());
  music.SendString("CLOSE Musik");
  EXPECT_FALSE(music.IsOpen());
  EXPECT_FALSE(music.IsPlaying());
  EXPECT_FALSE(AudioOpen());
}

// The slices start a few frames early and drop their sound: joined, they are
// exactly what the music's frames decode to in one go, cut the same way.
TEST(WebMusic, TheSlicesJoinIntoWhatTheWholeMusicDecodesTo) {
  WebMusic music;
  music.Unlock();
  music.SendString("OPEN " + kGameMusic + " ALIAS Musik");
  EXPECT_FALSE(AudioOpen()) << "OPEN alone keeps the frames, no device";
  music.SendString("PLAY Musik REPEAT");
  DecodeAll(music);
  ASSERT_GT(music.LoopFrames(), 0u);

  std::optional<Mp3Audio> audio = ReadMp3Audio(kGameMusic, MciMusic::kLongestLoopSeconds);
  ASSERT_TRUE(audio);
  std::vector<std::uint8_t>& stream = audio->stream;
  const std::optional<Mp3GaplessInfo> info = GaplessInfoOf(stream);
  ASSERT_TRUE(info);
  // The frames after the tag's own, and blank tags behind them, as the player hands them on.
  stream.erase(stream.begin(), stream.begin() + static_cast<std::ptrdiff_t>(audio->run.first.bytes));
  for (int i = 0; i < 2; ++i) {
    stream.insert(stream.end(), {'T', 'A', 'G'});
    stream.resize(stream.size() + 125, 0);
  }
  // The device the player opened decodes the whole the same way.
  Mix_Chunk* whole = Mix_LoadWAV_RW(SDL_RWFromConstMem(stream.data(), static_cast<int>(stream.size())), 1);
  ASSERT_NE(whole, nullptr);
  constexpr std::size_t kFrameBytes = 4;  // 16 bits, two channels
  const PcmSpan span = GaplessSpan(whole->alen / kFrameBytes, *info, static_cast<int>(info->sampleRate));
  EXPECT_EQ(music.LoopFrames(), span.count);
  if (music.LoopFrames() == span.count) {
    EXPECT_EQ(std::memcmp(music.LoopBytes(), whole->abuf + span.first * kFrameBytes, span.count * kFrameBytes), 0);
  }
  Mix_FreeChunk(whole);
}

TEST(WebMusic, PauseBeforeTheLoopStartsHoldsItUntilResume) {
  WebMusic music;
  music.SendString("OPEN " + kGameMusic + " ALIAS Musik");
  music.SendString("PLAY Musik FROM 0 REPEAT");
  music.SendString("PAUSE Musik");
  music.Unlock();
  DecodeAll(music);
  EXPECT_GT(music.LoopFrames(), 0u);
  EXPECT_FALSE(music.IsPlaying());
  music.SendString("RESUME musik");
  EXPECT_TRUE(music.IsPlaying());
  music.SetPaused(true);
  EXPECT_FALSE(music.IsPlaying());
}

TEST(WebMusic, TheVolumeIsThePlayersFromBeforeTheDeviceOpensToAfterItCloses) {
  WebMusic music;
  EXPECT_EQ(music.Volume(), 1000) << "full until told";
  music.SendString("setaudio Musik volume to 500");  // nothing open yet
  EXPECT_EQ(music.Volume(), 500);
  EXPECT_FALSE(AudioOpen());
  music.SendString("OPEN " + kGameMusic + " ALIAS Musik");
  music.SendString("PLAY Musik REPEAT");
  music.Unlock();
  ASSERT_TRUE(AudioOpen());
  EXPECT_EQ(Mix_Volume(kMusicChannel, -1), 64) << "the device opens with the volume kept";
  DecodeAll(music);
  ASSERT_TRUE(music.IsPlaying());

  music.SendString("SETAUDIO Other VOLUME TO 0");
  EXPECT_EQ(music.Volume(), 0);
  EXPECT_EQ(Mix_Volume(kMusicChannel, -1), 0) << "at once for what plays, whatever the alias";
  music.SendString("setaudio Musik volume to 2000");
  EXPECT_EQ(music.Volume(), 0) << "not understood";

  music.SendString("CLOSE ALL");
  EXPECT_FALSE(AudioOpen());
  EXPECT_EQ(music.Volume(), 0);
  music.SendString("OPEN " + kGameMusic + " ALIAS Again");
  music.SendString("PLAY Again REPEAT");
  ASSERT_TRUE(AudioOpen());
  EXPECT_EQ(Mix_Volume(kMusicChannel, -1), 0) << "the next device is given it";
}

TEST(WebMusic, FilesThatHoldNoMusicAreSilentAndLeaveNothingOpen) {
  ScratchFolder folder;
  const std::string here = folder.Path().string();
  std::ofstream(here + "/notes.mp3") << "these are words, not frames\n";
  std::ofstream(here + "/empty.mp3").close();
  for (const std::string& file : {here + "/missing.mp3", here, here + "/notes.mp3", here + "/empty.mp3"}) {
    SCOPED_TRACE(file);
    WebMusic music;
    music.SendString("OPEN " + file + " ALIAS Musik");
    music.SendString("PLAY Musik REPEAT");
    music.Unlock();
    EXPECT_FALSE(music.DecodeStep());
    EXPECT_FALSE(music.IsOpen());
    EXPECT_FALSE(music.IsPlaying());
    EXPECT_FALSE(AudioOpen());
  }
}

TEST(WebMusic, CommandsOutOfOrderOrForOtherNamesDoNothing) {
  WebMusic music;
  music.Unlock();
  music.SendString("PLAY Musik REPEAT");  // nothing open yet
  music.SendString("OPEN " + kGameMusic + " ALIAS Musik");
  for (const char* command : {"PLAY Other REPEAT", "PLAY Musik FROM 5 REPEAT", "PLAY Musik SLOWLY", "PLAY", "",
                              "CLOSE Other", "RESUME Other"}) {
    SCOPED_TRACE(command);
    music.SendString(command);
    EXPECT_TRUE(music.IsOpen());
    EXPECT_FALSE(music.IsDecoding());
    EXPECT_FALSE(AudioOpen());
  }
  music.SendString("OPEN " + kGameMusic + " ALIAS Second");  // one sound at a time
  music.SendString("PLAY Second REPEAT");
  EXPECT_FALSE(music.IsDecoding());
  music.SendString("CLOSE ALL");
  EXPECT_FALSE(music.IsOpen());
  music.SendString("PLAY Musik REPEAT");
  EXPECT_FALSE(music.IsDecoding());
  EXPECT_FALSE(music.IsPlaying());
}

}  // namespace

}  // namespace kelpen
