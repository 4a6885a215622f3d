// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// One run of the program on the headless desktop, from its command line to its
// status: the answers given without a window, the game folder that is not
// there, a session recorded and then checked, replayed and timed, and the
// settings kept of what the player changed (never of what only the command
// line gave).
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "app/form1.h"
#include "app/program_run.h"
#include "platform/headless/headless_desktop.h"
#include "tests/support/file_text.h"
#include "tests/support/game_folder_fixture.h"
#include "tests/support/scratch_folder.h"

namespace kelpen {
namespace {

namespace fs = std::filesystem;

// The target of a run, on the headless desktop. Its message loop runs `ticks`
// frame clock ticks (the animation clock on every second), handing each tick
// to `beforeTick` first, and stops when the game ends.
class HeadlessHost : public ProgramHost {
 public:
  // Owned by the host and lent to the run by reference, so its messages, held keys and end flag
  // can be read after RunProgram has returned.
  HeadlessDesktop desk;
  std::string settingsFile;  // what the target answers; empty: nowhere
  bool offersReplay = false;
  int ticks = 300;
  std::function<void(TForm& form, HeadlessDesktop& desk, int tick)> beforeTick;

  // What a test reads.
  std::string answers;
  bool answerIsFailure = false;
  // Stays empty until Start is called, so testing it tells whether the run ever asked for a
  // window, and with which settings.
  std::optional<WindowSettings> started;
  std::vector<std::string> written;
  std::function<std::string()> sessionReplay;
  int ticksRun = 0;

  void ShowAnswer(const std::string& text, bool failure) override {
    // Texts add up over a run while the failure flag keeps only the last call's value, so a host
    // serves one run at a time.
    answers += text;
    answerIsFailure = failure;
  }
  std::string SettingsFile() override { return settingsFile; }
  void SettingsFileWritten(const std::string& path) override { written.push_back(path); }
  bool SessionReplayOffered() const override { return offersReplay; }
  void OfferSessionReplay(const std::function<std::string()>& text) override { sessionReplay = text; }
  // Keeps the settings as the run worked them out from its defaults, the settings file and the
  // command line. The tests check that mixture here.
  Desktop& Start(const WindowSettings& window, const std::string&) override {
    started = window;
    return desk;
  }
  bool CreateForm(TForm& form) override { return CreateFormReportingErrors(form, desk, "TIRVAN Kelpen"); }
  void Run(TForm& form) override {
    form.DoShow();
    // The end flag is looked at before each tick and again before each timer, so once a timer ends
    // the game no later one fires. The tick in which that happens still counts in `ticksRun`.
    for (int t = 1; t <= ticks && !desk.terminated; ++t) {
      if (beforeTick) beforeTick(form, desk, t);
      // Goes by index and reads the size anew each time, so a handler that adds a timer does not
      // upset the loop as it would an iterator.
      for (std::size_t i = 0; i < form.Timers.size() && !desk.terminated; ++i) {
        TTimer& timer = *form.Timers[i];
        // The frame clock every tick; a slower one (the animation clock, 120 ms)
        // on every second.
        const bool due = timer.Interval <= 60 || t % 2 == 0;
        // `Enabled` is read at the timer's own turn, so one switched on or off by an earlier
        // handler is treated that way in the same tick.
        if (timer.Enabled && timer.OnTimer && due) timer.OnTimer();
      }
      ++ticksRun;
    }
  }
  int ExitCode() const override { return desk.exitCode; }
  // The headless window is reported just as it was started, so the run sees no window change by
  // the player. Before Start the defaults stand in.
  WindowSettings CurrentWindow() const override { return started.value_or(WindowSettings{}); }
};

// Enter through the splash, the language screen and the menu into a match, and
// a hook steered there.
void IntoAMatch(TForm& form, HeadlessDesktop& desk, int t) {
  // Enter goes down at ticks 25, 50 and so on up to 175, seven times in all. The gaps give each
  // screen time to come up before the next press.
  if (t < 200 && t % 25 == 0) {
    std::uint16_t enter = vk::Return;
    form.DoKeyDown(enter);
  }
  // The held keys depend on the tick number alone, so each run gets the same input: Down for 50 of
  // every 90 ticks, Left for 30 of every 130.
  desk.held[vk::Down] = t % 90 < 50;
  desk.held[vk::Left] = t % 130 < 30;
}

class ProgramRun : public testing::Test {
 protected:
  // A run starts in the player's folder and leaves it in the game folder.
  ScratchFolder player;
  // Members are set up in the order they stand in. `player` must come before `here`, which enters
  // its folder, and `game` before `gameOption`, which reads its path.
  GameFolder game;
  ScopedCurrentDir here{player.Path()};
  std::string gameOption = "--data=" + game.Path().string();

