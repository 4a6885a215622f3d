// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
#pragma once
// A replay: what the rules received during one session, in the order they
// received it, so that the session can be played again tick for tick from the
// same seed. And its file, a short text of one line per event:
//
//   tirvan-kelpen-replay 1           magic word and format version
//   version 1.4.0                    the game that recorded it (printable ASCII)
//   seed 45296789                    the random generator's first state
//   language 2                       the language start-up chose
//   t 37 k=05                        37 frame ticks, Left and Up held
//   t 1 k=00 j=0,65535,32767,1       1 frame tick with this joystick reading (x,y,z,buttons)
//   a                                an animation tick
//   d 75                             a key-down event, its virtual-key code
//   l 3                              the language chosen on the options screen, by its number
//   p 0,65535,0,65535,4              the joystick was opened: its axis ranges (x from,
//                                    x to, y from, y to) and buttons; "p -": none answered
//   r 2 49                           the 2 event lines above happen 49 more times
//   c 100 9ae16a3b2f90404f           after frame tick 100 the state's checksum was this
//   end 6123 cbf29ce484222325        the session ended after frame tick 6123
//
// Every line ends with "\n" ("\r\n" is read too). The recorder appends text as
// the session goes, so a session that ends abnormally leaves a prefix without
// the end line; the reader reports it as truncated, and its events up to there
// are usable. An unterminated last line is the cut and is not read.
//
// "t" folds identical consecutive frame ticks, and "r" repeats the last one to
// eight event lines: the two timers interleave (two frame ticks, one animation
// tick), and with both ten minutes of a match take about 30 kB (the stored
// player-wins.replay: 18.7 kB for six and a half minutes).
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formats/joystick_records.h"

namespace kelpen {

inline constexpr std::string_view kReplayMagic = "tirvan-kelpen-replay";
inline constexpr int kReplayFormatVersion = 1;

// The recorder writes a checkpoint after every this many frame ticks.
inline constexpr std::uint32_t kReplayCheckpointInterval = 100;

// What a reader accepts. A day of frame ticks (60 ms each) is 1.44 M, with at
// most one animation tick (120 ms) to every two; 2 M events hold a day of
// interleaved timers, and keep a hostile file's expansion to a few tens of MB.
inline constexpr std::uint32_t kMaxReplayTicks = 24u * 60u * 60u * 1000u / 60u;
inline constexpr std::size_t kMaxReplayEvents = 2'000'000;
inline constexpr std::size_t kMaxReplayBytes = 16u << 20;
inline constexpr std::size_t kMaxReplayLineLength = 200;
inline constexpr std::size_t kMaxReplayVersionLength = 64;
inline constexpr int kMaxReplayRepeatLines = 8;

// The keys a frame tick samples, as the bits of "k=". They are OR-ed into one
// byte and tested in it, so they are plain bytes rather than an enumeration.
inline constexpr std::uint8_t kHeldLeft = 0x01;
inline constexpr std::uint8_t kHeldRight = 0x02;
inline constexpr std::uint8_t kHeldUp = 0x04;
inline constexpr std::uint8_t kHeldDown = 0x08;
inline constexpr std::uint8_t kHeldEnter = 0x10;
inline constexpr std::uint8_t kHeldEscape = 0x20;
inline constexpr std::uint8_t kHeldAll = 0x3F;

enum class ReplayEventKind : std::uint8_t { FrameTicks, AnimationTick, KeyDown, JoystickOpened, LanguageChosen };

struct ReplayEvent {
  ReplayEventKind kind = ReplayEventKind::FrameTicks;
  std::uint8_t keys = 0;            // FrameTicks: the kHeld bits
  std::uint16_t key = 0;            // KeyDown: the virtual-key code; LanguageChosen: the language's number
  std::uint32_t count = 1;          // FrameTicks: how many in a row, at least 1
  std::optional<JoyInfo> joystick;  // FrameTicks: read at each of them
  // JoystickOpened: its axes' ranges and buttons; none when no joystick answered.
  std::optional<JoyCaps> range;
  bool operator==(const ReplayEvent&) const = default;
};

struct ReplayCheckpoint {
  std::uint32_t tick = 0;  // frame ticks before it
  std::size_t events = 0;  // events before it, in Replay::events
  std::uint64_t checksum = 0;
  bool operator==(const ReplayCheckpoint&) const = default;
};

struct Replay {
  std::string gameVersion;
  std::uint32_t seed = 0;
  std::uint8_t language = 0;
  // Frame ticks that follow each other with the same keys and joystick are one
  // event, unless a checkpoint lies between them: the form the reader gives and
  // the encoder writes, so that a replay read, written and read again is equal.
  std::vector<ReplayEvent> events;
  std::vector<ReplayCheckpoint> checkpoints;
  std::optional<ReplayCheckpoint> end;  // none when the session did not end cleanly
};

// Frame ticks in `events`.
std::uint64_t CountFrameTicks(const std::vector<ReplayEvent>& events);

// ---- Writing

// The header lines. Characters of `gameVersion` outside printable ASCII become
// '?', and it is cut to kMaxReplayVersionLength, so the reader always takes it.
std::string ReplayHeaderText(std::string_view gameVersion, std::uint32_t seed, std::uint8_t language);

// Turns events into the lines that follow the header. A run or a repeat is
// written once it ends, at the latest by the next checkpoint, so each call
// returns the text to append now (often none).
class ReplayEncoder {
 public:
  std::string Add(const ReplayEvent& event);
  // After frame tick FrameTicks(): everything held back, then the "c" line.
  std::string Checkpoint(std::uint64_t checksum);
  // Everything held back, then the "end" line.
  std::string Finish(std::uint64_t checksum);
  // Everything held back, and no line after it: the text of a session that
  // stops without an end, such as one cut short and written again.
  std::string Drain();
  std::uint32_t FrameTicks() const { return ticks_; }

 private:
  void Close(std::string& out);
  void Take(const ReplayEvent& event, std::string& out);
  void Flush(std::string& out);

  std::optional<ReplayEvent> run_;   // frame ticks that may still grow
  std::vector<ReplayEvent> recent_;  // written lines still open to a repeat
  std::size_t period_ = 0;           // lines repeated; 0 for no repeat open
  std::uint32_t repeats_ = 0;        // whole repeats so far
  std::size_t matched_ = 0;          // lines of the next repeat so far
  std::uint32_t ticks_ = 0;
};

// The whole file of `replay` at once (its end line only when it has an end). The
// ticks of "c" and "end" are counted from the events.
std::string ReplayText(const Replay& replay);

// ---- Reading

enum class ReplayReadStatus {
  Complete,   // the end line was reached
  Truncated,  // no end line: the events up to the cut are in `replay`
  Damaged,    // unusable: not a replay, another format, a wrong line, too large
};

struct ReplayReadResult {
  ReplayReadStatus status = ReplayReadStatus::Damaged;
  std::string error;  // for Truncated and Damaged: the line and what is wrong
  Replay replay;      // empty when Damaged
};

ReplayReadResult ParseReplay(std::string_view text);

// Empty when the replay was recorded by `gameVersion`, else a message saying
// which game recorded it; the rules of another version may play it otherwise.
std::string ReplayVersionMismatch(const Replay& replay, std::string_view gameVersion);

}  // namespace kelpen
