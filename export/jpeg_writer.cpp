#include "jpeg_writer.h"

#include <array>
#include <cstdio>  // jpeglib.h needs FILE and size_t declared first
#include <vector>

#include <jpeglib.h>

#include "dictionary/errors.h"

namespace quorbel {

namespace {

constexpr int Quality = 100;
constexpr std::size_t DestinationBufferSize = 64 * 1024;

// libjpeg's own error_exit ends the process; ours throws instead. libjpeg is built with
// unwind tables, so the exception passes through its frames to TCompressor's owner.
[[noreturn]] void ThrowJpegError(j_common_ptr info) {
  char text[JMSG_LENGTH_MAX] = {};
  (*info->err->format_message)(info, text);
  throw EInOutError(std::string("JPEG compression failed: ") + text);
}

// Hands libjpeg's output to a TByteSink in chunks.
struct TSinkDestination {
  jpeg_destination_mgr Manager{};  // first, so libjpeg's pointer is also ours
  TByteSink* Sink = nullptr;
  std::array<JOCTET, DestinationBufferSize> Buffer{};

  static TSinkDestination& Of(j_compress_ptr info) { return *reinterpret_cast<TSinkDestination*>(info->dest); }

  static void Init(j_compress_ptr info) {
    TSinkDestination& self = Of(info);
    self.Manager.next_output_byte = self.Buffer.data();
    self.Manager.free_in_buffer = self.Buffer.size();
  }
  // libjpeg calls this with the whole buffer full, whatever free_in_buffer says.
  static boolean Empty(j_compress_ptr info) {
    TSinkDestination& self = Of(info);
    self.Sink->Write(self.Buffer.data(), self.Buffer.size());
    Init(info);
    return TRUE;
  }
  static void Term(j_compress_ptr info) {
    TSinkDestination& self = Of(info);
    self.Sink->Write(self.Buffer.data(), self.Buffer.size() - self.Manager.free_in_buffer);
  }
};

// Owns one compress object and destroys it on every way out.
class TCompressor {
public:
  explicit TCompressor(TByteSink& sink) {
    FInfo.err = jpeg_std_error(&FError);
    FError.error_exit = ThrowJpegError;
    jpeg_create_compress(&FInfo);
    FDestination.Sink = &sink;
    FDestination.Manager.init_destination = TSinkDestination::Init;
    FDestination.Manager.empty_output_buffer = TSinkDestination::Empty;
    FDestination.Manager.term_destination = TSinkDestination::Term;
    FInfo.dest = &FDestination.Manager;
  }
  ~TCompressor() { jpeg_destroy_compress(&FInfo); }
  TCompressor(const TCompressor&) = delete;
  TCompressor& operator=(const TCompressor&) = delete;

  void Compress(const TColorImage& image) {
    FInfo.image_width = image.Width;
    FInfo.image_height = image.Height;
    FInfo.input_components = 3;
    FInfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&FInfo);
    jpeg_set_quality(&FInfo, Quality, TRUE);
    jpeg_start_compress(&FInfo, TRUE);
    std::vector<JSAMPLE> row(std::size_t{image.Width} * 3);
    while (FInfo.next_scanline < FInfo.image_height) {
      FillRow(image.Row(FInfo.next_scanline), image.Width, row.data());
      JSAMPROW rows[1] = {row.data()};
      jpeg_write_scanlines(&FInfo, rows, 1);
    }
    jpeg_finish_compress(&FInfo);
  }

private:
  static void FillRow(const TColor* source, std::uint32_t width, JSAMPLE* target) {
    for (std::uint32_t x = 0; x < width; ++x, target += 3) {
      target[0] = RedOf(source[x]);
      target[1] = GreenOf(source[x]);
      target[2] = BlueOf(source[x]);
    }
  }

  jpeg_compress_struct FInfo{};
  jpeg_error_mgr FError{};
  TSinkDestination FDestination;
};

}  // namespace

void WriteJpegTo(TByteSink& sink, const TColorImage& image) {
  TCompressor compressor(sink);
  compressor.Compress(image);
}

void WriteJpeg(const std::string& fileName, const TColorImage& image) {
  TFileSink sink(fileName);
  WriteJpegTo(sink, image);
  sink.Commit();
}

}  // namespace quorbel
