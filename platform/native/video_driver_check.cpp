// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
#include "platform/native/video_driver_check.h"

#include <cctype>
#include <filesystem>
#include <string_view>
#include <utility>
#include <vector>

namespace kelpen {

namespace {

// Judges by name whether a video driver shows nothing and whether a renderer draws on the
// processor, looks for graphics device nodes, and words the messages for a missing display or
// renderer. It keeps no state and calls nothing of SDL: the driver, variables and facts come in as
// arguments. Driver names are compared whole and renderer names by substring, both ignoring case.
bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

}  // namespace

bool InvisibleDriverNotRequested(const std::string& driver, const char* requested) {
  // "evdev" is the dummy driver with console input: it shows nothing either.
  static constexpr std::string_view kInvisible[] = {"offscreen", "dummy", "evdev"};
  bool invisible = false;
  for (std::string_view name : kInvisible) invisible = invisible || SameName(driver, name);
  if (!invisible) return false;
  if (requested == nullptr) return true;
  std::string_view list(requested);
  // For driver "dummy" and the list "x11, Dummy", the first pass rejects "x11" and the second
  // trims and matches "Dummy", giving false. An empty list is one empty entry that matches
  // nothing, giving true.
  while (true) {
    const std::size_t comma = list.find(',');
    // Without a comma the count is npos and substr takes the rest, so the last entry is compared
    // before the loop can end.
    if (SameName(Trimmed(list.substr(0, comma)), driver)) return false;
    if (comma == std::string_view::npos) return true;
    list.remove_prefix(comma + 1);
  }
}

std::string NoDisplayMessage(const char* display, const char* wayland) {
  // Null is tested first, since neither *v nor std::string may be given it.
  auto shown = [](const char* v) {
    return v == nullptr || *v == '\0' ? std::string("not set") : "\"" + std::string(v) + "\"";
  };
  return "TIRVAN Kelpen: no display to show the game on. It needs an X11 or Wayland desktop, and none answered "
         "(DISPLAY " +
         shown(display) + ", WAYLAND_DISPLAY " + shown(wayland) +
         "). Start it from a desktop session, or over ssh with X forwarding.";
}

bool GraphicsDevicePresent(const std::string& devDir) {
  namespace fs = std::filesystem;
  std::error_code error;
  for (const auto& [folder, prefixes] :
       {std::pair<std::string, std::vector<std::string_view>>{devDir + "/dri", {"card", "renderD"}},
        std::pair<std::string, std::vector<std::string_view>>{devDir, {"nvidia"}}}) {
    // The error_code overloads report a missing or unreadable folder instead of throwing, so the
    // search just moves on to the next one.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
      const std::string name = it->path().filename().string();
      for (std::string_view prefix : prefixes) {
        // Searching backwards from position 0 can match only at the start: "card0" counts,
        // "mycard0" does not.
        if (name.rfind(prefix, 0) == 0) return true;
      }
    }
    error.clear();
  }
  return false;
}

bool DrawnByProcessor(const std::string& glRenderer) {
  std::string lower = glRenderer;
  for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  // These must stay lower case, as the text searched has been lowered.
  for (const char* name : {"llvmpipe", "softpipe", "swrast", "gdi generic", "basic render", "swiftshader"})
    if (lower.find(name) != std::string::npos) return true;
  return false;
}

// Facts left at their defaults give false: an empty name contains none of the listed names, and
// vendor 0 is not Microsoft's.
bool DrawnByProcessor(const RendererFacts& facts) {
  if (DrawnByProcessor(facts.openGLName) || DrawnByProcessor(facts.adapterName)) return true;
  // Wine's own Direct3D names a card of its list picked to suit the OpenGL
  // beneath, and its vendor says nothing of who draws.
  return !facts.underWine && facts.adapterVendor == kMicrosoftVendor;
}

std::string RendererNotOfferedMessage(const std::string& asked, const std::string& offered) {
  return "TIRVAN Kelpen: the renderer '" + asked + "' is not offered here (offered: " + offered +
         "); the game chooses one itself";
}

}  // namespace kelpen
