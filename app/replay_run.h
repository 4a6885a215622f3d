// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
#pragma once
// What the program does with a replay named on its command line: reading it,
// checking it without a window (--verify), and the words it ends with.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "formats/replay_file.h"

namespace kelpen {

class ReplayPlayer;

struct LoadedReplay {
  bool playable = false;
  Replay replay;
  // Why it cannot be played, or a warning about one that can (cut short).
  std::string message;
};

// Reads the replay file `path` whole (a regular file within the replay's size
// limit) and checks that this game can play it: its format, its version and its
// values. The message names the file.
LoadedReplay LoadReplayFile(const std::string& path, std::string_view gameVersion);

// Plays `replay` through without a window and as fast as it goes, in the game
// folder that is the current directory. Returns the program's status: 0 when it
// came out as recorded, 1 when it did not or the game could not start; `report`
// receives the lines to print.
int VerifyReplay(const Replay& replay, std::string& report);

// The lines that end a replay: the ticks played, the final checksum, the level
// and the scores, and whether and where it differed from the recording.
std::string ReplayOutcomeText(const ReplayPlayer& player, std::uint8_t level, std::uint16_t playerScore,
                              std::uint16_t computerScore);
// The timedemo's figures: frames drawn, the time, and the milliseconds per frame
// (median and 99th percentile).
std::string TimedemoText(const ReplayPlayer& player);
// 0 when the replay came out as recorded (or the player stopped it before any
// difference), 1 when it differed.
int ReplayExitStatus(const ReplayPlayer& player);

}  // namespace kelpen
