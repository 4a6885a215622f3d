// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// TIRVAN Kelpen: the program entry.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "app/command_line.h"
#include "app/data_folder.h"
#include "app/form1.h"
#include "app/replay_player.h"
#include "app/replay_recorder.h"
#include "app/replay_run.h"
#include "app/settings_file.h"
#include "app/settings_run.h"
#include "formats/os_files.h"
#include "formats/utf8_paths.h"
#include "platform/sdl/application.h"

namespace kelpen {
namespace {

// Runs the game inside its folder; false when there is none, with the message
// that says where it looked.
bool EnterGameFolder(const Options& options, std::string& message) {
  const DataFolderSearch search =
      FindDataFolder(PlacesOfThisProcess(options.dataFolder, ProgramFolder(), KELPEN_DATA_FROM_PROGRAM));
  for (const DataFolderSearch::Place& place : search.searched) {
    if (place.named && place.path != search.found)
      std::fprintf(stderr, "tirvan-kelpen: %s (%s) holds no game folder; looking further\n", place.path.c_str(),
                   place.what.c_str());
  }
  std::error_code ec;
  if (search.found.empty() || (std::filesystem::current_path(PathOfUtf8(search.found), ec), ec)) {
    message = NoDataFolderMessage(search);
    return false;
  }
  return true;
}

// A name given on the command line, made whole before the game folder becomes
// the current directory.
std::string WholePath(const std::string& name) {
  std::error_code ec;
  const std::filesystem::path whole = std::filesystem::absolute(PathOfUtf8(name), ec);
  return ec ? name : Utf8OfPath(whole);
}

int Main(int argc, char** argv) {
  std::vector<std::string> arguments = ProgramArguments(argc, argv);
  std::vector<char*> pointers;
  pointers.reserve(arguments.size() + 1);
  for (std::string& argument : arguments) pointers.push_back(argument.data());
  pointers.push_back(nullptr);
  const CommandLine commandLine = ParseCommandLine(static_cast<int>(arguments.size()), pointers.data());
  if (commandLine.finished) {
    ShowCommandLineAnswer(commandLine.text, commandLine.exitStatus != 0, "TIRVAN Kelpen");
    return commandLine.exitStatus;
  }
  const Options& options = commandLine.options;
  constexpr const char* kTitle = "TIRVAN Kelpen";
  // The files named on the command line are opened before the game folder
  // becomes the current directory, as relative names mean the player's.
  std::optional<LoadedReplay> replay;
  if (!options.replayFile.empty()) {
    replay = LoadReplayFile(options.replayFile, GameVersion());
    if (!replay->playable) {
      ShowCommandLineAnswer("tirvan-kelpen: " + replay->message + "\n", true, kTitle);
      return 1;
    }
    if (!replay->message.empty()) std::fprintf(stderr, "tirvan-kelpen: %s\n", replay->message.c_str());
  }
  FileHandle recordInto;
  const std::string recordFile = options.recordFile.empty() ? "" : WholePath(options.recordFile);
  if (!recordFile.empty()) {
    recordInto = CreateNewFile(recordFile);
    if (recordInto == nullptr) {
      ShowCommandLineAnswer("tirvan-kelpen: the replay " + options.recordFile +
                                " cannot be made: it exists already (the game writes over no file) or its folder "
                                "cannot be written\n",
                            true, kTitle);
      return 1;
    }
  }
  std::string settingsPath;
  if (!options.noSettings && !options.settingsFile.empty()) {
    settingsPath = WholePath(options.settingsFile);
  } else if (!options.noSettings) {
    settingsPath = TargetSettingsFile();
  }
  // The folder first: without a display the player still learns where it looked.
  std::string noFolder;
  const bool inGameFolder = EnterGameFolder(options, noFolder);
  if (replay && options.verify) {
    if (!inGameFolder) {
      ShowCommandLineAnswer(noFolder + "\n", true, kTitle);
      return 1;
    }
    std::string report;
    const int status = VerifyReplay(replay->replay, report);
    ShowCommandLineAnswer(report, false, kTitle);
    return status;
  }
  // The settings file, and over it what the command line gave.
  SettingsLoad settingsFile;
  if (!settingsPath.empty()) settingsFile = LoadSettingsFile(settingsPath);
  for (const std::string& warning : settingsFile.warnings) std::fprintf(stderr, "tirvan-kelpen: %s\n", warning.c_str());
  const RunSettings run = SettingsOfRun(settingsFile.settings, options);
  TApplication Application;
  Application.Window = run.window;
  Application.Initialize();
  Application.Title = kTitle;
  // The recorder or the replay stands between the game and the window.
  std::unique_ptr<ReplayRecorder> recorder;
  if (recordInto != nullptr)
    recorder =
        std::make_unique<ReplayRecorder>(Application.GetDesktop(), std::move(recordInto), recordFile, GameVersion());
  std::unique_ptr<ReplayPlayer> player;
  if (replay) player = std::make_unique<ReplayPlayer>(Application.GetDesktop(), replay->replay);
  // Where the player can take the session's replay without naming a file (the
  // browser), every session is recorded, in memory.
  if (!recorder && !player && SessionReplayOffered())
    recorder = std::make_unique<ReplayRecorder>(Application.GetDesktop(), nullptr, "", GameVersion());
  if (recorder && SessionReplayOffered()) OfferSessionReplay([&recorder] { return recorder->Text(); });
  if (!inGameFolder) {
    Application.GetDesktop().MessageBox(noFolder, Application.Title, MessageIcon::Error);
    return 1;
  }
  Desktop& desktop = recorder ? static_cast<Desktop&>(*recorder)
                     : player ? static_cast<Desktop&>(*player)
                              : Application.GetDesktop();
  TForm1 Form1(desktop);
  Form1.Music = run.music;
  Form1.StartLanguage = run.language;
  if (recorder) Form1.Session = recorder.get();
  if (player) {
    // The replay runs the recorded ticks in their recorded order, one frame tick
    // each time the frame clock runs: the animation clock's ticks are in it.
    Form1.Session = player.get();
    Form1.FrameTimer.OnTimer = [&] { player->Step(Form1); };
    Form1.AniTimer.OnTimer = nullptr;
    if (options.timedemo) {
      Form1.FrameTimer.Interval = 0;
      player->TimeSteps();
    }
  }
  // What the player changes in the game is kept as soon as it changes, and at
  // the end (the window); a file that could not be read is written over only then.
  int languageAtStart = -1;
  Settings kept = settingsFile.settings;
  bool saveFailed = false;
  const auto keepSettings = [&] {
    if (settingsPath.empty() || languageAtStart < 0) return;
    // A replay's language is the recording player's choice, not this one's.
    const int languageFrom = player ? Form1.G.Language : languageAtStart;
    const Settings keep = SettingsToKeep(
        settingsFile.settings, run, RunEnd{Application.CurrentWindow(), Form1.Music, Form1.G.Language, languageFrom});
    if (SameSettings(keep, kept)) return;
    const SettingsSave saved = SaveSettingsFile(settingsPath, keep);
    if (!saved.saved) {
      if (!saveFailed) std::fprintf(stderr, "tirvan-kelpen: %s\n", saved.error.c_str());
      saveFailed = true;
      return;
    }
    kept = keep;
    SettingsFileWritten(settingsPath);
  };
  Form1.SettingsChanged = keepSettings;
  {
    const FormTakeDown takeDown(Form1);
    if (Application.CreateForm(Form1)) {
      languageAtStart = Form1.G.Language;
      Application.Run(Form1);
    }
  }
  keepSettings();
  if (!player) return Application.ExitCode();
  std::string report = ReplayOutcomeText(*player, Form1.G.Level, Form1.G.Anglers[0].Score, Form1.G.Anglers[1].Score);
  if (options.timedemo) report += TimedemoText(*player);
  ShowCommandLineAnswer(report, false, kTitle);
  return Application.ExitCode() != 0 ? Application.ExitCode() : ReplayExitStatus(*player);
}

}  // namespace
}  // namespace kelpen

// What no handler caught (running out of memory while setting up, say) ends the
// program with a line and status 1 rather than an abort.
int main(int argc, char** argv) {
  try {
    return kelpen::Main(argc, argv);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "tirvan-kelpen: %s\n", e.what());
  } catch (...) {
    std::fprintf(stderr, "tirvan-kelpen: an unexpected error\n");
  }
  return 1;
}
