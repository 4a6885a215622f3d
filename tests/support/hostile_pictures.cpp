// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
#include "tests/support/hostile_pictures.h"

#include <cstdlib>

namespace kelpen {

namespace hostile {

namespace {

constexpr std::uint8_t kSos = 0xDA, kEoi = 0xD9, kRst0 = 0xD0, kRst7 = 0xD7;

bool IsRestart(std::uint8_t code) { return code >= kRst0 && code <= kRst7; }

bool IsFrameHeader(std::uint8_t code) {
  return code >= 0xC0 && code <= 0xCF && code != 0xC4 && code != 0xC8 && code != 0xCC;
}

// Calls visit(offset of the 0xFF, code) for every marker of the file, the restart
// markers inside the coded data included, up to the end-of-image mark.
template <class Visit>
void WalkMarkers(const Bytes& f, Visit&& visit) {
  std::size_t i = 2;  // past the start-of-image mark
  while (i + 1 < f.size()) {
    if (f[i] != 0xFF) return;  // not where a marker must stand: the walk ends
    const std::uint8_t code = f[i + 1];
    if (code == 0xFF) {  // fill byte before a marker
      ++i;
      continue;
    }
    visit(i, code);
    if (code == kEoi) return;
    if (IsRestart(code) || code == 0x01) {
      i += 2;
      continue;
    }
    if (i + 3 >= f.size()) return;
    i += 2 + (static_cast<std::size_t>(f[i + 2]) << 8 | f[i + 3]);
    if (code != kSos) continue;
    // Coded data: 0xFF 0x00 is a stuffed byte; restart markers belong to the scan.
    while (i + 1 < f.size()) {
      if (f[i] != 0xFF || f[i + 1] == 0x00) {
        i += f[i] == 0xFF ? 2 : 1;
      } else if (IsRestart(f[i + 1])) {
        visit(i, f[i + 1]);
        i += 2;
      } else {
        break;
      }
    }
  }
}

}  // namespace

Bytes RunLengthBitmap(std::int32_t width, std::int32_t height, const Bytes& stream) {
  fixtures::BmpFile f;
  f.width = width;
  f.height = height;
  f.bitCount = 8;
  f.compression = 1;
  for (std::uint32_t i = 0; i < 256; ++i) f.palette.push_back(i * 0x010101u);
  f.pixels = stream;
  return f.Bytes();
}

Bytes EncodeJpeg(const fixtures::JpegPicture& picture, const JpegRecipe& recipe) {
  fixtures::JpegOptions options;
  options.quality = recipe.quality;
  options.fullChroma = recipe.fullChroma;
  options.arithmetic = recipe.arithmetic;
  options.restartInterval = recipe.restartInterval;
  options.scans = recipe.scans;
  return fixtures::EncodeJpeg(picture, options);
}

std::vector<jpeg_scan_info> OneScanPerCoefficient(int components, int firstBits, std::size_t count) {
  std::vector<jpeg_scan_info> scans;
  auto add = [&](int n, int component, int ss, int ah, int al) {
    if (scans.size() >= count) return;
    jpeg_scan_info s{};
    s.comps_in_scan = n;
    for (int i = 0; i < n; ++i) s.component_index[i] = n == 1 ? component : i;
    s.Ss = ss;
    s.Se = ss;
    s.Ah = ah;
    s.Al = al;
    scans.push_back(s);
  };
  // Each coefficient: its high bits first, then one refinement per dropped bit.
  auto coefficient = [&](int n, int component, int k) {
    add(n, component, k, 0, firstBits);
    for (int bit = firstBits; bit > 0; --bit) add(n, component, k, bit, bit - 1);
  };
  coefficient(components, 0, 0);
  for (int c = 0; c < components; ++c)
    for (int k = 1; k < 64; ++k) coefficient(1, c, k);
  return scans;
}

std::vector<std::size_t> ScanStarts(const Bytes& file) {
  std::vector<std::size_t> starts;
  WalkMarkers(file, [&](std::size_t at, std::uint8_t code) {
    if (code == kSos) starts.push_back(at);
  });
  return starts;
}

Bytes KeepScans(const Bytes& file, std::size_t keep) {
  const std::vector<std::size_t> starts = ScanStarts(file);
  if (keep >= starts.size()) return file;
  Bytes cut(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(starts[keep]));
  cut.push_back(0xFF);
  cut.push_back(kEoi);
  return cut;
}

Bytes ClaimSize(Bytes file, std::uint16_t width, std::uint16_t height) {
  WalkMarkers(file, [&](std::size_t at, std::uint8_t code) {
    if (!IsFrameHeader(code)) return;
    file[at + 5] = static_cast<std::uint8_t>(height >> 8);
    file[at + 6] = static_cast<std::uint8_t>(height);
    file[at + 7] = static_cast<std::uint8_t>(width >> 8);
    file[at + 8] = static_cast<std::uint8_t>(width);
  });
  return file;
}

Bytes MisnumberRestarts(Bytes file, std::size_t count) {
  std::size_t changed = 0;
  WalkMarkers(file, [&](std::size_t at, std::uint8_t code) {
    if (!IsRestart(code) || changed == count) return;
    // Four away from the number expected: too far to be taken for a neighbour.
    file[at + 1] = static_cast<std::uint8_t>(kRst0 + ((code - kRst0 + 4) & 7));
    ++changed;
  });
  return file;
}

Bytes AppendScans(Bytes file, const Bytes& scan, std::size_t copies) {
  Bytes scans;
  for (std::size_t i = 0; i < copies; ++i) scans.insert(scans.end(), scan.begin(), scan.end());
  file.insert(file.end() - 2, scans.begin(), scans.end());  // before the end-of-image mark
  return file;
}

Bytes ScanOf(const Bytes& file, std::size_t n) {
  std::size_t begin = 0, end = 0, seen = 0;
  WalkMarkers(file, [&](std::size_t at, std::uint8_t code) {
    if (IsRestart(code)) return;
    if (seen == n && end == 0) end = at;  // the first marker after the scan's data
    if (code == kSos && ++seen == n) begin = at;
  });
  return seen >= n && end > begin
             ? Bytes(file.begin() + static_cast<std::ptrdiff_t>(begin), file.begin() + static_cast<std::ptrdiff_t>(end))
             : Bytes{};
}

fixtures::JpegPicture FlatPicture(int width, int height, std::uint8_t grey) {
  return {width, height, 3, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 3, grey)};
}

}  // namespace hostile

}  // namespace kelpen
