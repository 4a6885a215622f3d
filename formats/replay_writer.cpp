// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// Writing a replay: the header, then the events folded into runs and repeats.
#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <string>

#include "formats/replay_file.h"

namespace kelpen {

namespace {

// Turns replay events into lines of text, shortening them in two stages. Add merges neighbouring
// tick events with the same input into one run. A closed run, like an event of another kind, goes
// on to Take, which looks for blocks that repeat and writes one "r" line for the further copies.
// Both stages hold events back, so text can come out later than the event behind it: a caller
// appends what each call returns, in order, and ends with Finish or Drain. ReplayText does this
// for a whole replay.
std::string EventLine(const ReplayEvent& e) {
  char line[kMaxReplayLineLength];
  switch (e.kind) {
    case ReplayEventKind::AnimationTick: return "a\n";
    case ReplayEventKind::KeyDown: std::snprintf(line, sizeof line, "d %u\n", unsigned{e.key}); return line;
    case ReplayEventKind::LanguageChosen: std::snprintf(line, sizeof line, "l %u\n", unsigned{e.key}); return line;
    case ReplayEventKind::JoystickOpened:
      if (!e.range) return "p -\n";
      std::snprintf(line, sizeof line, "p %lu,%lu,%lu,%lu,%lu\n", static_cast<unsigned long>(e.range->wXmin),
                    static_cast<unsigned long>(e.range->wXmax), static_cast<unsigned long>(e.range->wYmin),
                    static_cast<unsigned long>(e.range->wYmax), static_cast<unsigned long>(e.range->wNumButtons));
      return line;
    case ReplayEventKind::FrameTicks: break;
  }
  if (e.joystick) {
    const JoyInfo& j = *e.joystick;
    std::snprintf(line, sizeof line, "t %lu k=%02x j=%lu,%lu,%lu,%lu\n", static_cast<unsigned long>(e.count),
                  unsigned{e.keys}, static_cast<unsigned long>(j.wXpos), static_cast<unsigned long>(j.wYpos),
                  static_cast<unsigned long>(j.wZpos), static_cast<unsigned long>(j.wButtons));
  } else {
    std::snprintf(line, sizeof line, "t %lu k=%02x\n", static_cast<unsigned long>(e.count), unsigned{e.keys});
  }
  return line;
}

// The checksum is padded to 16 hex digits, so tick 120 with checksum 0xff after the word "c" gives
// "c 120 00000000000000ff".
std::string TickLine(const char* word, std::uint32_t tick, std::uint64_t checksum) {
  char line[kMaxReplayLineLength];
  std::snprintf(line, sizeof line, "%s %lu %016llx\n", word, static_cast<unsigned long>(tick),
                static_cast<unsigned long long>(checksum));
  return line;
}

// The counts are left out of the comparison, since they are what Add sums when it joins two
// events.
bool SameRun(const ReplayEvent& a, const ReplayEvent& b) {
  return a.kind == ReplayEventKind::FrameTicks && b.kind == ReplayEventKind::FrameTicks && a.keys == b.keys &&
         a.joystick == b.joystick;
}

}  // namespace

// Sums in 64 bits, so that many long runs together do not wrap; events of other kinds add nothing.
std::uint64_t CountFrameTicks(const std::vector<ReplayEvent>& events) {
  std::uint64_t ticks = 0;
  for (const ReplayEvent& e : events)
    if (e.kind == ReplayEventKind::FrameTicks) ticks += e.count;
  return ticks;
}

std::string ReplayHeaderText(std::string_view gameVersion, std::uint32_t seed, std::uint8_t language) {
  std::string version(gameVersion.substr(0, kMaxReplayVersionLength));
  for (char& c : version)
    if (c < ' ' || c > '~') c = '?';
  std::string text = std::string(kReplayMagic) + " " + std::to_string(kReplayFormatVersion) + "\n";
  text += "version " + version + "\n";
  text += "seed " + std::to_string(seed) + "\n";
  text += "language " + std::to_string(language) + "\n";
  return text;
}

std::string ReplayEncoder::Add(const ReplayEvent& event) {
  std::string out;
  if (event.kind == ReplayEventKind::FrameTicks) {
    if (event.count == 0) return out;  // no tick at all; the reader would refuse "t 0"
    ticks_ += event.count;
    if (run_ && SameRun(*run_, event)) {
      run_->count += event.count;
      return out;
    }
    // The held run comes before this event, so it has to reach Take first. The new run stays in
    // run_ because the next event may still lengthen it.
    Close(out);
    run_ = event;
    return out;
  }
  Close(out);
  Take(event, out);
  return out;
}

void ReplayEncoder::Close(std::string& out) {
  if (!run_) return;
  const ReplayEvent run = *run_;
  run_.reset();
  Take(run, out);
}

// While a repeat is open, `recent_` is its block, already written; otherwise it
// holds the last lines, not yet written, in which a block and its repeat may
// start to show.
void ReplayEncoder::Take(const ReplayEvent& event, std::string& out) {
  if (period_ > 0) {
    // With a repeat open, recent_ holds just the block, and matched_ is how many of its events the
    // copy now arriving has matched so far.
    const std::size_t first = recent_.size() - period_;
    if (recent_[first + matched_] == event) {
      if (++matched_ == period_) {
        ++repeats_;
        matched_ = 0;
      }
      return;
    }
    // The count is of copies after the block itself: A B A B A B C writes A and B, then "r 2 2"
    // when C arrives.
    out += "r " + std::to_string(period_) + " " + std::to_string(repeats_) + "\n";
    // Events of a copy that broke off are not covered by the "r" line. They are copied out before
    // recent_ is cleared, then taken again as ordinary events, ahead of the one that did not
    // match, as they may begin another repeat.
    const std::vector<ReplayEvent> begun(recent_.begin() + static_cast<std::ptrdiff_t>(first),
                                         recent_.begin() + static_cast<std::ptrdiff_t>(first + matched_));
    recent_.clear();
    period_ = 0;
    repeats_ = 0;
    matched_ = 0;
    for (const ReplayEvent& e : begun) Take(e, out);
    Take(event, out);
    return;
  }
  recent_.push_back(event);
  const std::size_t n = recent_.size();
  // Tries the shortest block first, so A A is found as a block of one. The last p events are
  // compared with the p before them, which needs at least 2 * p events.
  for (std::size_t p = 1; p <= static_cast<std::size_t>(kMaxReplayRepeatLines) && 2 * p <= n; ++p) {
    if (!std::equal(recent_.end() - static_cast<std::ptrdiff_t>(p), recent_.end(),
                    recent_.end() - static_cast<std::ptrdiff_t>(2 * p)))
      continue;
    // Writes everything up to the end of the first copy; the second copy is dropped from the text
    // and counted by repeats_ = 1. The p events left in recent_ are the block to match against.
    for (std::size_t i = 0; i + p < n; ++i) out += EventLine(recent_[i]);
    recent_.erase(recent_.begin(), recent_.end() - static_cast<std::ptrdiff_t>(p));
    period_ = p;
    repeats_ = 1;
    matched_ = 0;
    return;
  }
  // A block and its repeat take at most the last 2 * kMaxReplayRepeatLines lines.
  const std::size_t keep = 2 * static_cast<std::size_t>(kMaxReplayRepeatLines) - 1;
  // One event fewer than the longest block and its copy is enough to hold, since the next
  // push_back supplies the last one. Older events can no longer be part of a repeat and are
  // written.
  if (n > keep) {
    const std::size_t written = n - keep;
    for (std::size_t i = 0; i < written; ++i) out += EventLine(recent_[i]);
    recent_.erase(recent_.begin(), recent_.begin() + static_cast<std::ptrdiff_t>(written));
  }
}

// Writes all that is held back and leaves both stages empty, so no run or repeat reaches across a
// checkpoint. The events of an unfinished copy follow the "r" line in full. ticks_ is not reset:
// checkpoints and the end line give the total since the encoder began.
void ReplayEncoder::Flush(std::string& out) {
  Close(out);
  if (period_ > 0) {
    out += "r " + std::to_string(period_) + " " + std::to_string(repeats_) + "\n";
    const std::size_t first = recent_.size() - period_;
    for (std::size_t i = 0; i < matched_; ++i) out += EventLine(recent_[first + i]);
  } else {
    for (const ReplayEvent& e : recent_) out += EventLine(e);
  }
  recent_.clear();
  period_ = 0;
  repeats_ = 0;
  matched_ = 0;
}

std::string ReplayEncoder::Checkpoint(std::uint64_t checksum) {
  std::string out;
  Flush(out);
  out += TickLine("c", ticks_, checksum);
  return out;
}

std::string ReplayEncoder::Finish(std::uint64_t checksum) {
  std::string out;
  Flush(out);
  out += TickLine("end", ticks_, checksum);
  return out;
}

std::string ReplayEncoder::Drain() {
  std::string out;
  Flush(out);
  return out;
}

std::string ReplayText(const Replay& replay) {
  std::string text = ReplayHeaderText(replay.gameVersion, replay.seed, replay.language);
  ReplayEncoder encoder;
  std::size_t next = 0;
  // A checkpoint belongs after its number of events, so one with events == 2 is written before
  // event index 2. `next` only moves forward, which relies on the checkpoints being in ascending
  // order.
  const auto checkpointsBefore = [&](std::size_t event) {
    for (; next < replay.checkpoints.size() && replay.checkpoints[next].events <= event; ++next)
      text += encoder.Checkpoint(replay.checkpoints[next].checksum);
  };
  for (std::size_t i = 0; i < replay.events.size(); ++i) {
    checkpointsBefore(i);
    text += encoder.Add(replay.events[i]);
  }
  // Checkpoints taken after the last event are not reached by the loop above and must still come
  // before the end line.
  checkpointsBefore(replay.events.size());
  text += replay.end ? encoder.Finish(replay.end->checksum) : encoder.Drain();
  return text;
}

}  // namespace kelpen
