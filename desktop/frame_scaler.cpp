// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// Scaling the frame, in whole or in part, in integer arithmetic: each output
// column and row knows its two frame pixels and their weights beforehand, and
// a frame row scaled across serves every output row that reads it.
#include "desktop/frame_scaler.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define KELPEN_SCALE_SSE2 1
#endif

namespace kelpen {

namespace {

// a and b mixed, b weighing `w` 256ths: red and blue side by side in one
// multiplication (each has 16 bits to grow into), green in another; rounded.
inline Pixel Mix(Pixel a, Pixel b, std::uint32_t w) {
  const std::uint32_t v = 256 - w;
  const std::uint32_t rb = ((a & 0xFF00FFu) * v + (b & 0xFF00FFu) * w + 0x800080u) >> 8;
  const std::uint32_t g = ((a & 0x00FF00u) * v + (b & 0x00FF00u) * w + 0x008000u) >> 8;
  return (rb & 0xFF00FFu) | (g & 0x00FF00u);
}

#if KELPEN_SCALE_SSE2
// Mix for the channels of two pixels side by side, each widened to 16 bits:
// the same sums as Mix, so both give the same bytes. `v` is 256 - `w`.
inline __m128i Mix2(__m128i a, __m128i b, __m128i v, __m128i w) {
  const __m128i half = _mm_set1_epi16(128);
  return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(a, v), _mm_mullo_epi16(b, w)), half), 8);
}

// Four pixels of `a` mixed with the four of `b`, which weigh `w` 256ths.
inline __m128i Mix4(__m128i a, __m128i b, __m128i v, __m128i w) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i low = Mix2(_mm_unpacklo_epi8(a, zero), _mm_unpacklo_epi8(b, zero), v, w);
  const __m128i high = Mix2(_mm_unpackhi_epi8(a, zero), _mm_unpackhi_epi8(b, zero), v, w);
  return _mm_and_si128(_mm_packus_epi16(low, high), _mm_set1_epi32(0xFFFFFF));
}
#endif

void Fill(const PixelTarget& out, int left, int top, int right, int bottom, Pixel colour) {
  left = std::max(left, 0);
  top = std::max(top, 0);
  right = std::min(right, out.width);
  bottom = std::min(bottom, out.height);
  for (int y = top; y < bottom; ++y) std::fill(out.Row(y) + left, out.Row(y) + std::max(left, right), colour);
}

}  // namespace

void FrameScaler::MakeTaps(std::vector<Tap>& taps, int frameLength, int placeLength, ScaleFilter filter) {
  taps.assign(static_cast<std::size_t>(std::max(placeLength, 0)), Tap{});
  const auto last = static_cast<std::uint32_t>(frameLength - 1);
  for (int t = 0; t < placeLength; ++t) {
    Tap& tap = taps[static_cast<std::size_t>(t)];
    // The middle of output pixel t, (t + 1/2) * frameLength / placeLength, in
    // the frame's pixels, whose own middles lie at 1/2, 3/2, ...
    const long long twice = (2LL * t + 1) * frameLength;
    const long long span = 2LL * placeLength;
    if (filter == ScaleFilter::Sharp) {
      tap.first = tap.second = std::min(static_cast<std::uint32_t>(twice / span), last);
      continue;
    }
    // Measured from the middle of frame pixel 0, in 256ths; before it, the edge pixel alone.
    const long long at = twice > placeLength ? (twice - placeLength) * 256 / span : 0;
    tap.first = static_cast<std::uint32_t>(at >> 8);
    tap.weight = static_cast<std::uint32_t>(at & 255);
    if (tap.first >= last) {
      tap.first = last;
      tap.weight = 0;
    }
    tap.second = std::min(tap.first + 1, last);
  }
}

void FrameScaler::Configure(int frameW, int frameH, const FramePlace& place, int outW, int outH, ScaleFilter filter) {
  frameW_ = frameW;
  frameH_ = frameH;
  outW_ = outW;
  outH_ = outH;
  place_ = place;
  filter_ = filter;
  MakeTaps(columns_, frameW, place.width, filter);
  MakeTaps(rows_, frameH, place.height, filter);
  // Each column's weight four times over, one for each channel; and how many
  // columns, from the left, read a pixel and the one after it.
  weights_.resize(4 * columns_.size());
  for (std::size_t i = 0; i < columns_.size(); ++i)
    std::fill_n(weights_.begin() + static_cast<std::ptrdiff_t>(4 * i), 4,
                static_cast<std::uint16_t>(columns_[i].weight));
  const auto unpaired =
      std::find_if(columns_.begin(), columns_.end(), [](const Tap& tap) { return tap.second != tap.first + 1; });
  pairedColumns_ = static_cast<int>(unpaired - columns_.begin());
  upper_.assign(columns_.size(), 0);
  lower_.assign(columns_.size(), 0);
}

bool FrameScaler::ConfiguredFor(int frameW, int frameH, const FramePlace& place, int outW, int outH,
                                ScaleFilter filter) const {
  return frameW == frameW_ && frameH == frameH_ && outW == outW_ && outH == outH_ && filter == filter_ &&
         place.x == place_.x && place.y == place_.y && place.width == place_.width && place.height == place_.height;
}

void FrameScaler::TapsReading(const std::vector<Tap>& taps, int from, int to, int& begin, int& end) {
  const auto firstBefore = [](const Tap& tap, int at) { return static_cast<int>(tap.first) < at; };
  begin = static_cast<int>(std::lower_bound(taps.begin(), taps.end(), from, firstBefore) - taps.begin());
  end = static_cast<int>(std::lower_bound(taps.begin(), taps.end(), to, firstBefore) - taps.begin());
}

