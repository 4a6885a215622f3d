// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// Reading the replay of the command line, checking it without a window, and
// telling how it went.
#include "app/replay_run.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <optional>

#include "app/desktop_without_display.h"
#include "app/form1.h"
#include "app/replay_player.h"
#include "desktop/form.h"
#include "formats/file_reading.h"
#include "game/language_file.h"

namespace kelpen {

namespace {

// Takes a replay from file to verdict: LoadReplayFile reads and checks it, VerifyReplay runs the
// game's form over it, and the remaining functions put the result into words and a status. A
// ReplayPlayer stands at the centre, acting as the form's session and counting ticks, checksums
// and differences while the form is stepped. The text and status functions only query that player,
// so their answers describe how far it has come when they are called.
std::string Hex(std::uint64_t value) {
  char text[20];
  std::snprintf(text, sizeof text, "%016" PRIx64, value);
  return text;
}

}  // namespace

// The checks go from the file to its contents, and each failure returns with `playable` still
// false and the reason in `message`.
LoadedReplay LoadReplayFile(const std::string& path, std::string_view gameVersion) {
  LoadedReplay loaded;
  const std::optional<std::vector<std::uint8_t>> bytes = ReadRegularFile(path, kMaxReplayBytes);
  if (!bytes) {
    // The shift turns bytes into whole megabytes: 8388608 >> 20 is 8.
    loaded.message = "the replay " + path + " cannot be read: it is missing, not a regular file, or larger than " +
                     std::to_string(kMaxReplayBytes >> 20) + " MB";
    return loaded;
  }
  ReplayReadResult read = ParseReplay(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
  if (read.status == ReplayReadStatus::Damaged) {
    loaded.message = "the replay " + path + " is damaged: " + read.error;
    return loaded;
  }
  // The version is compared before the language, so a replay from another version is reported as
  // such and not as damaged.
  if (const std::string other = ReplayVersionMismatch(read.replay, gameVersion); !other.empty()) {
    loaded.message = "the replay " + path + " cannot be played: " + other;
    return loaded;
  }
  // Languages are counted from 0, so `kLanguages` itself is already out of range: with five
  // languages 4 passes and 5 is refused.
  if (read.replay.language >= kLanguages) {
    loaded.message = "the replay " + path + " is damaged: its language " + std::to_string(read.replay.language) +
                     " is not one of the game's " + std::to_string(kLanguages);
    return loaded;
  }
  // A truncated replay is still played; here `message` is a warning beside `playable`, not a
  // refusal.
  if (read.status == ReplayReadStatus::Truncated)
    loaded.message = "the replay " + path + " was cut short (" + read.error + ")";
  loaded.replay = std::move(read.replay);
  loaded.playable = true;
  return loaded;
}

int VerifyReplay(const Replay& replay, std::string& report) {
  // Each object is handed the one before it. Destruction runs in reverse, so the form goes first
  // and never outlives the player it refers to.
  DesktopWithoutDisplay screenless;
  ReplayPlayer player(screenless, replay);
  TForm1 form(player);
  form.Session = &player;
  form.Drawing = false;
  {
    // The inner braces take the form down before the report is made, while `form` itself lives on
    // so that its `G` can still be read.
    const FormTakeDown takeDown(form);
    // On this early return `report` is left as the caller passed it.
    if (!CreateFormReportingErrors(form, player, "TIRVAN Kelpen")) return 1;
    // Creation may already have ended the program; then neither the show nor a single step runs.
    if (!screenless.Terminated()) form.DoShow();
    while (!screenless.Terminated()) RunHandlerReportingErrors(player, [&] { player.Step(form); });
  }
  report = ReplayOutcomeText(player, form.G.Level, form.G.Anglers[0].Score, form.G.Anglers[1].Score);
  // An error exit outranks the comparison: the status is 1 even if every checkpoint agreed.
  if (screenless.ExitCode() != 0) return 1;
  return ReplayExitStatus(player);
}

std::string ReplayOutcomeText(const ReplayPlayer& player, std::uint8_t level, std::uint16_t playerScore,
                              std::uint16_t computerScore) {
  std::string text = "replay: " + std::to_string(player.TicksPlayed()) + " of " +
                     std::to_string(player.TicksRecorded()) + " frame ticks played; checksum " +
                     Hex(player.FinalChecksum()) + "; level " + std::to_string(level) + "; scores " +
                     std::to_string(playerScore) + " (player) to " + std::to_string(computerScore) + " (computer)\n";
  // A difference is tested first, so stopping with Escape or reaching the end afterwards cannot
  // hide it.
  if (const std::optional<std::uint64_t> at = player.FirstDifference()) {
    text += "replay: DIFFERS from the recording: first at tick " + std::to_string(*at) + " (it agreed at tick " +
            std::to_string(player.LastAgreement()) + ")\n";
  } else if (player.StoppedByPlayer()) {
    text += "replay: stopped with Escape; the same as the recording up to tick " +
            std::to_string(player.LastAgreement()) + "\n";
  } else if (player.EndReached()) {
    text += "replay: the same as the recording at every checkpoint and at its end\n";
  } else {
    text += "replay: the same as the recording at every checkpoint up to tick " +
            std::to_string(player.LastAgreement()) + "; the recording was cut short, so there is no end to compare\n";
  }
  return text;
}

std::string TimedemoText(const ReplayPlayer& player) {
  std::vector<std::uint64_t> steps = player.StepMicroseconds();
  // Without this return `steps.size() - 1` below would wrap round and the index would run past the
  // empty vector.
  if (steps.empty()) return "timedemo: no frame tick was played\n";
  std::uint64_t total = 0;
  for (const std::uint64_t s : steps) total += s;
  std::sort(steps.begin(), steps.end());
  // Picks from the sorted times by rank: of 10 steps, 0.5 gives index 5 and 0.99 gives 9.9, cut to
  // index 9, the slowest. The minimum keeps a share of 1 inside the vector.
  const auto at = [&](double share) {
    const std::size_t i =
        std::min(steps.size() - 1, static_cast<std::size_t>(share * static_cast<double>(steps.size())));
    return static_cast<double>(steps[i]) / 1000.0;
  };
  char text[256];
  // Times are in microseconds: 300 ticks in 2000000 make 150 per second. A total of 0 is possible
  // when every step was too short to measure, hence the guard against dividing by it.
  std::snprintf(text, sizeof text,
                "timedemo: %zu frame ticks, %d frames drawn in %.3f s: %.3f ms per frame (median), %.3f ms (99th "
                "percentile), %.0f frame ticks per second\n",
                steps.size(), player.FramesDrawn(), static_cast<double>(total) / 1e6, at(0.5), at(0.99),
                total > 0 ? static_cast<double>(steps.size()) * 1e6 / static_cast<double>(total) : 0.0);
  const std::string drawnBy = player.DrawnBy();
  return text + (drawnBy.empty() ? std::string() : "timedemo: drawn by the " + drawnBy + " renderer\n");
}

// A replay that was cut short but never differed also counts as 0.
int ReplayExitStatus(const ReplayPlayer& player) { return player.FirstDifference() ? 1 : 0; }

}  // namespace kelpen
