// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// One run of the program, from its command line to its exit status.
#include "app/program_run.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "app/command_line.h"
#include "app/data_folder.h"
#include "app/form1.h"
#include "app/own_texts.h"
#include "app/replay_player.h"
#include "app/replay_recorder.h"
#include "app/replay_run.h"
#include "app/settings_file.h"
#include "app/settings_run.h"
#include "formats/console_output.h"
#include "formats/file_reading.h"
#include "formats/os_files.h"
#include "formats/utf8_paths.h"

namespace kelpen {

namespace {

constexpr const char* kTitle = "TIRVAN Kelpen";

void Warn(const std::string& line) { WriteOutput("tirvan-kelpen: " + line + "\n", OutputStream::Error); }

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
// once the player changes a setting. A file the player made read-only is read
// and never written.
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
      // Once: a disk that is full stays full for a while, a locked file locked.
      if (!saveFailed_) {
        Warn(saved.error);
        if (saved.readOnly && ReadOnly) ReadOnly();
      }
      saveFailed_ = true;
      return;
    }
    kept_ = keep;
    host_.SettingsFileWritten(path_);
  }

  // Called the first time a change is not kept because the file is read-only.
  std::function<void()> ReadOnly;

 private:
  ProgramHost& host_;
  const std::string path_;
  const Settings file_;
  const RunSettings run_;
  Settings kept_;
  bool saveFailed_ = false;
};

// A session in the window, and everything its handlers reach: the recorder or
// the replay standing between the game and the window, the form, the settings
// kept. It lives on the heap, not in a frame of the run: in the browser the
// message loop never returns (the page's loop takes over by unwinding the
// stack, whose memory the browser's calls then use again), and the session
// must outlast the run's frames there.
class WindowSession {
 public:
  WindowSession(ProgramHost& host, Desktop& window, RunFiles& files, const SettingsLoad& settingsFile,
                const RunSettings& run, bool timedemo)
      : host_(host), settings_(host, files.settingsFile, settingsFile.settings, run) {
    if (files.recordInto != nullptr)
      recorder_ =
          std::make_unique<ReplayRecorder>(window, std::move(files.recordInto), files.recordFile, GameVersion());
    if (files.replay) player_ = std::make_unique<ReplayPlayer>(window, files.replay->replay);
    // Where the player can take the session's replay without naming a file (the
    // browser), every session is recorded, in memory.
    if (!recorder_ && !player_ && host.SessionReplayOffered())
      recorder_ = std::make_unique<ReplayRecorder>(window, nullptr, "", GameVersion());
    if (recorder_ && host.SessionReplayOffered()) host.OfferSessionReplay([this] { return recorder_->Text(); });
    Desktop& desktop = recorder_ ? static_cast<Desktop&>(*recorder_)
                       : player_ ? static_cast<Desktop&>(*player_)
                                 : window;
    form_ = std::make_unique<TForm1>(desktop);
    TForm1& form = *form_;
    form.Music = run.music;
    form.StartLanguage = run.language;
    // The options screen shows a desktop's settings file, in the system's own
    // spelling; a replay plays without it.
    if (window.OffersWindowChoices() && !files.settingsFile.empty())
      form.SettingsFileShown = SystemFileName(files.settingsFile);
    form.OptionsAllowed = !player_;
    form.ShowOptionsHint = !files.settingsFile.empty() && !settingsFile.found;
    if (recorder_) form.Session = recorder_.get();
    if (player_) {
      // The replay runs the recorded ticks in their recorded order, one frame
      // tick each time the frame clock runs: the animation clock's ticks are in it.
      form.Session = player_.get();
      form.FrameTimer.OnTimer = [this] { player_->Step(*form_); };
      form.AniTimer.OnTimer = nullptr;
      if (timedemo) {
        form.FrameTimer.Interval = 0;
        player_->TimeSteps();
      }
    }
    form.SettingsChanged = [this] { KeepSettings(); };
    // The player is told in the game too, where the change was made.
    settings_.ReadOnly = [this] { form_->ShowNotice(SettingsNotKeptNotice, kMessageNoticeMilliseconds); };
  }

  // Creates the form and runs the message loop; the status, with a replay's
  // report given.
  int Play(bool timedemo) {
    TForm1& form = *form_;
    {
      const FormTakeDown takeDown(form);
      if (host_.CreateForm(form)) {
        languageAtStart_ = form.G.Language;
        host_.Run(form);
      }
    }
    KeepSettings();
    if (!player_) return host_.ExitCode();
    std::string report = ReplayOutcomeText(*player_, form.G.Level, form.G.Anglers[0].Score, form.G.Anglers[1].Score);
    if (timedemo) report += TimedemoText(*player_);
    host_.ShowAnswer(report, false);
    return host_.ExitCode() != 0 ? host_.ExitCode() : ReplayExitStatus(*player_);
  }

 private:
  void KeepSettings() {
    if (languageAtStart_ < 0) return;  // the form is not made yet
    // A replay's language is the recording player's choice, not this one's.
    const int languageFrom = player_ ? form_->G.Language : languageAtStart_;
    settings_.Keep(RunEnd{host_.CurrentWindow(), form_->Music, form_->G.Language, languageFrom});
  }

  ProgramHost& host_;
  SettingsKeeper settings_;
  int languageAtStart_ = -1;
  // The form goes first, then what stands between it and the window.
  std::unique_ptr<ReplayRecorder> recorder_;
  std::unique_ptr<ReplayPlayer> player_;
  std::unique_ptr<TForm1> form_;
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
  const auto session = std::make_unique<WindowSession>(host, window, files, settingsFile, run, options.timedemo);
  if (!inGameFolder) {
    window.MessageBox(noFolder, kTitle, MessageIcon::Error);
    return 1;
  }
  return session->Play(options.timedemo);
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
