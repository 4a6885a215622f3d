// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// The whole start-up on the small game folder with one file replaced: the
// pictures loaded, sliced and mirrored, the texts read, the typeface registered,
// the music opened; then every screen drawn once and the take-down.
#include "fuzz/fuzz_environment.h"
#include "fuzz/fuzz_targets.h"
#include "fuzz/small_game_folder.h"
#include "fuzz/start_up_run.h"

namespace kelpen {

namespace {

// Puts the replaced file back however the run ends.
class Replaced {
 public:
  Replaced(SmallGameFolder& folder, std::size_t file, const std::uint8_t* data, std::size_t size)
      : folder_(folder), file_(file) {
    folder_.Replace(file_, data, size);
  }
  ~Replaced() { folder_.Restore(file_); }
  Replaced(const Replaced&) = delete;
  Replaced& operator=(const Replaced&) = delete;

 private:
  SmallGameFolder& folder_;
  std::size_t file_;
};

}  // namespace

int FuzzStartUp(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  static SmallGameFolder folder(ScratchDir() / "startup-game");
  const std::size_t file = data[0] % SmallGameFiles().size();
  Replaced replaced(folder, file, data + 1, size - 1);
  StartUpRun run;
  run.replacedFile = SmallGameFiles()[file].path;
  StartDrawAndTakeDown(folder.Path(), run);
  return 0;
}

}  // namespace kelpen
