// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// The music player as the game drives it: OPEN, PLAY ... REPEAT and CLOSE on a
// file, and the length the file's LAME tag tells, which trims the loop.
#include <string>
#include <string_view>

#include "formats/mp3_gapless.h"
#include "fuzz/broken_rule.h"
#include "fuzz/fuzz_environment.h"
#include "fuzz/fuzz_targets.h"
#include "sound/mci_music.h"

namespace kelpen {

namespace {

// Whatever a tag claims, the span to keep lies inside what was decoded.
void CheckGaplessSpan(std::string_view file) {
  const std::optional<Mp3GaplessInfo> info = ReadMp3GaplessInfo(file);
  if (!info) return;
  const std::uint64_t all = static_cast<std::uint64_t>(info->frames) * info->samplesPerFrame;
  const std::size_t decodedCounts[] = {0,
                                       1,
                                       529,
                                       static_cast<std::size_t>(info->MusicSamples()),
                                       static_cast<std::size_t>(all),
                                       static_cast<std::size_t>(all) + 4096};
  for (std::size_t decoded : decodedCounts) {
    for (int rate : {22050, 44100, 48000}) {
      const PcmSpan span = GaplessSpan(decoded, *info, rate);
      if (!Require(span.first <= decoded && span.count <= decoded - span.first,
                   "the loop lies inside the decoded sound"))
        return;
    }
  }
}

}  // namespace

int FuzzMusic(const std::uint8_t* data, std::size_t size) {
  CheckGaplessSpan(std::string_view(reinterpret_cast<const char*>(data), size));

  const std::filesystem::path file = ScratchDir() / "Vorlando_One_0.mp3";
  WriteBytes(file, data, size);
  MciMusic music;
  music.SendString("OPEN \"" + file.string() + "\" ALIAS Musik");
  if (music.IsOpen()) {
    // The decode runs in the background; its faults are what this target looks for.
    const bool ready = music.WaitUntilDecoded();
    if (ready) {
      const std::size_t frames = music.LoopFrames();
      const std::uint8_t* bytes = music.LoopBytes();
      const int channels = music.DeviceChannels();
      if (Require(frames > 0 && bytes != nullptr && channels > 0 && music.DeviceRate() > 0,
                  "a decoded sound has samples and a device to play them")) {
        Require(frames <= static_cast<std::size_t>(MciMusic::kLongestLoopSeconds + 1) *
                              static_cast<std::size_t>(music.DeviceRate()),
                "the loop is cut at the longest the player keeps");
        // A loop shorter than it claims shows here (the sanitizers check every read).
        ReadEveryByte(bytes, frames * static_cast<std::size_t>(channels) * 2);
      }
    }
    music.SendString("PLAY Musik FROM 0 REPEAT");
    if (ready) {
      Require(music.IsPlaying(), "a decoded sound plays when asked");
    } else {
      Require(!music.IsOpen() && !music.IsPlaying(), "a sound whose decode failed is closed by the next command");
    }
  } else {
    Require(!music.IsPlaying() && music.LoopFrames() == 0, "a file that does not open leaves nothing to play");
  }
  music.SendString("CLOSE Musik");
  Require(!music.IsOpen() && !music.IsPlaying() && music.LoopFrames() == 0, "closing leaves nothing open");
  return 0;
}

}  // namespace kelpen
