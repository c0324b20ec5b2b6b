// JPEG through libjpeg-turbo, delivered as RGBA with alpha 255. Greyscale, YCbCr and RGB
// files are read; CMYK ones are refused by libjpeg itself.
#include <cstdio>  // jpeglib.h needs FILE and size_t declared first
#include <string>

#include <jerror.h>
#include <jpeglib.h>

#include "encode/image_decoders.h"
#include "encode/image_refusal.h"

namespace quorbel {

namespace {

// A real progressive file has about ten scans; each one makes libjpeg pass over the whole
// image again, so a file of thousands of tiny scans would take minutes to decode.
constexpr int MaxScans = 500;

// libjpeg's own error_exit ends the process; ours throws instead. libjpeg is built with
// unwind tables, so the exception passes through its frames to TDecompressor's owner.
struct TJpegErrors {
  jpeg_error_mgr Manager{};  // first, so libjpeg's pointer is also ours
  const std::string* Name = nullptr;

  static TJpegErrors& Of(j_common_ptr info) { return *reinterpret_cast<TJpegErrors*>(info->err); }

  [[noreturn]] static void Exit(j_common_ptr info) {
    char text[JMSG_LENGTH_MAX] = {};
    (*info->err->format_message)(info, text);
    RefuseImage(*Of(info).Name, std::string("its JPEG data cannot be decoded (libjpeg: ") + text + ")");
  }

  // libjpeg pads a file that ends early with grey and only warns; a picture with a grey
  // band is not what the user meant to import.
  static void Message(j_common_ptr info, int level) {
    if (level < 0 && info->err->msg_code == JWRN_JPEG_EOF) RefuseImage(*Of(info).Name, "its JPEG data ends early");
  }
};

struct TScanLimit {
  jpeg_progress_mgr Manager{};  // first, as above
  const std::string* Name = nullptr;

  static void Check(j_common_ptr info) {
    const auto* decompress = reinterpret_cast<j_decompress_ptr>(info);
    if (decompress->input_scan_number > MaxScans)
      RefuseImage(*reinterpret_cast<TScanLimit*>(info->progress)->Name,
                  "its JPEG data has more than " + std::to_string(MaxScans) + " scans");
  }
};

// Owns one decompress object and destroys it on every way out.
class TDecompressor {
public:
  explicit TDecompressor(const std::string& name) : FName(name) {
    FErrors.Name = &FName;
    FInfo.err = jpeg_std_error(&FErrors.Manager);
    FErrors.Manager.error_exit = TJpegErrors::Exit;
    FErrors.Manager.emit_message = TJpegErrors::Message;
    jpeg_create_decompress(&FInfo);
    FScans.Name = &FName;
    FScans.Manager.progress_monitor = TScanLimit::Check;
    FInfo.progress = &FScans.Manager;
  }
  ~TDecompressor() { jpeg_destroy_decompress(&FInfo); }
  TDecompressor(const TDecompressor&) = delete;
  TDecompressor& operator=(const TDecompressor&) = delete;

  TRgbaImage Decode(const TFileBytes& bytes) {
    jpeg_mem_src(&FInfo, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&FInfo, TRUE);
    CheckImageSize(FName, FInfo.image_width, FInfo.image_height);
    FInfo.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&FInfo);
    TRgbaImage image(FInfo.output_width, FInfo.output_height, FName);
    while (FInfo.output_scanline < FInfo.output_height) {
      JSAMPROW row = image.Pixel(0, FInfo.output_scanline);
      jpeg_read_scanlines(&FInfo, &row, 1);
    }
    jpeg_finish_decompress(&FInfo);
    return image;
  }

private:
  const std::string& FName;
  jpeg_decompress_struct FInfo{};
  TJpegErrors FErrors;
  TScanLimit FScans;
};

}  // namespace

TRgbaImage DecodeJpegImage(const TFileBytes& bytes, const std::string& name) {
  TDecompressor decompressor(name);
  return decompressor.Decode(bytes);
}

}  // namespace quorbel