TRect FrameScaler::OutputArea(const TRect& box) const {
  const TRect in = Intersection(box, {0, 0, frameW_, frameH_});
  if (in.Empty()) return {};
  // An output pixel reads the frame pixel it falls in and, smoothing, the one
  // after it: the box widened by the reach before it holds every first pixel
  // that brings one of the box's pixels in.
  const int reach = Reach(filter_);
  int left = 0, right = 0, top = 0, bottom = 0;
  TapsReading(columns_, in.Left - reach, in.Right, left, right);
  TapsReading(rows_, in.Top - reach, in.Bottom, top, bottom);
  if (left >= right || top >= bottom) return {};
  return {place_.x + left, place_.y + top, place_.x + right, place_.y + bottom};
}

void FrameScaler::ScaleRow(const PixelImage& frame, int y, int begin, int end, Pixel* into) const {
  const Pixel* from = frame.Row(y);
  const Tap* tap = columns_.data() + begin;
  const int n = end - begin;
  if (filter_ == ScaleFilter::Sharp) {
    for (int i = 0; i < n; ++i) into[i] = from[tap[i].first];
    return;
  }
  int i = 0;
#if KELPEN_SCALE_SSE2
  // Four output pixels at a time, each from a pixel and the one after it, read
  // together; the columns at the frame's right edge, which have no pixel after
  // theirs, are left to the plain loop.
  const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi16(256);
  const std::uint16_t* weights = weights_.data() + 4 * static_cast<std::size_t>(begin);
  const int paired = std::min(end, pairedColumns_) - begin;
  for (; i + 4 <= paired; i += 4) {
    const auto pair = [&](int k) { return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(from + tap[k].first)); };
    const __m128i ab01 = _mm_unpacklo_epi32(pair(i), pair(i + 1));  // a0 a1 b0 b1
    const __m128i ab23 = _mm_unpacklo_epi32(pair(i + 2), pair(i + 3));
    const __m128i w01 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(weights + std::ptrdiff_t{4} * i));
    const __m128i w23 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(weights + std::ptrdiff_t{4} * i + 8));
    const __m128i low =
        Mix2(_mm_unpacklo_epi8(ab01, zero), _mm_unpackhi_epi8(ab01, zero), _mm_sub_epi16(full, w01), w01);
    const __m128i high =
        Mix2(_mm_unpacklo_epi8(ab23, zero), _mm_unpackhi_epi8(ab23, zero), _mm_sub_epi16(full, w23), w23);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(into + i),
                     _mm_and_si128(_mm_packus_epi16(low, high), _mm_set1_epi32(0xFFFFFF)));
  }
#endif
  for (; i < n; ++i) into[i] = Mix(from[tap[i].first], from[tap[i].second], tap[i].weight);
}

void FrameScaler::Scale(const PixelImage& frame, const TRect& area, const PixelTarget& out) {
  if (frame.width != frameW_ || frame.height != frameH_ || columns_.empty() || rows_.empty()) return;
  const TRect placed{place_.x, place_.y, place_.x + place_.width, place_.y + place_.height};
  const TRect at = Intersection(Intersection(area, placed), {0, 0, out.width, out.height});
  if (at.Empty()) return;
  const int begin = at.Left - place_.x, end = at.Right - place_.x, n = end - begin;
  // Which frame rows the two buffers hold, scaled across [begin, end); none yet.
  int upperY = -1, lowerY = -1;
  for (int y = at.Top; y < at.Bottom; ++y) {
    const Tap& tap = rows_[static_cast<std::size_t>(y - place_.y)];
    const int a = static_cast<int>(tap.first), b = static_cast<int>(tap.second);
    if (upperY != a) {
      if (lowerY == a) {
        upper_.swap(lower_);
        std::swap(upperY, lowerY);
      } else {
        ScaleRow(frame, a, begin, end, upper_.data());
        upperY = a;
      }
    }
    Pixel* row = out.Row(y) + at.Left;
    if (tap.weight == 0) {
      std::memcpy(row, upper_.data(), static_cast<std::size_t>(n) * sizeof(Pixel));
      continue;
    }
    if (lowerY != b) {
      ScaleRow(frame, b, begin, end, lower_.data());
      lowerY = b;
    }
    const Pixel* above = upper_.data();
    const Pixel* below = lower_.data();
    const std::uint32_t w = tap.weight;
    int i = 0;
#if KELPEN_SCALE_SSE2
    const __m128i wide = _mm_set1_epi16(static_cast<short>(w)), rest = _mm_set1_epi16(static_cast<short>(256 - w));
    for (; i + 4 <= n; i += 4) {
      const __m128i up = _mm_loadu_si128(reinterpret_cast<const __m128i*>(above + i));
      const __m128i down = _mm_loadu_si128(reinterpret_cast<const __m128i*>(below + i));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(row + i), Mix4(up, down, rest, wide));
    }
#endif
    for (; i < n; ++i) row[i] = Mix(above[i], below[i], w);
  }
}

void FrameScaler::PaintBars(const PixelTarget& out) const {
  const int right = place_.x + place_.width, bottom = place_.y + place_.height;
  Fill(out, 0, 0, out.width, place_.y, 0);
  Fill(out, 0, bottom, out.width, out.height, 0);
  Fill(out, 0, place_.y, place_.x, bottom, 0);
  Fill(out, right, place_.y, out.width, bottom, 0);
}

void FrameScaler::ScaleWhole(const PixelImage& frame, const PixelTarget& out) {
  PaintBars(out);
  Scale(frame, {0, 0, out.width, out.height}, out);
}

}  // namespace kelpen
