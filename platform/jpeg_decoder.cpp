#include "platform/jpeg_decoder.h"

#include <csetjmp>
#include <cstddef>
#include <cstdio>  // jpeglib.h expects FILE and size_t to be declared

#include <jerror.h>
#include <jpeglib.h>

namespace {

constexpr Pixel kMidGrey = 0x808080;
// Larger pictures are refused at the header: the decoded pixels alone would take
// more than 256 MB.
constexpr unsigned long long kMaxPixels = 64ull * 1024 * 1024;

// The library reports a fatal error through error_exit, which by default ends the
// process. Ours jumps back to the guarded call instead; messages are not printed.
struct Session {
  jpeg_decompress_struct cinfo{};
  jpeg_error_mgr errors{};
  std::jmp_buf resume{};
  bool created = false;

  Session() {
    cinfo.err = jpeg_std_error(&errors);
    errors.error_exit = &Session::OnError;
    errors.output_message = [](j_common_ptr) {};
    cinfo.client_data = this;
  }
  ~Session() {
    if (created) jpeg_destroy_decompress(&cinfo);
  }
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  [[noreturn]] static void OnError(j_common_ptr common) {
    std::longjmp(static_cast<Session*>(common->client_data)->resume, 1);
  }

  // Opens the file and reads its header. Only to be called inside Guarded.
  void Open(const std::vector<std::uint8_t>& file) {
    jpeg_create_decompress(&cinfo);
    created = true;
    jpeg_mem_src(&cinfo, file.data(), static_cast<unsigned long>(file.size()));
    jpeg_read_header(&cinfo, TRUE);
    const unsigned long long pixels =
        static_cast<unsigned long long>(cinfo.image_width) * cinfo.image_height;
    if (pixels > kMaxPixels) {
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
  pixels_ = PixelImage();

  Session session;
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

  Session session;
  session.Guarded([&] {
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
  return pixels_;
}
