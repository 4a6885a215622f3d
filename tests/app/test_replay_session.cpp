// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// A session recorded through the real handlers, then played again: checked
// without a window, shown frame for frame, stopped with Escape, and refused or
// caught when its file is damaged, cut short, foreign or made up.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "app/command_line.h"
#include "app/form1.h"
#include "app/replay_player.h"
#include "app/replay_recorder.h"
#include "app/replay_run.h"
#include "game/state_checksum.h"
#include "platform/headless/headless_desktop.h"
#include "tests/support/game_folder_fixture.h"

namespace kelpen {
namespace {

// Plays a scripted 900-tick session on a headless desktop through a recorder, and keeps the replay
// text, the final state checksum and the sums of a few frames. The tests parse that text, some
// after editing or cutting it, and either give it to VerifyReplay, which returns a status and
// fills a report, or step a second form through a ReplayPlayer. The last test records nothing and
// tries LoadReplayFile on small files written by hand.
constexpr int kSessionTicks = 900;
// The ticks at which the frames of the recording and of the replay are compared.
const int kWatchedTicks[] = {3, 40, 150, 420, 899};

// Folds the pixels in order into one 64-bit number. The width and height are not mixed in, and an
// image without pixels gives the starting constant.
std::uint64_t FrameSum(const PixelImage& image) {
  std::uint64_t sum = 1469598103934665603ull;
  for (const Pixel p : image.pixels) sum = (sum ^ p) * 1099511628211ull;
  return sum;
}

struct Recorded {
  std::string text;
  std::uint64_t finalSum = 0;
  std::map<int, std::uint64_t> frames;  // tick -> the frame presented by then
  bool played = false;                  // a match was reached
};

// The platform's part, by hand: key-down events, held keys and the joystick on
// the headless desktop, the frame clock every tick and the animation clock
// every second one while it is on.
Recorded RecordSession(std::uint32_t timeOfDay) {
  Recorded r;
  HeadlessDesktop desk;
  desk.timeOfDay = timeOfDay;
  desk.keepFrames = true;
  desk.joystickPresent = true;
  // The form gets the recorder as its desktop and keeps a pointer to it as its session, so the
  // recorder is declared first and outlives the form.
  ReplayRecorder recorder(desk, nullptr, "session.replay", GameVersion());
  TForm1 form(recorder);
  form.Session = &recorder;
  {
    // The take-down object goes at the closing brace of this scope. The checksum is taken just
    // before that, and the recorder's text is read only after it.
    const FormTakeDown takeDown(form);
    EXPECT_TRUE(CreateFormReportingErrors(form, recorder, "TIRVAN Kelpen"));
    form.DoShow();
    for (int t = 1; t <= kSessionTicks && !desk.terminated; ++t) {
      // Through the splash, the language screen, the menu and the rules.
      if (t < 200 && t % 25 == 0) {
        std::uint16_t enter = vk::Return;
        form.DoKeyDown(enter);
      }
      // Periods of different lengths overlap to mix the input: Down is held at ticks 1 to 49 and
      // 90 to 139, Left at 1 to 29 and 130 to 159.
      desk.held[vk::Down] = t % 90 < 50;
      desk.held[vk::Left] = t % 130 < 30;
      desk.held[vk::Return] = t % 70 == 0;
      desk.joystickInfo = JoyInfo{t % 300 < 40 ? 65535u : 32767u, 32767, 0, t % 250 == 0 ? 1u : 0u};
      if (t == 500) {
        // 'K' has code 75, so this press is the "d 75" line that the first test looks for.
        std::uint16_t letter = 'K';
        form.DoKeyDown(letter);
      }
      form.FrameTimerTimer();
      if (form.AniTimer.Enabled && t % 2 == 0) form.AniTimerTimer();
      if (form.G.GameScreen == gsPlaying) r.played = true;
      for (const int watched : kWatchedTicks)
        if (t == watched) r.frames[t] = FrameSum(desk.lastFrame);
    }
    r.finalSum = StateChecksum(form.G);
  }
  r.text = recorder.Text();
  return r;
}

// Accepts a truncated text as well as a complete one. The check is an EXPECT because GoogleTest's
// fatal ASSERT macros need a function returning void, and this one returns the replay.
Replay Parsed(const std::string& text) {
  ReplayReadResult read = ParseReplay(text);
  EXPECT_NE(read.status, ReplayReadStatus::Damaged) << read.error;
  return read.replay;
}

class ReplaySession : public testing::Test {
 protected:
  // Must stay above here, whose initializer reads its path. Members are destroyed in reverse
  // order, so the folder goes last.
  GameFolder folder;
  ScopedCurrentDir here{folder.Path()};
};

TEST_F(ReplaySession, ARecordedSessionIsCheckedWithoutAWindowAndComesOutTheSame) {
  const Recorded r = RecordSession(43210987);
  ASSERT_TRUE(r.played) << "the session never reached a match";
  const ReplayReadResult read = ParseReplay(r.text);
  ASSERT_EQ(read.status, ReplayReadStatus::Complete) << read.error;
  EXPECT_EQ(read.replay.seed, 43210987u);
  EXPECT_EQ(read.replay.checkpoints.size(), kSessionTicks / kReplayCheckpointInterval);
  ASSERT_TRUE(read.replay.end);
  EXPECT_EQ(read.replay.end->checksum, r.finalSum);
  EXPECT_NE(r.text.find("\np 0,65535,0,65535,4\n"), std::string::npos) << "the joystick's range is recorded";
  EXPECT_NE(r.text.find(" j="), std::string::npos) << "the joystick's readings are recorded";
  EXPECT_NE(r.text.find("\nd 75\n"), std::string::npos) << "the key-down events are recorded";

  std::string report;
  EXPECT_EQ(VerifyReplay(read.replay, report), 0) << report;
  // Sixteen zero-padded hex digits and the terminator take 17 of these 20 bytes.
  char sum[20];
  std::snprintf(sum, sizeof sum, "%016llx", static_cast<unsigned long long>(r.finalSum));
  EXPECT_NE(report.find(std::string("checksum ") + sum), std::string::npos) << report;
  EXPECT_NE(report.find("the same as the recording at every checkpoint and at its end"), std::string::npos) << report;
  EXPECT_NE(report.find(std::to_string(kSessionTicks) + " of " + std::to_string(kSessionTicks)), std::string::npos)
      << report;
}

TEST_F(ReplaySession, AReplayInTheWindowShowsTheRecordedFramesAndIgnoresThePlayersKeys) {
  const Recorded r = RecordSession(777);
  HeadlessDesktop desk;
  desk.keepFrames = true;
  // The recorded script never holds Up and never gives the joystick readings set below, so input
  // leaking past the player would steer the game differently.
  desk.held[vk::Up] = true;  // the player's own keys and pad do nothing
  desk.joystickPresent = true;
  desk.joystickInfo = JoyInfo{0, 0, 0, 3};
  ReplayPlayer player(desk, Parsed(r.text));
  TForm1 form(player);
  form.Session = &player;
  std::map<int, std::uint64_t> frames;
  {
    const FormTakeDown takeDown(form);
    ASSERT_TRUE(CreateFormReportingErrors(form, player, "TIRVAN Kelpen"));
    form.DoShow();
    std::uint16_t stray = vk::Right;
    form.DoKeyDown(stray);
    form.DoDeviceChange();
    // Five steps more than recorded are allowed, so that the player, not the loop's limit, has to
    // end the run after exactly 900 ticks.
    for (int t = 1; !desk.terminated && t <= kSessionTicks + 5; ++t) {
      player.Step(form);
      // Frames are filed under the player's own tick count, not the loop counter, and the first
      // one seen at a count is kept even if a later step leaves the count unchanged.
      for (const int watched : kWatchedTicks)
        if (static_cast<std::uint64_t>(watched) == player.TicksPlayed() && !frames.count(watched))
          frames[watched] = FrameSum(desk.lastFrame);
    }
  }
  EXPECT_TRUE(desk.terminated) << "the replay ends the program after its last tick";
  EXPECT_EQ(frames, r.frames);
  EXPECT_EQ(player.TicksPlayed(), static_cast<std::uint64_t>(kSessionTicks));
  EXPECT_TRUE(player.EndReached());
  EXPECT_FALSE(player.FirstDifference());
  EXPECT_EQ(ReplayExitStatus(player), 0);
}

TEST_F(ReplaySession, EscapeEndsAReplayInTheWindow) {
  const Recorded r = RecordSession(4242);
  HeadlessDesktop desk;
  ReplayPlayer player(desk, Parsed(r.text));
  TForm1 form(player);
  form.Session = &player;
  {
    const FormTakeDown takeDown(form);
    ASSERT_TRUE(CreateFormReportingErrors(form, player, "TIRVAN Kelpen"));
    // Tick 250 lies between two checkpoints, so the report can speak only for the ticks up to 200.
    for (int t = 0; t < 250; ++t) player.Step(form);
    std::uint16_t escape = vk::Escape;
    form.DoKeyDown(escape);
  }
  EXPECT_TRUE(desk.terminated);
  EXPECT_TRUE(player.StoppedByPlayer());
  EXPECT_EQ(player.TicksPlayed(), 250u);
  EXPECT_EQ(ReplayExitStatus(player), 0);
  const std::string report = ReplayOutcomeText(player, 1, 0, 0);
  EXPECT_NE(report.find("stopped with Escape; the same as the recording up to tick 200"), std::string::npos) << report;
}

TEST_F(ReplaySession, AChangedSessionIsCaughtAtTheFirstCheckpointThatDiffers) {
  const Recorded r = RecordSession(99);
  const struct {
    const char* what;
    std::string text;
    const char* expected;
  } cases[] = {
      // Another seed: the lake differs from the first match on.
      {"another seed",
       [&] {
         std::string t = r.text;
         t.replace(t.find("seed 99\n"), 8, "seed 98\n");
         return t;
       }(),
       "DIFFERS from the recording: first at tick"},
      // A checksum of the recording changed after tick 300.
      {"a checkpoint's sum",
       [&] {
         std::string t = r.text;
         // The searched text is seven characters long, so at lands on the first digit of the sum.
         const std::size_t at = t.find("\nc 300 ") + 7;
         // A 0 becomes 1 and anything else becomes 0, so the digit is sure to change and is still
         // hex: the text parses and only the comparison fails.
         t[at] = t[at] == '0' ? '1' : '0';
         return t;
       }(),
       "DIFFERS from the recording: first at tick 300 (it agreed at tick 200)"},
  };
  for (const auto& c : cases) {
    std::string report;
    EXPECT_EQ(VerifyReplay(Parsed(c.text), report), 1) << c.what << "\n" << report;
    EXPECT_NE(report.find(c.expected), std::string::npos) << c.what << "\n" << report;
  }
}

TEST_F(ReplaySession, ASessionCutShortPlaysUpToTheCut) {
  const Recorded r = RecordSession(31337);
  const std::size_t cut = r.text.find("\nc 500 ");
  ASSERT_NE(cut, std::string::npos);
  // The searched text takes seven of the ten characters, which leaves three digits of the sum.
  // Tick 400 is then the last checkpoint to compare.
  const std::string text = r.text.substr(0, cut + 10);  // inside the checkpoint line: it is not read
  const ReplayReadResult read = ParseReplay(text);
  ASSERT_EQ(read.status, ReplayReadStatus::Truncated) << read.error;
  std::string report;
  EXPECT_EQ(VerifyReplay(read.replay, report), 0) << report;
  EXPECT_NE(report.find("up to tick 400; the recording was cut short"), std::string::npos) << report;
}

TEST_F(ReplaySession, ReplayFilesThatCannotBePlayedAreRefusedNamingTheFault) {
  const std::filesystem::path dir = folder.Path() / "replays";
  std::filesystem::create_directories(dir / "a-folder.replay");
  const std::string header = ReplayHeaderText(GameVersion(), 1, 0);
  const auto write = [&](const char* name, const std::string& text) {
    // Binary mode keeps each newline a single byte on Windows too. The temporary stream closes at
    // the end of this statement, before the path is returned.
    std::ofstream(dir / name, std::ios::binary) << text;
    return (dir / name).string();
  };
  const struct {
    std::string path;
    const char* expected;
  } cases[] = {
      {(dir / "missing.replay").string(), "cannot be read: it is missing"},
      {(dir / "a-folder.replay").string(), "cannot be read"},
      {write("empty.replay", ""), "is damaged: no complete line"},
      {write("picture.replay", std::string("\x89PNG\r\n\x1a\n", 8) + std::string(64, '\0')), "is damaged: line 1"},
      {write("older.replay", ReplayHeaderText("0.0.1", 1, 0) + "end 0 0000000000000000\n"),
       "cannot be played: the replay was recorded by version 0.0.1"},
      {write("language.replay", ReplayHeaderText(GameVersion(), 1, 9) + "end 0 0000000000000000\n"),
       "its language 9 is not one of the game's 5"},
      {write("garbled.replay", header + "t 1 k=40\n"), "is damaged: line 5: the held keys"},
  };
  for (const auto& c : cases) {
    const LoadedReplay loaded = LoadReplayFile(c.path, GameVersion());
    EXPECT_FALSE(loaded.playable) << c.path;
    EXPECT_NE(loaded.message.find(c.path), std::string::npos) << loaded.message;
    EXPECT_NE(loaded.message.find(c.expected), std::string::npos) << loaded.message;
  }
  // A well-formed tick with no end line after it counts as cut short, not damaged: the replay may
  // be played and the message only warns.
  const LoadedReplay cut = LoadReplayFile(write("cut.replay", header + "t 5 k=00\n"), GameVersion());
  EXPECT_TRUE(cut.playable);
  EXPECT_NE(cut.message.find("was cut short"), std::string::npos) << cut.message;
}

}  // namespace
}  // namespace kelpen
