// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// Drivers that show nothing are refused unless asked for by name.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/native/video_driver_check.h"

namespace kelpen {

// Checks the decisions about whether a picture can be seen and what draws it, by handing in driver
// names, renderer strings and a made-up device folder instead of asking the machine. Refusing an
// invisible driver depends on the requested list, finding a graphics device on the names of nodes,
// and spotting processor drawing on the renderer's name together with facts about the adapter.
TEST(VideoDriverCheck, InvisibleDriversOnlyWhenRequested) {
  struct Case {
    const char* driver;
    // A comma-separated list, or null when the variable is unset. Entries match as whole names,
    // regardless of case and surrounding spaces: "x11, dummy" admits dummy, but "offscreenx" does
    // not admit offscreen.
    const char* requested;
    bool refused;
  };
  // One case per line reads as a table.
  // clang-format off
  const Case cases[] = {
      {"x11", nullptr, false},
      {"wayland", nullptr, false},
      {"KMSDRM", nullptr, false},
      {"x11", "offscreen", false},  // a visible driver is never refused
      {"offscreen", nullptr, true},
      {"dummy", nullptr, true},
      {"evdev", nullptr, true},
      {"offscreen", "", true},
      {"offscreen", "x11", true},
      {"offscreen", "wayland,x11", true},
      {"offscreen", "offscreenx", true},
      {"offscreen", "offscreen", false},
      {"offscreen", "OffScreen", false},
      {"dummy", "x11, dummy", false},
      {"dummy", "dummy,", false},
  };
  // clang-format on
  for (const Case& c : cases) {
    EXPECT_EQ(InvisibleDriverNotRequested(c.driver, c.requested), c.refused)
        << c.driver << " with SDL_VIDEODRIVER=" << (c.requested ? c.requested : "(unset)");
  }
}

TEST(VideoDriverCheck, MessageNamesWhatWasTried) {
  // Null and the empty string are both reported as not set.
  const std::string unset = NoDisplayMessage(nullptr, "");
  EXPECT_NE(unset.find("DISPLAY not set"), std::string::npos) << unset;
  EXPECT_NE(unset.find("WAYLAND_DISPLAY not set"), std::string::npos) << unset;
  const std::string set = NoDisplayMessage(":7", nullptr);
  EXPECT_NE(set.find("DISPLAY \":7\""), std::string::npos) << set;
}

TEST(VideoDriverCheck, GraphicsDevicesAreFoundByTheirNodes) {
  namespace fs = std::filesystem;
  // The process id keeps test programs running at the same time out of each other's folder.
  const fs::path dev = fs::temp_directory_path() / ("kelpen-dev-" + std::to_string(getpid()));
  // Clears what an earlier run with the same id may have left behind.
  fs::remove_all(dev);
  // A dri folder holding nothing but a subfolder must not count as a device, which the first check
  // below relies on.
  fs::create_directories(dev / "dri" / "by-path");
  std::ofstream(dev / "null") << "";
  EXPECT_FALSE(GraphicsDevicePresent(dev.string()));
  EXPECT_FALSE(GraphicsDevicePresent((dev / "missing").string()));
  // An empty ordinary file is enough, as detection goes by the node's name. The temporary stream
  // closes at the end of the statement, before the check.
  std::ofstream(dev / "dri" / "renderD128") << "";
  EXPECT_TRUE(GraphicsDevicePresent(dev.string()));
  fs::remove(dev / "dri" / "renderD128");
  // With the dri folder gone, the next positive answer can come only from nvidia0.
  fs::remove_all(dev / "dri");
  std::ofstream(dev / "nvidia0") << "";
  EXPECT_TRUE(GraphicsDevicePresent(dev.string()));
  fs::remove_all(dev);
}

}  // namespace kelpen

namespace kelpen {

// The word LLVM alone proves nothing: the Radeon's string contains it and is still a real GPU.
// Case does not matter, as "SWRAST" shows, and an empty string counts as not drawn by the
// processor.
TEST(VideoDriverCheck, OpenGLDrawnByTheProcessorIsKnownByItsRendererString) {
  const struct {
    const char* renderer;
    bool processor;
  } cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
      {"Gallium 0.4 on llvmpipe (LLVM 3.4, 128 bits)", true},
      {"Gallium 0.4 on softpipe", true},
      {"Mesa DRI swrast", true},
      {"SWRAST", true},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
      {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", false},
      {"NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", false},
      {"virgl", false},
      {"GDI Generic", true},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(DrawnByProcessor(c.renderer), c.processor) << c.renderer;
}

TEST(VideoDriverCheck, RendererFactsTellTheProcessorOnEverySystem) {
  const struct {
    const char* what = nullptr;
    // In order: the OpenGL renderer string, the adapter's name, its vendor number, and whether the
    // program runs under Wine. The same GTX 470 under Wine gives true when OpenGL reports llvmpipe
    // and false when OpenGL is unknown. The adapter's name still counts there if it names a
    // software renderer itself, as in the lavapipe row.
    RendererFacts facts;
    bool processor = false;
  } cases[] = {
      {"Linux, Mesa's llvmpipe", {"llvmpipe (LLVM 15.0.6, 256 bits)", "", 0, false}, true},
      {"Linux, a real GPU", {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", "", 0, false}, false},
      {"Windows, the basic render driver", {"", "Microsoft Basic Render Driver", kMicrosoftVendor, false}, true},
      {"Windows, Hyper-V's video", {"", "Microsoft Hyper-V Video", kMicrosoftVendor, false}, true},
      {"Windows, the remote desktop's adapter",
       {"", "Microsoft Remote Display Adapter", kMicrosoftVendor, false},
       true},
      {"Windows, Microsoft's own OpenGL", {"GDI Generic", "", 0, false}, true},
      {"Windows, Google's SwiftShader", {"", "Google SwiftShader", 0x1AE0, false}, true},
      {"Windows, an NVIDIA card", {"", "NVIDIA GeForce RTX 3060", 0x10DE, false}, false},
      {"Windows, an Intel GPU", {"", "Intel(R) UHD Graphics 620", 0x8086, false}, false},
      {"Windows in VMware with 3D", {"", "VMware SVGA 3D", 0x15AD, false}, false},
      {"Windows, nothing known", {"", "", 0, false}, false},
      // Wine names a card of its list whatever draws: its OpenGL decides.
      {"Wine on llvmpipe", {"llvmpipe (LLVM 15.0.6, 256 bits)", "NVIDIA GeForce GTX 470", 0x10DE, true}, true},
      {"Wine on a real GPU", {"NVIDIA GeForce RTX 3060/PCIe/SSE2", "NVIDIA GeForce RTX 3060", 0x10DE, true}, false},
      {"Wine, its OpenGL unknown", {"", "NVIDIA GeForce GTX 470", 0x10DE, true}, false},
      // DXVK names the Vulkan device it draws on.
      {"Wine's Direct3D over Vulkan on lavapipe", {"", "llvmpipe (LLVM 15.0.6, 256 bits)", 0x10005, true}, true},
  };
  for (const auto& c : cases) EXPECT_EQ(DrawnByProcessor(c.facts), c.processor) << c.what;
}

}  // namespace kelpen
