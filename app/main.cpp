// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// TIRVAN Kelpen: the program entry.
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "app/command_line.h"
#include "app/data_folder.h"
#include "app/form1.h"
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
  // The folder first: without a display the player still learns where it looked.
  std::string noFolder;
  const bool inGameFolder = EnterGameFolder(commandLine.options, noFolder);
  TApplication Application;
  Application.Window = commandLine.options.window;
  Application.Initialize();
  Application.Title = "TIRVAN Kelpen";
  if (!inGameFolder) {
    Application.GetDesktop().MessageBox(noFolder, Application.Title, MessageIcon::Error);
    return 1;
  }
  TForm1 Form1(Application.GetDesktop());
  const FormTakeDown takeDown(Form1);
  if (Application.CreateForm(Form1)) Application.Run(Form1);
  return Application.ExitCode();
}

}  // namespace
}  // namespace kelpen

int main(int argc, char** argv) { return kelpen::Main(argc, argv); }