  // Puts the program's name in front, where a command line has it, and goes back to the player's
  // folder afterwards. Without that step a second run in the same test would look for names such
  // as session.replay in the game folder.
  int Run(HeadlessHost& host, std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), "tirvan-kelpen");
    const int status = RunProgram({arguments, "", ""}, host);
    fs::current_path(player.Path());
    return status;
  }
};

// The statuses fall into three groups: 0 for an answer that was asked for, 2 for a command line
// that cannot be understood, and 1 for a file that stands in the way, is missing or cannot be read
// as a replay.
TEST_F(ProgramRun, AnswersWithoutAWindowWhatNeedsNone) {
  WriteFile(player.Path() / "taken.replay", std::string("already here"));
  WriteFile(player.Path() / "damaged.replay", std::string("not a replay\n"));
  const struct {
    const char* name;
    std::vector<std::string> arguments;
    int status;
    bool failure;
    const char* answer;  // a part of it
  } cases[] = {
      {"help", {"--help"}, 0, false, "Usage: tirvan-kelpen [OPTION]..."},
      {"version", {"--version"}, 0, false, "TIRVAN Kelpen"},
      {"a wrong option", {"--fishing-rod"}, 2, true, "try 'tirvan-kelpen --help'"},
      {"a replay that is not there", {"--replay=missing.replay"}, 1, true, "missing.replay"},
      {"a replay that is none", {"--replay=damaged.replay", "--verify"}, 1, true, "damaged.replay"},
      {"a recording over a file", {"--record=taken.replay"}, 1, true, "exists already"},
  };
  // A new host for each case, since answers pile up in it and one case's text could satisfy the
  // next.
  for (const auto& c : cases) {
    HeadlessHost host;
    EXPECT_EQ(Run(host, c.arguments), c.status) << c.name;
    EXPECT_EQ(host.answerIsFailure, c.failure) << c.name;
    EXPECT_NE(host.answers.find(c.answer), std::string::npos) << c.name << ": " << host.answers;
    EXPECT_FALSE(host.started) << c.name << ": no window";
  }
  // The refusal has to come before the file is opened for writing, which would already have
  // emptied it.
  EXPECT_EQ(FileText(player.Path() / "taken.replay"), "already here");
}

TEST_F(ProgramRun, WithoutAGameFolderSaysWhereItLooked) {
  const ScratchFolder empty;
  // Nothing of the machine's own: no variable names a folder, no shared one holds the game.
  const char* data = std::getenv("TIRVAN_KELPEN_DATA");
  const char* shared = std::getenv("XDG_DATA_DIRS");
  // The text is copied because changing the environment can invalidate what getenv returned. From
  // here on the two pointers only tell whether each variable was set at all.
  const std::string savedData = data != nullptr ? data : "";
  const std::string savedShared = shared != nullptr ? shared : "";
  unsetenv("TIRVAN_KELPEN_DATA");
  // Set to an empty folder rather than removed: by the XDG convention an unset variable stands for
  // the system's default data folders, where a real copy of the game might be found.
  setenv("XDG_DATA_DIRS", empty.Path().c_str(), 1);

  HeadlessHost host;
  EXPECT_EQ(Run(host, {"--data=" + empty.Path().string(), "--no-settings"}), 1);
  ASSERT_EQ(host.desk.messages.size(), 1u);
  const std::string& message = host.desk.messages[0].text;
  EXPECT_NE(message.find(empty.Path().string() + "  (--data)"), std::string::npos) << message;
  EXPECT_NE(message.find("(the current folder)"), std::string::npos) << message;
  // The failure is told through the desktop's message, and the run ends without its message loop
  // having played a tick.
  EXPECT_EQ(host.ticksRun, 0);

  HeadlessHost verify;
  WriteFile(player.Path() / "any.replay", std::string("tirvan-kelpen-replay 1\n"));
  EXPECT_EQ(Run(verify, {"--data=" + empty.Path().string(), "--replay=any.replay", "--verify"}), 1);

  // The environment belongs to the whole process, so later tests would see the changes. A variable
  // that was unset ends up unset again, not set to an empty text.
  if (data != nullptr) setenv("TIRVAN_KELPEN_DATA", savedData.c_str(), 1);
  if (shared != nullptr) {
    setenv("XDG_DATA_DIRS", savedShared.c_str(), 1);
  } else {
    unsetenv("XDG_DATA_DIRS");
  }
}

