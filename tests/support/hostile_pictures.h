// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
#pragma once
// Hostile and damaged picture files made in code: headers claiming more pixels
// than they hold, JPEG files with more scans than any encoder writes, and damage
// the JPEG library reports stretch by stretch.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

#include <jpeglib.h>

#include "tests/support/picture_fixtures.h"

namespace kelpen {

namespace hostile {

using Bytes = std::vector<std::uint8_t>;

// An 8-bit run-length bitmap with a grey palette whose header claims
// width x height; `stream` is its run-length data.
Bytes RunLengthBitmap(std::int32_t width, std::int32_t height, const Bytes& stream = {0, 1});

struct JpegRecipe {
  int quality = 90;
  bool fullChroma = false;              // no chroma subsampling
  bool arithmetic = false;              // arithmetic instead of Huffman coding
  unsigned restartInterval = 0;         // MCUs between restart markers; 0: none
  std::vector<jpeg_scan_info> scans{};  // empty: one sequential scan
};

// Encodes with libjpeg's own compressor.
Bytes EncodeJpeg(const fixtures::JpegPicture& picture, const JpegRecipe& recipe);

// A valid progressive script of `count` scans: the DC of all components in one
// scan, then each component's AC coefficients one coefficient per scan. With
// `firstBits` above 0 every coefficient first comes with its low `firstBits` bits
// dropped, then refined bit by bit (DC included), as successive approximation allows.
std::vector<jpeg_scan_info> OneScanPerCoefficient(int components, int firstBits, std::size_t count);

// Offsets of the start-of-scan markers, found by walking the file's segments and
// skipping each scan's coded data.
std::vector<std::size_t> ScanStarts(const Bytes& file);

// The file as if it ended after scan `keep` (counted from 1): what follows is
// replaced by the end-of-image mark.
Bytes KeepScans(const Bytes& file, std::size_t keep);

// The frame header claims another size; the coded data stays as it was.
Bytes ClaimSize(Bytes file, std::uint16_t width, std::uint16_t height);

// The first `count` restart markers carry a wrong number. The library warns once
// for each and goes on decoding the data, which is still whole.
Bytes MisnumberRestarts(Bytes file, std::size_t count);

// `copies` more copies of `scan` (a start-of-scan header and whatever coded data
// follows it, possibly none) before the end-of-image mark.
Bytes AppendScans(Bytes file, const Bytes& scan, std::size_t copies);

// Scan `n` (counted from 1) as it stands in the file: its header and coded data.
Bytes ScanOf(const Bytes& file, std::size_t n);

// A picture of one colour.
fixtures::JpegPicture FlatPicture(int width, int height, std::uint8_t grey);

}  // namespace hostile

}  // namespace kelpen
