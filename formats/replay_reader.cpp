// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// Reading a replay. Every line is checked as it comes, runs and repeats are
// counted against the limits before they are expanded, and the first fault ends
// the reading with a message naming its line.
#include <charconv>
#include <cstddef>
#include <deque>
#include <system_error>

#include "formats/replay_file.h"

namespace kelpen {

namespace {

// Splits off the next word (up to a space); `rest` loses it and one space.
std::string_view NextWord(std::string_view& rest) {
  // Without a space `space` is npos, so substr gives the whole text and `rest` becomes empty. "37
  // k=05" gives "37" and leaves "k=05"; two spaces in a row give an empty word next, which the
  // number checks refuse.
  const std::size_t space = rest.find(' ');
  const std::string_view word = rest.substr(0, space);
  rest = space == std::string_view::npos ? std::string_view{} : rest.substr(space + 1);
  return word;
}

// A whole unsigned decimal or hexadecimal word, no sign, no spaces.
template <typename T>
bool ReadNumber(std::string_view word, T& value, int base = 10) {
  // Twenty characters hold the largest 64-bit value in decimal, 18446744073709551615, so longer
  // words, even ones padded with zeros, are refused unread.
  if (word.empty() || word.size() > 20) return false;
  const char* end = word.data() + word.size();
  const auto [ptr, ec] = std::from_chars(word.data(), end, value, base);
  // The type of `value` sets the range: from_chars reports an error for 256 in a byte or 65536 in
  // 16 bits. It stops quietly at the first foreign character, so "12x" is caught by comparing
  // `ptr` with the end.
  return ec == std::errc{} && ptr == end;
}

// Numbers separated by commas, exactly as many as there are fields.
template <std::size_t N>
bool ReadFields(std::string_view text, std::uint32_t* const (&fields)[N]) {
  for (std::size_t i = 0; i < N; ++i) {
    const std::size_t comma = text.find(',');
    // A comma has to be missing at the last field and nowhere else. With four fields, "1,2,3"
    // fails at i = 2 for want of a comma, and "1,2,3,4,5" fails at i = 3 because one is left over.
    if ((comma == std::string_view::npos) != (i == N - 1)) return false;
    if (!ReadNumber(text.substr(0, comma), *fields[i])) return false;
    text = comma == std::string_view::npos ? std::string_view{} : text.substr(comma + 1);
  }
  return true;
}

bool ReadJoystick(std::string_view text, JoyInfo& j) {
  // The order of these pointers is the order of the numbers in the file.
  std::uint32_t* const fields[] = {&j.wXpos, &j.wYpos, &j.wZpos, &j.wButtons};
  return ReadFields(text, fields);
}

bool ReadRange(std::string_view text, JoyCaps& r) {
  std::uint32_t* const fields[] = {&r.wXmin, &r.wXmax, &r.wYmin, &r.wYmax, &r.wNumButtons};
  return ReadFields(text, fields);
}

// Takes the lines one at a time and builds the replay directly in the caller's result. After a
// fault the partial replay is still there, and ParseReplay discards it.
class Reader {
 public:
  // Both members are references into `result`, which therefore has to outlive the reader.
  explicit Reader(ReplayReadResult& result) : result_(result), replay_(result.replay) {}

  // False, with the error set, at the first fault.
  bool Line(std::string_view line) {
    // Counted before any check, so that a message names the faulty line itself, starting from 1.
    ++number_;
    if (line.size() > kMaxReplayLineLength)
      return Fail("longer than " + std::to_string(kMaxReplayLineLength) + " characters");
    // The header is recognised by position alone: an event word in the first four lines is a
    // fault, and so is a header word after them.
    if (number_ <= 4) return Header(line);
    if (replay_.end) return Fail("text after the end line");
    std::string_view rest = line;
    const std::string_view word = NextWord(rest);
    if (word == "t") return FrameTicks(rest);
    // An "a" with text after it fails this test, matches no other word and ends at the message
    // below.
    if (word == "a" && rest.empty()) return Event({ReplayEventKind::AnimationTick, 0, 0, 1, {}, {}});
    if (word == "d") return KeyDown(rest);
    if (word == "l") return LanguageChosen(rest);
    if (word == "p") return JoystickOpened(rest);
    if (word == "r") return Repeat(rest);
    if (word == "c" || word == "end") return Checkpoint(word == "end", rest);
    return Fail("not an event line: '" + std::string(line.substr(0, 24)) + "'");
  }