TEST_F(ProgramRun, ARecordedSessionIsCheckedReplayedAndTimed) {
  HeadlessHost record;
  record.beforeTick = IntoAMatch;
  EXPECT_EQ(Run(record, {gameOption, "--no-settings", "--record=session.replay"}), 0) << record.answers;
  const std::string text = FileText(player.Path() / "session.replay");
  ASSERT_TRUE(text.starts_with("tirvan-kelpen-replay 1\n")) << text;
  // 300 is the host's default number of ticks, so the end line shows that every tick of the run
  // was counted.
  EXPECT_NE(text.find("\nend 300 "), std::string::npos) << "the session's end is recorded";

  HeadlessHost verify;
  // Verifying gets the game folder and the replay but no key input, so an equal result can come
  // only from what the recording holds.
  EXPECT_EQ(Run(verify, {gameOption, "--replay=session.replay", "--verify"}), 0) << verify.answers;
  EXPECT_FALSE(verify.started) << "checked without a window";
  EXPECT_NE(verify.answers.find("the same as the recording at every checkpoint and at its end"), std::string::npos)
      << verify.answers;

  for (const bool timed : {false, true}) {
    HeadlessHost replay;
    // Far more ticks than the 300 recorded, so the loop cannot run out first. The run stops early
    // only if the replay's end closes the game, which `terminated` then shows.
    replay.ticks = 1000;
    // The player's keys do not reach a replayed session.
    replay.beforeTick = [](TForm&, HeadlessDesktop& desk, int t) { desk.held[vk::Right] = t % 7 == 0; };
    std::vector<std::string> arguments = {gameOption, "--no-settings", "--replay=session.replay"};
    if (timed) arguments.push_back("--timedemo");
    EXPECT_EQ(Run(replay, arguments), 0) << replay.answers;
    EXPECT_TRUE(replay.started) << "played in the window";
    EXPECT_TRUE(replay.desk.terminated) << "ends with the replay";
    EXPECT_NE(replay.answers.find("the same as the recording"), std::string::npos) << replay.answers;
    // Compares two truths: the timing must be in the answer with --timedemo and must be absent
    // without it.
    EXPECT_EQ(replay.answers.find("ms per frame") != std::string::npos, timed) << replay.answers;
  }

  // Altered, it is caught.
  std::string altered = text;
  // The searched text is six characters long, so adding 6 gives the seed's first digit. A 1
  // becomes 2 and any other digit becomes 1, so the seed is sure to differ: 1234 turns into 2234,
  // 734 into 134.
  altered.replace(altered.find("\nseed ") + 6, 1, altered[altered.find("\nseed ") + 6] == '1' ? "2" : "1");
  WriteFile(player.Path() / "altered.replay", altered);
  HeadlessHost caught;
  EXPECT_EQ(Run(caught, {gameOption, "--replay=altered.replay", "--verify"}), 1) << caught.answers;
}

