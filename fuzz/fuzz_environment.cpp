// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
#include "fuzz/fuzz_environment.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <string>

#ifndef KELPEN_TYPEFACE_FILE
#error "KELPEN_TYPEFACE_FILE must name data/AnuDaw.ttf"
#endif

namespace kelpen {

namespace {

constexpr const char* kScratchPrefix = "kelpen-fuzz-";

// A run that ended in a finding leaves its scratch folder behind; the next run
// removes the folders of processes that are gone.
void RemoveLeftScratchDirs(const std::filesystem::path& temp) {
  // With an error code, a folder that cannot be opened gives an empty loop instead of an
  // exception.
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(temp, ec)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind(kScratchPrefix, 0) != 0) continue;
    const std::string pid = name.substr(std::char_traits<char>::length(kScratchPrefix));
    // Only a plain number counts as a process id, and nine digits at most keep it within a 32-bit
    // pid_t and stol from throwing.
    if (pid.empty() || pid.size() > 9 || pid.find_first_not_of("0123456789") != std::string::npos) continue;
    // Signal 0 delivers nothing and only asks whether the process exists. Only ESRCH means it is
    // gone; EPERM, for instance, means it lives under another user, so its folder stays.
    if (::kill(static_cast<pid_t>(std::stol(pid)), 0) == 0 || errno != ESRCH) continue;
    std::filesystem::remove_all(entry.path(), ec);
  }
}

std::filesystem::path MakeScratchDir() {
  const std::filesystem::path temp = std::filesystem::temp_directory_path();
  RemoveLeftScratchDirs(temp);
  std::filesystem::path dir = temp / (kScratchPrefix + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  return dir;
}

void RemoveScratchDir() {
  // Errors are dropped, because this runs at exit, where an exception would end in std::terminate.
  std::error_code ec;
  std::filesystem::remove_all(ScratchDir(), ec);
}

}  // namespace

const std::filesystem::path& ScratchDir() {
  // The folder is made by the first call; later calls return the same path.
  static const std::filesystem::path dir = MakeScratchDir();
  return dir;
}

std::filesystem::path GameTypefaceFile() { return KELPEN_TYPEFACE_FILE; }

void WriteBytes(const std::filesystem::path& file, const std::uint8_t* data, std::size_t size) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  // An empty input still creates or empties the file, and `data` is not touched then.
  if (size > 0) out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

void PrepareFuzzEnvironment() {
  static bool prepared = false;
  if (prepared) return;
  prepared = true;
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  // A configuration without font folders: the only faces are the ones the game registers.
  const std::filesystem::path config = ScratchDir() / "fonts.conf";
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // variable names it.
  std::ofstream(config) << "<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n";
  ::setenv("FONTCONFIG_FILE", config.c_str(), 1);
  // Registered after ScratchDir() has built its static path: exit work runs in reverse order, so
  // the handler still finds the path alive.
  std::atexit(&RemoveScratchDir);
}

std::uint8_t ReadEveryByte(const std::uint8_t* data, std::size_t size) {
  std::uint8_t all = 0;
  // No bytes give 0; 0x01 and 0x82 give 0x83.
  for (std::size_t i = 0; i < size; ++i) all = static_cast<std::uint8_t>(all | data[i]);
  return all;
}

}  // namespace kelpen
