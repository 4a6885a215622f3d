// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// One run of the program, from its command line to its exit status.
#include "app/program_run.h"

#include <cstdio>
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

namespace kelpen {

namespace {

constexpr const char* kTitle = "TIRVAN Kelpen";

void Warn(const std::string& line) { std::fprintf(stderr, "tirvan-kelpen: %s\n", line.c_str()); }

// Runs the game inside its folder; false when there is none, with the message
// that says where it looked.
bool EnterGameFolder(const Options& options, const ProgramStart& start, std::string& message) {
  const DataFolderSearch search =
      FindDataFolder(PlacesOfThisProcess(options.dataFolder, start.programFolder, start.dataFromProgram));
  for (const DataFolderSearch::Place& place : search.searched) {
    if (place.named && place.path != search.found)
      Warn(place.path + " (" + place.what + ") holds no game folder; looking further");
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

// The files the run reads and writes, opened or named whole before the game
// folder becomes the current directory, as relative names mean the player's.
struct RunFiles {
  std::optional<LoadedReplay> replay;
  FileHandle recordInto;
  std::string recordFile;
  std::string settingsFile;  // empty: none read or written
};

// False, with the player told why, when a replay cannot be played or a
// recording cannot be made.
bool OpenRunFiles(const Options& options, ProgramHost& host, RunFiles& files) {
  if (!options.replayFile.empty()) {
    files.replay = LoadReplayFile(options.replayFile, GameVersion());
    if (!files.replay->playable) {
      host.ShowAnswer("tirvan-kelpen: " + files.replay->message + "\n", true);
      return false;
    }
    if (!files.replay->message.empty()) Warn(files.replay->message);
  }
  if (!options.recordFile.empty()) {
    files.recordFile = WholePath(options.recordFile);
    files.recordInto = CreateNewFile(files.recordFile);
    if (files.recordInto == nullptr) {
      host.ShowAnswer("tirvan-kelpen: the replay " + options.recordFile +
                          " cannot be made: it exists already (the game writes over no file) or its folder "
                          "cannot be written\n",
                      true);
      return false;
    }
  }
  if (!options.noSettings)
    files.settingsFile = options.settingsFile.empty() ? host.SettingsFile() : WholePath(options.settingsFile);
  return true;
}

// Keeps what the player changes in the game as soon as it changes, and at the
// end (the window). The file is written only when what it would hold differs
// from what it holds, so a file that could not be read is written over only
// once the player changes a setting.
class SettingsKeeper {
 public:
  SettingsKeeper(ProgramHost& host, std::string path, Settings file, const RunSettings& run)
      : host_(host), path_(std::move(path)), file_(std::move(file)), run_(run), kept_(file_) {}

  void Keep(const RunEnd& end) {
    if (path_.empty()) return;
    const Settings keep = SettingsToKeep(file_, run_, end);
    if (SameSettings(keep, kept_)) return;
    const SettingsSave saved = SaveSettingsFile(path_, keep);
    if (!saved.saved) {
      // Once: a disk that is full stays full for a while.
      if (!saveFailed_) Warn(saved.error);
      saveFailed_ = true;
      return;
    }
    kept_ = keep;
    host_.SettingsFileWritten(path_);
  }

 private:
  ProgramHost& host_;
  const std::string path_;
  const Settings file_;
  const RunSettings run_;
  Settings kept_;
  bool saveFailed_ = false;
};

// Opens the window and plays the session: the player's, recorded into a file
// or in memory, or a recorded one played again.
int PlayInWindow(const Options& options, RunFiles& files, bool inGameFolder, const std::string& noFolder,
                 ProgramHost& host) {
  // The settings file, and over it what the command line gave.
  SettingsLoad settingsFile;
  if (!files.settingsFile.empty()) settingsFile = LoadSettingsFile(files.settingsFile);
  for (const std::string& warning : settingsFile.warnings) Warn(warning);
  const RunSettings run = SettingsOfRun(settingsFile.settings, options);
  Desktop& window = host.Start(run.window, kTitle);
  // The recorder or the replay stands between the game and the window.
  std::unique_ptr<ReplayRecorder> recorder;
  if (files.recordInto != nullptr)
    recorder = std::make_unique<ReplayRecorder>(window, std::move(files.recordInto), files.recordFile, GameVersion());
  std::unique_ptr<ReplayPlayer> player;
  if (files.replay) player = std::make_unique<ReplayPlayer>(window, files.replay->replay);
  // Where the player can take the session's replay without naming a file (the
  // browser), every session is recorded, in memory.
  if (!recorder && !player && host.SessionReplayOffered())
    recorder = std::make_unique<ReplayRecorder>(window, nullptr, "", GameVersion());
  if (recorder && host.SessionReplayOffered()) host.OfferSessionReplay([&recorder] { return recorder->Text(); });
  if (!inGameFolder) {
    window.MessageBox(noFolder, kTitle, MessageIcon::Error);
    return 1;
  }
  Desktop& desktop = recorder ? static_cast<Desktop&>(*recorder) : player ? static_cast<Desktop&>(*player) : window;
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
  SettingsKeeper settings(host, files.settingsFile, settingsFile.settings, run);
  int languageAtStart = -1;  // none until the form is made
  const auto keepSettings = [&] {
    if (languageAtStart < 0) return;
    // A replay's language is the recording player's choice, not this one's.
    const int languageFrom = player ? Form1.G.Language : languageAtStart;
    settings.Keep(RunEnd{host.CurrentWindow(), Form1.Music, Form1.G.Language, languageFrom});
  };
  Form1.SettingsChanged = keepSettings;
  {
    const FormTakeDown takeDown(Form1);
    if (host.CreateForm(Form1)) {
      languageAtStart = Form1.G.Language;
      host.Run(Form1);
    }
  }
  keepSettings();
  if (!player) return host.ExitCode();
  std::string report = ReplayOutcomeText(*player, Form1.G.Level, Form1.G.Anglers[0].Score, Form1.G.Anglers[1].Score);
  if (options.timedemo) report += TimedemoText(*player);
  host.ShowAnswer(report, false);
  return host.ExitCode() != 0 ? host.ExitCode() : ReplayExitStatus(*player);
}

}  // namespace

int RunProgram(const ProgramStart& start, ProgramHost& host) {
  // getopt reads and may reorder the arguments: a copy of its own.
  std::vector<std::string> arguments = start.arguments;
  std::vector<char*> pointers;
  pointers.reserve(arguments.size() + 1);
  for (std::string& argument : arguments) pointers.push_back(argument.data());
  pointers.push_back(nullptr);
  const CommandLine commandLine = ParseCommandLine(static_cast<int>(arguments.size()), pointers.data());
  if (commandLine.finished) {
    host.ShowAnswer(commandLine.text, commandLine.exitStatus != 0);
    return commandLine.exitStatus;
  }
  const Options& options = commandLine.options;
  RunFiles files;
  if (!OpenRunFiles(options, host, files)) return 1;
  // The folder first: without a display the player still learns where it looked.
  std::string noFolder;
  const bool inGameFolder = EnterGameFolder(options, start, noFolder);
  if (files.replay && options.verify) {
    if (!inGameFolder) {
      host.ShowAnswer(noFolder + "\n", true);
      return 1;
    }
    std::string report;
    const int status = VerifyReplay(files.replay->replay, report);
    host.ShowAnswer(report, false);
    return status;
  }
  return PlayInWindow(options, files, inGameFolder, noFolder, host);
}

}  // namespace kelpen