TEST_F(ProgramRun, KeepsWhatThePlayerChangedNotWhatTheCommandLineGave) {
  const fs::path file = player.Path() / "config" / "settings.ini";
  fs::create_directories(file.parent_path());
  // Each line has its part: the scale must be read and kept, the volume is what the player
  // changes, and the last is a key this program does not know and must carry over.
  WriteFile(file, std::string("scale = aspect\nmusic-volume = 40\nlater-version = kept\n"));
  // Makes a tick handler that presses the volume key once, at the given tick. The number is
  // captured by value because the handler outlives this call.
  const auto minusAt = [](int pressAt) {
    return [pressAt](TForm& form, HeadlessDesktop&, int t) {
      std::uint16_t minus = vk::OemMinus;
      if (t == pressAt) form.DoKeyDown(minus);
    };
  };

  HeadlessHost host;
  host.settingsFile = file.string();
  host.beforeTick = minusAt(10);
  EXPECT_EQ(Run(host, {gameOption, "--window=800x600", "--display=1"}), 0);
  ASSERT_TRUE(host.started);
  EXPECT_EQ(host.started->scale, FrameScale::Aspect) << "the file's";
  EXPECT_EQ(host.started->mode, WindowMode::Window) << "the command line's";
  EXPECT_EQ(host.started->windowWidth, 800);
  EXPECT_EQ(host.started->display, 1);
  const std::string kept = FileText(file);
  // The line breaks on both sides make the search match a whole line, so a volume of 300 or a
  // longer key with the same ending would not pass. One press took 40 down to 30.
  EXPECT_NE(kept.find("\nmusic-volume = 30\n"), std::string::npos) << kept;
  EXPECT_NE(kept.find("\nscale = aspect\n"), std::string::npos) << kept;
  // Saving the volume writes the other settings too. Window and display therefore have to come
  // from the values before the command line was applied: fullscreen and 0, not 800x600 and 1.
  EXPECT_NE(kept.find("\nwindow = fullscreen\n"), std::string::npos) << "not the command line's window\n" << kept;
  EXPECT_NE(kept.find("\ndisplay = 0\n"), std::string::npos) << kept;
  EXPECT_NE(kept.find("\nlater-version = kept\n"), std::string::npos) << kept;
  ASSERT_FALSE(host.written.empty());
  EXPECT_EQ(host.written.back(), file.string());

  // A run that changes nothing writes nothing; --no-settings neither reads nor writes.
  const std::string before = FileText(file);
  // The time of writing is compared as well, since a file rewritten with the same content would
  // look untouched by its text.
  const auto modified = fs::last_write_time(file);
  HeadlessHost idle;
  idle.settingsFile = file.string();
  EXPECT_EQ(Run(idle, {gameOption, "--mute"}), 0);
  EXPECT_TRUE(idle.written.empty());
  EXPECT_EQ(fs::last_write_time(file), modified);
  HeadlessHost none;
  none.settingsFile = file.string();
  // The volume key is pressed here on purpose: there is a change that could be saved, and
  // --no-settings alone keeps it from the file.
  none.beforeTick = minusAt(10);
  EXPECT_EQ(Run(none, {gameOption, "--no-settings"}), 0);
  EXPECT_EQ(none.started->scale, FrameScale::Stretch) << "the file is not read";
  EXPECT_TRUE(none.written.empty());
  EXPECT_EQ(FileText(file), before);
}

// A settings file the player made read-only is read, never replaced, and the
// first change it cannot keep is told once: on standard error and over the picture.
TEST_F(ProgramRun, AReadOnlySettingsFileIsReadAndNeverReplaced) {
  const fs::path file = player.Path() / "settings.ini";
  const std::string locked = "scale = aspect\nmusic-volume = 40\nlanguage = en\n";
  // Written before the rights are taken away, since afterwards an ordinary user could not open it
  // for writing.
  WriteFile(file, locked);
  const fs::perms mode = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
  fs::permissions(file, mode);

  std::vector<std::string> notices;
  HeadlessHost host;
  host.settingsFile = file.string();
  host.ticks = 120;
  host.beforeTick = [&](TForm& form, HeadlessDesktop&, int t) {
    std::uint16_t minus = vk::OemMinus;
    // Two changes, each followed one tick later by a look at the notice. The volume goes from 40
    // to 30 and then 20. The first notice tells of the read-only file in place of the volume, the
    // second shows the volume again, so the setting still works for the session.
    if (t == 10 || t == 60) form.DoKeyDown(minus);
    // A cast to a reference throws if the form is of another type, so a wrong form cannot pass as
    // an empty notice.
    if (t == 11 || t == 61) notices.push_back(dynamic_cast<TForm1&>(form).ShownNotice());
  };
  testing::internal::CaptureStderr();
  EXPECT_EQ(Run(host, {gameOption}), 0);
  const std::string said = testing::internal::GetCapturedStderr();

  EXPECT_EQ(host.started->scale, FrameScale::Aspect) << "the file is read as usual";
  EXPECT_EQ(FileText(file), locked);
  // Equal text is not enough: a new file moved into the old one's place could hold the same words
  // with other rights.
  EXPECT_EQ(fs::status(file).permissions(), mode);
  EXPECT_TRUE(host.written.empty());
  const std::string line =
      "tirvan-kelpen: the settings file " + file.string() + " is read-only; the change is not kept\n";
  EXPECT_EQ(said, line) << "once, for the first change";
  const std::vector<std::string> shown{"Settings not kept: the file is read-only", "Music 20 %"};
  EXPECT_EQ(notices, shown);
  fs::permissions(file, fs::perms::owner_all);
}

