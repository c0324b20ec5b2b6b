// The functions whose native libraries (libjpeg, libspng, libsquish) the web build leaves
// out. Each refuses with a message naming what the page cannot do yet, so a command that
// needs one fails as any refused image does and the page goes on.
#include "dictionary/errors.h"
#include "encode/block_compression.h"
#include "encode/image_decoders.h"
#include "encode/image_refusal.h"
#include "export/jpeg_writer.h"
#include "export/png_writer.h"

namespace quorbel {

namespace {

[[noreturn]] void RefuseUnbuilt(const char* what) {
  throw EImageRefused(std::string(what) + " is not built into the web page yet.");
}

}  // namespace

void WriteJpegTo(TByteSink&, const TColorImage&) { RefuseUnbuilt("JPEG writing"); }
void WriteJpeg(const std::string&, const TColorImage&) { RefuseUnbuilt("JPEG writing"); }
void WritePngTo(TByteSink&, const TPixelGrid&) { RefuseUnbuilt("PNG writing"); }
void WritePng(const std::string&, const TPixelGrid&) { RefuseUnbuilt("PNG writing"); }

TRgbaImage DecodePngImage(const TFileBytes&, const std::string& name) {
  RefuseImage(name, "PNG reading is not built into the web page yet");
}
TRgbaImage DecodeJpegImage(const TFileBytes&, const std::string& name) {
  RefuseImage(name, "JPEG reading is not built into the web page yet");
}

std::vector<std::uint8_t> CompressLevel(const TRgbaImage&, TTextureFormat, TQuality, bool) {
  RefuseUnbuilt("DXT compression");
}

}  // namespace quorbel
