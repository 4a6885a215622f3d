// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// The replay reader under hostile text.
#include "fuzz/replay_target.h"

#include <string_view>

#include "formats/replay_file.h"
#include "fuzz/broken_rule.h"

namespace kelpen {

namespace {

// The form the reader promises: events and checkpoints within the limits, every
// checkpoint at the frame ticks of the events before it.
void CheckForm(const Replay& replay) {
  Require(replay.events.size() <= kMaxReplayEvents, "a replay read holds no more events than the limit");
  std::uint64_t ticks = 0;
  std::size_t next = 0;
  bool form = true;
  for (std::size_t i = 0; i <= replay.events.size(); ++i) {
    for (; next < replay.checkpoints.size() && replay.checkpoints[next].events == i; ++next)
      form = form && replay.checkpoints[next].tick == ticks;
    if (i == replay.events.size()) break;
    const ReplayEvent& e = replay.events[i];
    if (e.kind != ReplayEventKind::FrameTicks) continue;
    form = form && e.count > 0 && (e.keys & ~kHeldAll) == 0;
    ticks += e.count;
  }
  Require(form && next == replay.checkpoints.size(), "every checkpoint stands at the frame ticks before it");
  Require(ticks <= kMaxReplayTicks, "a replay read holds no more frame ticks than the limit");
  Require(!replay.end || replay.end->tick == ticks, "the end stands after every frame tick");
}

}  // namespace

int FuzzReplay(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const ReplayReadResult read = ParseReplay(text);
  if (read.status == ReplayReadStatus::Damaged) {
    Require(!read.error.empty(), "a refused replay says why");
    Require(read.replay.events.empty() && read.replay.gameVersion.empty(), "a refused replay holds nothing");
    return 0;
  }
  Require((read.status == ReplayReadStatus::Complete) == read.error.empty(),
          "only a replay cut short comes with a message");
  CheckForm(read.replay);

  const std::string again = ReplayText(read.replay);
  // A hostile file of long repeats the writer may not fold as tightly.
  if (again.size() > kMaxReplayBytes) return 0;
  const ReplayReadResult reread = ParseReplay(again);
  const Replay& a = read.replay;
  const Replay& b = reread.replay;
  Require(reread.status == read.status && a.gameVersion == b.gameVersion && a.seed == b.seed &&
              a.language == b.language && a.events == b.events && a.checkpoints == b.checkpoints && a.end == b.end,
          "a replay written again reads back the same");
  return 0;
}

}  // namespace kelpen