  bool HeaderComplete() const { return number_ >= 4; }
  std::size_t LineNumber() const { return number_; }

  bool Fail(const std::string& what) {
    // Before the first line there is no number to name, as when the text holds no line at all.
    result_.error = number_ == 0 ? what : "line " + std::to_string(number_) + ": " + what;
    return false;
  }

 private:
  bool Header(std::string_view line) {
    std::string_view rest = line;
    const std::string_view word = NextWord(rest);
    switch (number_) {
      case 1: {
        int format = 0;
        if (word != kReplayMagic) return Fail("not a replay of TIRVAN Kelpen (no '" + std::string(kReplayMagic) + "')");
        if (!ReadNumber(rest, format)) return Fail("the format version is not a number");
        if (format != kReplayFormatVersion)
          return Fail("format version " + std::string(rest) + " is not read by this game (it reads " +
                      std::to_string(kReplayFormatVersion) + ")");
        return true;
      }
      case 2:
        if (word != "version") return Fail("expected 'version <game version>'");
        // The version is all of `rest`, not its next word, so it may contain spaces.
        if (rest.empty() || rest.size() > kMaxReplayVersionLength) return Fail("the game version is empty or too long");
        for (const char c : rest)
          if (c < ' ' || c > '~') return Fail("the game version holds a character that is not printable ASCII");
        replay_.gameVersion = rest;
        return true;
      case 3:
        if (word != "seed") return Fail("expected 'seed <number>'");
        if (!ReadNumber(rest, replay_.seed)) return Fail("the seed is not a number from 0 to 4294967295");
        return true;
      default:
        if (word != "language") return Fail("expected 'language <number>'");
        if (!ReadNumber(rest, replay_.language)) return Fail("the language is not a number from 0 to 255");
        return true;
    }
  }

  bool FrameTicks(std::string_view rest) {
    ReplayEvent e;
    // A run of 0 would break the rule that a frame tick event counts at least one.
    if (!ReadNumber(NextWord(rest), e.count) || e.count == 0) return Fail("the tick count is not a number above 0");
    const std::string_view keys = NextWord(rest);
    // The length of 4 forces two digits: "k=5" is refused and "k=05" is Left with Up. "k=40" is
    // refused for a bit outside kHeldAll.
    if (keys.size() != 4 || !keys.starts_with("k=") || !ReadNumber(keys.substr(2), e.keys, 16) ||
        (e.keys & ~kHeldAll) != 0)
      return Fail("the held keys are not 'k=' and two hex digits of the bits 3f");
    if (!rest.empty()) {
      JoyInfo j;
      if (!rest.starts_with("j=") || !ReadJoystick(rest.substr(2), j))
        return Fail("the joystick reading is not 'j=x,y,z,buttons'");
      e.joystick = j;
    }
    // `ticks_` has 64 bits, so even a count of 4294967295 cannot wrap the sum past the limit.
    if (ticks_ + e.count > kMaxReplayTicks) return TooManyTicks();
    return Event(e);
  }

  bool KeyDown(std::string_view rest) {
    ReplayEvent e{ReplayEventKind::KeyDown, 0, 0, 1, {}, {}};
    if (!ReadNumber(rest, e.key)) return Fail("the key code is not a number from 0 to 65535");
    return Event(e);
  }

  bool LanguageChosen(std::string_view rest) {
    ReplayEvent e{ReplayEventKind::LanguageChosen, 0, 0, 1, {}, {}};
    // As the header's language: a byte, which the game takes as it takes that one.
    if (!ReadNumber(rest, e.key) || e.key > 255) return Fail("the language is not a number from 0 to 255");
    return Event(e);
  }

