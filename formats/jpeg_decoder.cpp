// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
#include "formats/jpeg_decoder.h"

#include <csetjmp>
#include <cstddef>
#include <cstdio>  // jpeglib.h expects FILE and size_t to be declared

#include <jerror.h>
#include <jpeglib.h>

namespace kelpen {

namespace {

constexpr Pixel kMidGrey = 0x808080;

// One pass of the library over a file, with our limits. The library reports a
// fatal error through error_exit, which by default ends the process; ours jumps
// back to the guarded call instead. Messages are not printed; warnings are counted.
struct Session {
  jpeg_decompress_struct cinfo{};
  jpeg_error_mgr errors{};
  jpeg_progress_mgr progress{};
  std::jmp_buf resume{};
  JpegLimits limits;
  bool created = false;
  bool dataEnded = false;

  explicit Session(const JpegLimits& l) : limits(l) {
    cinfo.err = jpeg_std_error(&errors);
    errors.error_exit = &Session::OnError;
    errors.emit_message = &Session::OnMessage;
    errors.output_message = [](j_common_ptr) {};
    progress.progress_monitor = &Session::OnProgress;
    cinfo.client_data = this;
  }
  ~Session() {
    if (created) jpeg_destroy_decompress(&cinfo);
  }
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  static Session& Of(j_common_ptr common) { return *static_cast<Session*>(common->client_data); }

  [[noreturn]] static void OnError(j_common_ptr common) { std::longjmp(Of(common).resume, 1); }

  // Negative levels are warnings (damaged data); the others are traces.
  static void OnMessage(j_common_ptr common, int level) {
    if (level < 0) ++common->err->num_warnings;
  }

  // Called by the library between rows of blocks while it takes in the scans and
  // before each output row: the places where the input may be cut safely.
  static void OnProgress(j_common_ptr common) {
    Session& s = Of(common);
    const jpeg_decompress_struct& c = s.cinfo;
    // At the end of a scan the row counter has run past the last row; cutting
    // there keeps the scan whole and never starts the next one.
    const bool scanDone = c.input_iMCU_row >= c.total_iMCU_rows;
    const bool tooManyScans =
        c.input_scan_number > s.limits.maxScans || (c.input_scan_number == s.limits.maxScans && scanDone);
    if (tooManyScans || s.errors.num_warnings > s.limits.maxWarnings) s.EndData();
  }

  // From here on the data source has nothing left: the library finds the end of
  // the file, as in a file cut short, and finishes with what it has. A marker the
  // library has already taken from the data but not yet acted on (the next scan,
  // or a restart) becomes that end too.
  void EndData() {
    if (dataEnded) return;
    dataEnded = true;
    cinfo.src->bytes_in_buffer = 0;
    if (cinfo.unread_marker != 0) cinfo.unread_marker = JPEG_EOI;
  }

  // Opens the file and reads its header. Only to be called inside Guarded.
  void Open(const std::vector<std::uint8_t>& file) {
    jpeg_create_decompress(&cinfo);
    created = true;
    // Set after creation, which takes a default from the environment (JPEGMEM).
    cinfo.mem->max_memory_to_use = limits.maxLibraryMemory;
    cinfo.progress = &progress;
    jpeg_mem_src(&cinfo, file.data(), static_cast<unsigned long>(file.size()));
    jpeg_read_header(&cinfo, TRUE);
    if (!PictureSizeAllowed(cinfo.image_width, cinfo.image_height)) {
      errors.msg_code = JERR_IMAGE_TOO_BIG;
      OnError(reinterpret_cast<j_common_ptr>(&cinfo));
    }
  }

  // Runs `step`, which calls into the library, and returns 0, or the library's
  // message code (at least 1) when the library gave up on the file. The step must
  // hold no object with a destructor: a library error jumps straight out of it.
  template <class Step>
  int Guarded(Step&& step) {
    if (setjmp(resume) != 0) return errors.msg_code >= 1 ? errors.msg_code : 1;
    step();
    return 0;
  }
};

std::uint8_t Scale(unsigned a, unsigned b) { return static_cast<std::uint8_t>((a * b + 127) / 255); }

// Converts one decoded row into pixels. CMYK rows from Adobe's programs hold the
// inks inverted (255 means no ink), which is what their marker says.
void StoreRow(const JSAMPLE* src, J_COLOR_SPACE space, bool invertedInk, int width, Pixel* dst) {
  if (space == JCS_CMYK) {
    for (int x = 0; x < width; ++x, src += 4) {
      unsigned c = src[0], m = src[1], y = src[2], k = src[3];
      if (!invertedInk) {
        c = 255 - c;
        m = 255 - m;
        y = 255 - y;
        k = 255 - k;
      }
      dst[x] = PixelRGB(Scale(c, k), Scale(m, k), Scale(y, k));
    }
    return;
  }
  for (int x = 0; x < width; ++x, src += 3) dst[x] = PixelRGB(src[0], src[1], src[2]);
}

}  // namespace

int JpegDecoder::ReadHeader(std::vector<std::uint8_t> file) {
  file_ = std::move(file);
  width_ = 0;
  height_ = 0;
  headerRead_ = false;
  decoded_ = false;
  decodeError_ = 0;
  pixels_ = PixelImage();

  Session session(limits_);
  const int error = session.Guarded([&] { session.Open(file_); });
  if (error != 0) return error;
  width_ = static_cast<int>(session.cinfo.image_width);
  height_ = static_cast<int>(session.cinfo.image_height);
  headerRead_ = true;
  return 0;
}

const PixelImage& JpegDecoder::Pixels() {
  if (!headerRead_ || decoded_) return pixels_;
  decoded_ = true;
  // Rows that never decode stay mid-grey.
  pixels_ = PixelImage(width_, height_, kMidGrey);
  std::vector<JSAMPLE> row(static_cast<std::size_t>(width_) * 4);

  {
    Session session(limits_);
    decodeError_ = session.Guarded([&] {
      session.Open(file_);
      jpeg_decompress_struct& c = session.cinfo;
      c.dct_method = JDCT_ISLOW;
      const bool cmyk = c.jpeg_color_space == JCS_CMYK || c.jpeg_color_space == JCS_YCCK;
      c.out_color_space = cmyk ? JCS_CMYK : JCS_RGB;
      jpeg_start_decompress(&c);
      const bool inverted = c.saw_Adobe_marker != 0;
      JSAMPROW rows[1] = {row.data()};
      while (c.output_scanline < c.output_height) {
        const JDIMENSION y = c.output_scanline;
        if (jpeg_read_scanlines(&c, rows, 1) != 1) break;
        StoreRow(row.data(), c.out_color_space, inverted, width_, pixels_.Row(static_cast<int>(y)));
      }
    });
  }
  file_ = {};  // decoded once for good: the file is not read again
  return pixels_;
}

}  // namespace kelpen
