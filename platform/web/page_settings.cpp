// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// The browser's settings file: its text lives in the page's storage between
// visits (web/page.js), and in a file of the program's own while it runs.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>

#include "platform/sdl/application.h"
#include "platform/web/web_page.h"

namespace kelpen {

std::string TargetSettingsFile() {
  const std::string folder = "/settings";
  const std::string path = folder + "/settings.ini";
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (char* text = kelpen_page_load_settings()) {
    std::ofstream(path, std::ios::binary) << text;
    std::free(text);
  }
  return path;
}

void SettingsFileWritten(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  kelpen_page_keep_settings(text.str().c_str());
}

}  // namespace kelpen
