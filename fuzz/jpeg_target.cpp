// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// The JPEG loader as the game uses it for its backgrounds: the file and its
// header at start-up, the pixels decoded by the first draw and kept.
#include <string>

#include "formats/errors.h"
#include "formats/picture_limits.h"
#include "fuzz/broken_rule.h"
#include "fuzz/draw_oracle.h"
#include "fuzz/fuzz_environment.h"
#include "fuzz/fuzz_targets.h"
#include "fuzz/platform_messages.h"
#include "graphics/graphics.h"

namespace kelpen {

int FuzzJpeg(const std::uint8_t* data, std::size_t size) {
  const std::filesystem::path file = ScratchDir() / "HG0.jpg";
  WriteBytes(file, data, size);
  TJPEGImage picture;
  try {
    picture.LoadFromFile(file.string());
  } catch (const EPlatformError& e) {
    Require(IsJpegErrorText(e.what()), "a refused JPEG file is reported by its error number");
    Require(picture.Empty() && !picture.Decoded(), "a refused JPEG file leaves an empty picture");
    return 0;
  }
  if (!Require(!picture.Empty() && picture.Width() > 0 && picture.Height() > 0,
               "a JPEG picture whose header was read has a size"))
    return 0;
  Require(PictureSizeAllowed(picture.Width(), picture.Height()),
          "a JPEG picture whose header was read lies within the picture limits");
  Require(!picture.Decoded(), "a JPEG picture is decoded on its first draw, not when loaded");
  DrawsItsDecodedPixels(picture);
  return 0;
}

}  // namespace kelpen