TEST_F(ProgramRun, WhereTheSessionCanBeTakenEverySessionIsRecorded) {
  HeadlessHost host;
  host.offersReplay = true;
  host.ticks = 120;
  std::string taken;
  host.beforeTick = [&](TForm& form, HeadlessDesktop& desk, int t) {
    IntoAMatch(form, desk, t);
    // Taken before the timers of the last tick, while the session is still running, so the text
    // must be complete at any moment and not only at the end. If no function was offered, `taken`
    // stays empty and the checks below fail.
    if (t == 120 && host.sessionReplay) taken = host.sessionReplay();
  };
  EXPECT_EQ(Run(host, {gameOption, "--no-settings"}), 0);
  EXPECT_TRUE(taken.starts_with("tirvan-kelpen-replay 1\n")) << taken;
  // By then 119 ticks have run, enough for the checkpoint at tick 100.
  EXPECT_NE(taken.find("\nc 100 "), std::string::npos) << "its checkpoints so far\n" << taken;
  EXPECT_TRUE(fs::is_empty(player.Path())) << "and no file";
}

}  // namespace
}  // namespace kelpen

namespace kelpen {

TEST_F(ProgramRun, AFirstStartNamesTheOptionsKeyOverTheSplash) {
  const fs::path file = player.Path() / "settings.ini";
  const struct {
    const char* what;
    bool fileThere;
    const char* option;
    bool hint;
  } cases[] = {
      {"a first start", false, "", true},
      {"a later start", true, "", false},
      {"without a settings file", false, "--no-settings", false},
  };
  for (const auto& c : cases) {
    // An earlier case may have left a settings file, which would turn a first start into a later
    // one. Removing a file that is not there is no error.
    fs::remove(file);
    if (c.fileThere) WriteFile(file, "scale = aspect\n");
    std::vector<std::string> notices;
    HeadlessHost host;
    // Set in the --no-settings case too, so the missing hint there is due to the option and not to
    // a target without a place for settings.
    host.settingsFile = file.string();
    host.ticks = 100;
    host.beforeTick = [&](TForm& form, HeadlessDesktop&, int t) {
      // Tick 1 is looked at after the form is shown but before any timer has fired, so the hint
      // must be up from the start. By tick 90 it must have gone.
      if (t == 1 || t == 90) notices.push_back(dynamic_cast<TForm1&>(form).ShownNotice());
    };
    std::vector<std::string> arguments{gameOption};
    // An empty text stands for no option and is left out, since an empty argument would still be
    // an argument to the program.
    if (*c.option) arguments.emplace_back(c.option);
    EXPECT_EQ(Run(host, arguments), 0) << c.what;
    // Stops the test here if a run ended early, because the next checks read both entries by
    // index.
    ASSERT_EQ(notices.size(), 2u) << c.what;
    EXPECT_EQ(notices[0].find("F1") != std::string::npos, c.hint) << c.what << ": " << notices[0];
    EXPECT_EQ(notices[1], "") << c.what << ": the hint goes after a few seconds";
  }
}

}  // namespace kelpen