  bool JoystickOpened(std::string_view rest) {
    ReplayEvent e{ReplayEventKind::JoystickOpened, 0, 0, 1, {}, {}};
    // `range` stays empty here, which is how the event says that no joystick answered.
    if (rest == "-") return Event(e);
    JoyCaps r;
    if (!ReadRange(rest, r)) return Fail("the joystick is not '-' or 'x from,x to,y from,y to,buttons'");
    e.range = r;
    return Event(e);
  }

  bool Repeat(std::string_view rest) {
    std::size_t lines = 0;
    std::uint32_t times = 0;
    if (!ReadNumber(NextWord(rest), lines) || lines == 0 || lines > kMaxReplayRepeatLines)
      return Fail("the repeated lines are not a number from 1 to " + std::to_string(kMaxReplayRepeatLines));
    if (!ReadNumber(rest, times) || times == 0) return Fail("the repeat count is not a number above 0");
    // `block_` counts lines as written, not stored events, because Push may have folded several
    // "t" lines into one event. It is emptied by "c" and "r" lines, so a repeat cannot reach
    // across them.
    if (lines > block_.size()) return Fail("a repeat of more event lines than stand right above it");
    const std::deque<ReplayEvent> block(block_.end() - static_cast<std::ptrdiff_t>(lines), block_.end());
    // The ticks of the whole repeat are checked before any is added: "t 2", "a", "r 2 49" adds 98
    // ticks. The block's own ticks are already within the limit, so the product fits in 64 bits.
    std::uint64_t blockTicks = 0;
    for (const ReplayEvent& e : block)
      if (e.kind == ReplayEventKind::FrameTicks) blockTicks += e.count;
    if (ticks_ + blockTicks * times > kMaxReplayTicks) return TooManyTicks();
    // A block without frame ticks does not fold, so its growth is known exactly and can be refused
    // up front. A block with ticks may fold into fewer events, so Push checks as it goes; there
    // the tick limit already bounds `times`.
    if (blockTicks == 0 && replay_.events.size() + std::uint64_t{lines} * times > kMaxReplayEvents)
      return TooManyEvents();
    for (std::uint32_t t = 0; t < times; ++t)
      for (const ReplayEvent& e : block)
        if (!Push(e)) return TooManyEvents();
    // A second "r" right after this one has nothing to repeat and is refused.
    block_.clear();
    return true;
  }

  bool Checkpoint(bool end, std::string_view rest) {
    ReplayCheckpoint c;
    if (!ReadNumber(NextWord(rest), c.tick)) return Fail("the tick is not a number");
    // Sixteen hex digits are exactly 64 bits, so a checksum of this length cannot overflow.
    if (rest.size() != 16 || !ReadNumber(rest, c.checksum, 16)) return Fail("the checksum is not 16 hex digits");
    if (c.tick != ticks_)
      return Fail("the tick " + std::to_string(c.tick) + " is not the " + std::to_string(ticks_) +
                  " frame ticks read so far");
    // Comparing with the last checkpoint is enough, since `ticks_` does not decrease. An end line
    // at the same tick as a checkpoint is accepted.
    if (!end && !replay_.checkpoints.empty() && replay_.checkpoints.back().tick == c.tick)
      return Fail("a second checkpoint at tick " + std::to_string(c.tick));
    // Push compares this position with the list's size to see whether events have followed the
    // checkpoint.
    c.events = replay_.events.size();
    if (end)
      replay_.end = c;
    else
      replay_.checkpoints.push_back(c);
    block_.clear();
    return true;
  }

  bool Event(const ReplayEvent& e) {
    if (!Push(e)) return TooManyEvents();
    // Kept with the count its line gave, even where Push folded it: "t 37" and a like "t 1" become
    // one event of 38, but remain two lines for "r".
    block_.push_back(e);
    if (block_.size() > static_cast<std::size_t>(kMaxReplayRepeatLines)) block_.pop_front();
    return true;
  }

