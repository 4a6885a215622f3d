// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// The replay file: a session written as it goes and read back event for event,
// every cut of it read as a usable prefix, damaged and hostile files refused
// with the line and the fault, and the size of a long session.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "formats/replay_file.h"

namespace kelpen {

namespace {

// Builds sessions event by event, encodes them as replay text and checks what the parser makes of
// that text, whole, cut short or damaged. Record keeps the events and checksums beside the text it
// writes, and ExpectSession compares them with a parsed replay. The encoder folds runs and
// repeats, so lists are expanded with OneByOne before they are compared. Three outcomes are told
// apart: complete, truncated with a usable prefix, and damaged with nothing kept.
ReplayEvent Tick(std::uint8_t keys) { return {ReplayEventKind::FrameTicks, keys, 0, 1, {}, {}}; }
ReplayEvent TickWithStick(std::uint8_t keys, JoyInfo j) { return {ReplayEventKind::FrameTicks, keys, 0, 1, j, {}}; }
const ReplayEvent kAnimationTick{ReplayEventKind::AnimationTick, 0, 0, 1, {}, {}};
ReplayEvent KeyPress(std::uint16_t key) { return {ReplayEventKind::KeyDown, 0, key, 1, {}, {}}; }
ReplayEvent LanguageChosen(std::uint16_t language) { return {ReplayEventKind::LanguageChosen, 0, language, 1, {}, {}}; }
// An empty range records that there is no joystick; in the text it becomes a dash.
ReplayEvent StickOpened(std::optional<JoyCaps> range) { return {ReplayEventKind::JoystickOpened, 0, 0, 1, {}, range}; }

// Every frame tick as an event of its own: two event lists hold the same
// session when their expansions are equal.
std::vector<ReplayEvent> OneByOne(const std::vector<ReplayEvent>& events) {
  std::vector<ReplayEvent> out;
  for (const ReplayEvent& e : events) {
    ReplayEvent one = e;
    one.count = 1;
    // An event with count 3 comes out as three events with count 1, and one with count 0 would
    // vanish.
    for (std::uint32_t i = 0; i < e.count; ++i) out.push_back(one);
  }
  return out;
}

// The text and what it should be read back as. The two checkpoint lists run in step: entry i
// belongs to the checkpoint at frame tick (i + 1) * kReplayCheckpointInterval.
struct Recording {
  std::string text;
  std::vector<ReplayEvent> events;  // one by one, as the game received them
  std::vector<std::uint64_t> checkpointSums;
  // Counted in single events, not in the folded ones a parsed replay holds.
  std::vector<std::size_t> checkpointPlaces;  // events before each checkpoint
  std::uint64_t endSum = 0;
};

// A session as the game would record it: the two timers interleaved (an
// animation tick after every second frame tick), keys held for `holdTicks` at a
// time, a key-down event now and then, a checkpoint every 100 frame ticks with
// a made-up checksum. `stick` adds the same joystick reading to every tick.
Recording Record(std::uint32_t frameTicks, std::uint32_t holdTicks, const std::optional<JoyInfo>& stick) {
  Recording r;
  r.text = ReplayHeaderText("1.4.0", 45296789u, 2);
  ReplayEncoder encoder;
  const std::uint8_t holds[] = {0, kHeldLeft, kHeldLeft | kHeldDown, 0, kHeldRight, kHeldEnter, kHeldUp};
  // Each event goes through here, so the expected list and the text cannot drift apart. The
  // encoder keeps state between calls, so the order of the calls is the order of the session.
  const auto add = [&](const ReplayEvent& e) {
    r.events.push_back(e);
    r.text += encoder.Add(e);
  };
  add(StickOpened(stick ? std::optional<JoyCaps>(JoyCaps{0, 65535, 0, 65535, 4}) : std::nullopt));
  // Counting starts at 1, so that t is the number of frame ticks recorded so far, including this
  // one.
  for (std::uint32_t t = 1; t <= frameTicks; ++t) {
    // The held keys change when t reaches a multiple of holdTicks. With 23, ticks 1 to 22 hold
    // nothing and 23 to 45 hold left; after the seventh entry the table starts again.
    const std::uint8_t keys = holds[(t / holdTicks) % std::size(holds)];
    add(stick ? TickWithStick(keys, *stick) : Tick(keys));
    if (t % 2 == 0) add(kAnimationTick);
    // At tick 337 this gives 337 % 26 = 25, the letter Z. Sessions shorter than 337 ticks have no
    // key press.
    if (t % 337 == 0) add(KeyPress(static_cast<std::uint16_t>('A' + t % 26)));
    if (t % 409 == 0) add(LanguageChosen(static_cast<std::uint16_t>(t % 5)));
    if (t % kReplayCheckpointInterval == 0) {
      // EXPECT and not ASSERT, because ASSERT returns without a value and this function has to
      // return the recording.
      EXPECT_EQ(encoder.FrameTicks(), t);
      // The product outgrows 64 bits and wraps, which is well defined for unsigned numbers. It
      // gives checksums that differ and use the high digits too.
      r.checkpointSums.push_back(0x9ae16a3b2f90404full * t);
      // Taken after the animation tick, key press and language change of the same frame tick, so
      // those events count as before the checkpoint.
      r.checkpointPlaces.push_back(r.events.size());
      r.text += encoder.Checkpoint(r.checkpointSums.back());
    }
  }
  r.endSum = 0xcbf29ce484222325ull ^ frameTicks;
  // Finish comes last, since it writes the end line, and the parser refuses text behind that line.
  r.text += encoder.Finish(r.endSum);
  return r;
}

// A failed ASSERT leaves only this function, and the calling test goes on.
void ExpectSession(const Replay& replay, const Recording& r) {
  EXPECT_EQ(replay.gameVersion, "1.4.0");
  EXPECT_EQ(replay.seed, 45296789u);
  EXPECT_EQ(replay.language, 2);
  EXPECT_EQ(OneByOne(replay.events), r.events);
  ASSERT_EQ(replay.checkpoints.size(), r.checkpointSums.size());
  for (std::size_t i = 0; i < replay.checkpoints.size(); ++i) {
    const ReplayCheckpoint& c = replay.checkpoints[i];
    EXPECT_EQ(c.tick, (i + 1) * kReplayCheckpointInterval);
    EXPECT_EQ(c.checksum, r.checkpointSums[i]);
    // Guards the iterator arithmetic below, which would run past the list if the count were too
    // large.
    ASSERT_LE(c.events, replay.events.size());
    const std::vector<ReplayEvent> before(replay.events.begin(), replay.events.begin() + static_cast<long>(c.events));
    EXPECT_EQ(CountFrameTicks(before), c.tick);
    // The parsed checkpoint counts folded events, so the events before it are expanded to compare
    // them with the recorded place.
    EXPECT_EQ(OneByOne(before).size(), r.checkpointPlaces[i]);
  }
}

TEST(ReplayFile, ASessionWrittenAsItGoesReadsBackEventForEvent) {
  // 1000 ticks with 500 animation ticks, two key presses, two language changes and the opened
  // joystick make 1505 events.
  const Recording r = Record(1000, 23, JoyInfo{0, 65535, 32767, 5});
  const ReplayReadResult read = ParseReplay(r.text);
  ASSERT_EQ(read.status, ReplayReadStatus::Complete) << read.error;
  EXPECT_EQ(read.error, "");
  ExpectSession(read.replay, r);
  ASSERT_TRUE(read.replay.end.has_value());
  EXPECT_EQ(read.replay.end->tick, 1000u);
  EXPECT_EQ(read.replay.end->checksum, r.endSum);

  // Runs and repeats fold the interleaved timers; the whole file again is the same text.
  EXPECT_NE(r.text.find("\nt 2 k=09 j=0,65535,32767,5\na\nr 2 "), std::string::npos) << r.text;
  // Two frame ticks with the same keys fold into one t line, and an r line repeats that line
  // together with the animation tick behind it. For 1505 events the text must stay under 301
  // lines.
  EXPECT_LT(std::count(r.text.begin(), r.text.end(), '\n'), static_cast<long>(r.events.size() / 5));
  // Holds only if the writer folds the parsed events, which are already runs, in the same way as
  // the encoder folded the single ones.
  EXPECT_EQ(ReplayText(read.replay), r.text);

  std::string crlf;
  // A file whose line ends were changed to CR LF must give the same session.
  for (const char c : r.text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  const ReplayReadResult fromCrlf = ParseReplay(crlf);
  ASSERT_EQ(fromCrlf.status, ReplayReadStatus::Complete) << fromCrlf.error;
  ExpectSession(fromCrlf.replay, r);
}

TEST(ReplayFile, EveryCutOfASessionIsATruncatedPrefix) {
  const Recording r = Record(300, 7, std::nullopt);
  // A cut exactly here leaves a whole header and no events, which already counts as truncated and
  // not as damaged.
  const std::size_t headerEnd = ReplayHeaderText("1.4.0", 45296789u, 2).size();
  // The last cut takes away only the final line break. That too must read as truncated: an end
  // line counts only when its line is complete.
  for (std::size_t cut = 0; cut < r.text.size(); ++cut) {
    SCOPED_TRACE("cut at byte " + std::to_string(cut));
    const ReplayReadResult read = ParseReplay(std::string_view(r.text).substr(0, cut));
    if (cut < headerEnd) {
      ASSERT_EQ(read.status, ReplayReadStatus::Damaged);
      // Which message comes depends on whether the cut left at least one complete line.
      EXPECT_TRUE(read.error.find("ends inside its header") != std::string::npos ||
                  read.error.find("no complete line") != std::string::npos)
          << read.error;
      continue;
    }
    ASSERT_EQ(read.status, ReplayReadStatus::Truncated) << read.error;
    EXPECT_NE(read.error.find("no end line"), std::string::npos) << read.error;
    const std::vector<ReplayEvent> got = OneByOne(read.replay.events);
    // The comparison below takes its length from the parsed list alone and would read past the
    // recorded one if that were shorter.
    ASSERT_LE(got.size(), r.events.size());
    EXPECT_TRUE(std::equal(got.begin(), got.end(), r.events.begin()));
    for (std::size_t i = 0; i < read.replay.checkpoints.size(); ++i)
      EXPECT_EQ(read.replay.checkpoints[i].checksum, r.checkpointSums[i]);
    // Written again, the prefix holds every event it was read with.
    EXPECT_EQ(ParseReplay(ReplayText(read.replay)).replay.events, read.replay.events);
  }
}

TEST(ReplayFile, AnotherGameVersionIsReadAndReported) {
  // The end line has to name the tick reached, here 3, or the file would be damaged.
  const ReplayReadResult read = ParseReplay(ReplayHeaderText("0.9.1", 7, 0) + "t 3 k=00\nend 3 0000000000000001\n");
  ASSERT_EQ(read.status, ReplayReadStatus::Complete) << read.error;
  // An empty text means that the versions match; otherwise the message names both.
  EXPECT_EQ(ReplayVersionMismatch(read.replay, "0.9.1"), "");
  const std::string mismatch = ReplayVersionMismatch(read.replay, "1.4.0");
  EXPECT_NE(mismatch.find("0.9.1"), std::string::npos) << mismatch;
  EXPECT_NE(mismatch.find("1.4.0"), std::string::npos) << mismatch;

  // A version the reader would refuse is made readable by the writer.
  const ReplayReadResult odd = ParseReplay(ReplayHeaderText("1.0\n\x01" + std::string(100, 'x'), 1, 0));
  // A header alone is sound but has no end line, hence truncated.
  ASSERT_EQ(odd.status, ReplayReadStatus::Truncated) << odd.error;
  EXPECT_EQ(odd.replay.gameVersion, "1.0??" + std::string(kMaxReplayVersionLength - 5, 'x'));
}

TEST(ReplayFile, TheJoystickLinesHoldTheDesktopsRecordsFieldByField) {
  // Every field a number of its own, so that two fields swapped show in the text.
  Replay replay;
  replay.gameVersion = "1.4.0";
  replay.events = {StickOpened(JoyCaps{11, 12, 13, 14, 15}), TickWithStick(kHeldUp, JoyInfo{21, 22, 23, 24}),
                   StickOpened(std::nullopt)};
  // Tick 1, three events before it, checksum 0x42. The number of events does not appear in the
  // text.
  replay.end = ReplayCheckpoint{1, 3, 0x42};
  const std::string events = "p 11,12,13,14,15\nt 1 k=04 j=21,22,23,24\np -\nend 1 0000000000000042\n";
  const std::string text = ReplayText(replay);
  EXPECT_EQ(text, ReplayHeaderText("1.4.0", 0, 0) + events);

  const ReplayReadResult read = ParseReplay(text);
  ASSERT_EQ(read.status, ReplayReadStatus::Complete) << read.error;
  // Compared without expanding, since no two neighbours here can fold into one.
  EXPECT_EQ(read.replay.events, replay.events);
}

// The text is a std::string because one case contains zero bytes and others are put together from
// parts.
struct DamagedCase {
  const char* name;
  std::string text;
  const char* error;  // a piece of the message
};

TEST(ReplayFile, DamagedAndHostileFilesAreRefusedWithTheLineAndTheFault) {
  const std::string head = ReplayHeaderText("1.4.0", 1, 0);
  const std::string eightAnimationTicks = "a\na\na\na\na\na\na\na\n";
  const DamagedCase cases[] = {
      {"empty", "", "no complete line"},
      {"a picture", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), "line 1: not a replay of TIRVAN Kelpen"},
      {"a newer format", "tirvan-kelpen-replay 2\nversion 1\nseed 1\nlanguage 0\n", "line 1: format version 2 is not"},
      {"no version line", "tirvan-kelpen-replay 1\nseed 1\n", "line 2: expected 'version"},
      {"control character in the version", "tirvan-kelpen-replay 1\nversion 1.0\x7f\n", "line 2: the game version"},
      {"seed above 32 bits", "tirvan-kelpen-replay 1\nversion 1\nseed 4294967296\nlanguage 0\n", "line 3: the seed"},
      {"negative seed", "tirvan-kelpen-replay 1\nversion 1\nseed -1\nlanguage 0\n", "line 3: the seed"},
      {"language above a byte", "tirvan-kelpen-replay 1\nversion 1\nseed 1\nlanguage 256\n", "line 4: the language"},
      {"unknown event", head + "x 1\n", "line 5: not an event line"},
      {"zero ticks", head + "t 0 k=00\n", "line 5: the tick count"},
      {"keys not sampled", head + "t 1 k=40\n", "line 5: the held keys"},
      {"keys of one digit", head + "t 1 k=5\n", "line 5: the held keys"},
      {"joystick of three axes", head + "t 1 k=00 j=1,2,3\n", "line 5: the joystick reading"},
      {"joystick of five numbers", head + "t 1 k=00 j=1,2,3,4,5\n", "line 5: the joystick reading"},
      {"key code above 16 bits", head + "d 65536\n", "line 5: the key code"},
      {"language above a byte", head + "l 256\n", "line 5: the language"},
      {"language not a number", head + "l de\n", "line 5: the language"},
      {"joystick range of four fields", head + "p 0,65535,0,65535\n", "line 5: the joystick is not"},
      {"joystick neither range nor none", head + "p none\n", "line 5: the joystick is not"},
      {"repeat of nine lines", head + "a\nr 9 1\n", "line 6: the repeated lines"},
      {"repeat of more than stands above", head + "a\na\nc 0 0000000000000000\na\nr 2 1\n", "line 9: a repeat of more"},
      {"repeat of no times", head + "a\nr 1 0\n", "line 6: the repeat count"},
      {"checkpoint at the wrong tick", head + "t 3 k=00\nc 5 0000000000000000\n", "line 6: the tick 5 is not the 3"},
      {"two checkpoints at one tick", head + "t 3 k=00\nc 3 0000000000000000\nc 3 0000000000000000\n",
       "line 7: a second checkpoint"},
      {"short checksum", head + "t 3 k=00\nend 3 12345\n", "line 6: the checksum"},
      {"events after the end", head + "t 3 k=00\nend 3 0000000000000000\na\n", "line 7: text after the end line"},
      {"unterminated text after the end", head + "end 0 0000000000000000\nt 1", "line 6: text after the end line"},
      {"more than a day of ticks", head + "t 1440001 k=00\n", "line 5: more than 1440000 frame ticks"},
      {"a day of ticks repeated", head + "t 1000 k=00\nr 1 4294967295\n", "line 6: more than 1440000 frame ticks"},
      {"millions of animation ticks", head + eightAnimationTicks + "r 8 300000\n", "line 13: more than 2000000 events"},
      {"a very long line", head + "d " + std::string(300, '1') + "\n", "line 5: longer than 200 characters"},
      {"larger than a replay may be", head + std::string(kMaxReplayBytes, 'a'), "more than the 16777216 a replay"},
  };
  for (const DamagedCase& c : cases) {
    const ReplayReadResult read = ParseReplay(c.text);
    EXPECT_EQ(read.status, ReplayReadStatus::Damaged) << c.name;
    EXPECT_NE(read.error.find(c.error), std::string::npos) << c.name << ": " << read.error;
    // Sound lines before the fault are dropped as well, so a caller cannot play half of a damaged
    // file. A truncated one keeps its prefix.
    EXPECT_TRUE(read.replay.events.empty() && read.replay.gameVersion.empty()) << c.name;
  }
}

TEST(ReplayFile, TenMinutesOfPlayStayWellUnder100Kilobytes) {
  // The frame timer runs every 60 ms: 10000 frame ticks in 10 minutes. A player
  // holds a key for about a second and a half at a time.
  constexpr std::uint32_t kTenMinutes = 10u * 60u * 1000u / 60u;
  // A resting stick adds the same reading to each tick, which makes the lines longer but still
  // lets equal ticks fold.
  const struct {
    const char* name = nullptr;
    std::optional<JoyInfo> stick;
  } sessions[] = {{"keyboard", std::nullopt}, {"joystick at rest", JoyInfo{32767, 32767, 0, 0}}};
  for (const auto& s : sessions) {
    // 25 ticks of 60 ms are 1.5 seconds for each hold.
    const Recording r = Record(kTenMinutes, 25, s.stick);
    // Puts the size into the test report, under a key of its own for each session, so that growth
    // can be seen before the limit is reached.
    RecordProperty(std::string("bytes_") + (s.stick ? "joystick" : "keyboard"), static_cast<int>(r.text.size()));
    // Half of the size in the test's name, which leaves room for livelier play than this steady
    // pattern.
    EXPECT_LT(r.text.size(), 50'000u) << s.name;
    const ReplayReadResult read = ParseReplay(r.text);
    ASSERT_EQ(read.status, ReplayReadStatus::Complete) << s.name << ": " << read.error;
    // Small size alone would prove little; the tick count shows that folding lost none of them.
    EXPECT_EQ(CountFrameTicks(read.replay.events), kTenMinutes) << s.name;
  }
}

}  // namespace

}  // namespace kelpen
