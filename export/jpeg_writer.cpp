#include "jpeg_writer.h"

#include <array>
#include <bit>
#include <cstdio>  // jpeglib.h needs FILE and size_t declared first
#include <vector>

#include <jpeglib.h>

#include "dictionary/errors.h"

namespace quorbel {

namespace {

constexpr int Quality = 100;

// A TColor holds red in its lowest byte, then green and blue, and a top byte of 0: in
// memory red, green, blue, 0 on a little-endian machine. libjpeg-turbo reads such 4-byte
// pixels itself, converting them exactly as it converts 3-byte RGB rows.
constexpr J_COLOR_SPACE ColourOrder = std::endian::native == std::endian::little ? JCS_EXT_RGBX : JCS_EXT_XBGR;
constexpr std::size_t DestinationBufferSize = 64 * 1024;

// libjpeg's own error_exit ends the process; ours throws instead. libjpeg is built with
// unwind tables, so the exception passes through its frames to TCompressor's owner. The
// sink's own errors pass through by themselves, so what comes here is libjpeg refusing
// the picture.
[[noreturn]] void ThrowJpegError(j_common_ptr info) {
  char text[JMSG_LENGTH_MAX] = {};
  (*info->err->format_message)(info, text);
  throw EImageRefused(std::string("JPEG compression failed: ") + text);
}

// Hands libjpeg's output to a TByteSink in chunks.
struct TSinkDestination {
  jpeg_destination_mgr Manager{};  // first, so libjpeg's pointer is also ours
  TByteSink* Sink = nullptr;
  std::array<JOCTET, DestinationBufferSize> Buffer;  // written by libjpeg before it is read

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
    FInfo.input_components = 4;
    FInfo.in_color_space = ColourOrder;
    jpeg_set_defaults(&FInfo);
    jpeg_set_quality(&FInfo, Quality, TRUE);
    jpeg_start_compress(&FInfo, TRUE);
    // The rows are handed over as they stand; libjpeg only reads them.
    std::vector<JSAMPROW> rows(image.Height);
    for (std::uint32_t y = 0; y < image.Height; ++y)
      rows[y] = reinterpret_cast<JSAMPROW>(const_cast<TColor*>(image.Row(y)));
    while (FInfo.next_scanline < FInfo.image_height)
      jpeg_write_scanlines(&FInfo, rows.data() + FInfo.next_scanline, FInfo.image_height - FInfo.next_scanline);
    jpeg_finish_compress(&FInfo);
  }

private:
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