  // Adds `e`, folded into the frame ticks before it where the form asks.
  bool Push(const ReplayEvent& e) {
    std::vector<ReplayEvent>& events = replay_.events;
    if (e.kind == ReplayEventKind::FrameTicks) ticks_ += e.count;
    // Folding across a checkpoint would change an event that the checkpoint counts as before it.
    // "t 100", "c 100" and "t 5" with equal keys therefore stay two events, of 100 and 5.
    const bool checkpointBetween = !replay_.checkpoints.empty() && replay_.checkpoints.back().events == events.size();
    if (!events.empty() && !checkpointBetween && e.kind == ReplayEventKind::FrameTicks &&
        events.back().kind == ReplayEventKind::FrameTicks && events.back().keys == e.keys &&
        events.back().joystick == e.joystick) {
      events.back().count += e.count;
      return true;
    }
    // Tested after the folding, so a full list still accepts ticks that only lengthen its last
    // event.
    if (events.size() >= kMaxReplayEvents) return false;
    events.push_back(e);
    return true;
  }

  bool TooManyTicks() {
    return Fail("more than " + std::to_string(kMaxReplayTicks) + " frame ticks (24 hours), more than a replay holds");
  }
  bool TooManyEvents() {
    return Fail("more than " + std::to_string(kMaxReplayEvents) + " events, more than a replay holds");
  }

  ReplayReadResult& result_;
  Replay& replay_;
  std::size_t number_ = 0;
  std::uint64_t ticks_ = 0;
  std::deque<ReplayEvent> block_;  // the events of the event lines right above, for "r"
};

}  // namespace

ReplayReadResult ParseReplay(std::string_view text) {
  // The status starts as Damaged and changes only at the end, so the early returns need to set
  // just the error.
  ReplayReadResult result;
  if (text.size() > kMaxReplayBytes) {
    result.error = "the replay is " + std::to_string(text.size()) + " bytes, more than the " +
                   std::to_string(kMaxReplayBytes) + " a replay may have";
    return result;
  }
  Reader reader(result);
  std::size_t from = 0;
  bool read = true;
  for (std::size_t newline = text.find('\n'); read && newline != std::string_view::npos;
       newline = text.find('\n', from)) {
    std::string_view line = text.substr(from, newline - from);
    from = newline + 1;
    // Removed before the line is measured, so a "\r\n" ending does not count towards the length
    // limit.
    if (line.ends_with('\r')) line.remove_suffix(1);
    read = reader.Line(line);
  }
  // An unterminated last line is where a recording was cut, unless the end line
  // came before it.
  if (read && from < text.size() && result.replay.end) read = reader.Line(text.substr(from));
  // Reached with no line read when the text is empty or has no newline. It comes before the header
  // test, which would otherwise give a less fitting message.
  if (read && reader.LineNumber() == 0) read = reader.Fail("no complete line: not a replay");
  if (read && !reader.HeaderComplete()) read = reader.Fail("the replay ends inside its header");
  if (!read) {
    // Drops what was read before the fault; the message in `error` stays.
    result.replay = Replay{};
    return result;
  }
  if (result.replay.end) {
    result.status = ReplayReadStatus::Complete;
    return result;
  }
  result.status = ReplayReadStatus::Truncated;
  // The number is that of the last terminated line, as a cut line is not passed to the reader.
  result.error = "truncated after line " + std::to_string(reader.LineNumber()) +
                 ": no end line; the events up to there can be played";
  return result;
}

std::string ReplayVersionMismatch(const Replay& replay, std::string_view gameVersion) {
  // The versions are compared as plain text, so "1.4" and "1.4.0" count as different.
  if (replay.gameVersion == gameVersion) return {};
  return "the replay was recorded by version " + replay.gameVersion + " of the game, this is version " +
         std::string(gameVersion);
}

}  // namespace kelpen
