#include "png_writer.h"

#include <cstring>
#include <exception>
#include <vector>

#include <spng.h>

#include "dictionary/errors.h"

namespace quorbel {

namespace {

// zlib level 4 with the Paeth filter on every row. On decoded textures this is about 2.5
// times as fast as the libraries' default (level 6, choosing among all five filters for
// each row) for files about 8 % larger: a batch writes thousands of textures, and Paeth is
// the filter the adaptive choice mostly settles on for them.
constexpr int CompressionLevel = 4;
constexpr int FilterChoice = SPNG_FILTER_CHOICE_PAETH;

bool IsOpaque(const TPixelGrid& pixels) {
  for (std::uint32_t y = 0; y < pixels.Height(); ++y) {
    const TPixel* row = pixels.Row(y);
    TPixel all = 0xFFFFFFFFu;
    for (std::uint32_t x = 0; x < pixels.Width(); ++x) all &= row[x];
    if ((all >> 24) != 0xFF) return false;
  }
  return true;
}

// Blue, green, red, alpha in, red, green, blue, alpha out: the two outer colour bytes swap.
void ToRgba(const TPixel* source, std::uint32_t width, std::uint8_t* target) {
  for (std::uint32_t x = 0; x < width; ++x) {
    const TPixel p = source[x];
    const TPixel swapped = (p & 0xFF00FF00u) | ((p >> 16) & 0xFFu) | ((p & 0xFFu) << 16);
    std::memcpy(target + 4 * std::size_t{x}, &swapped, sizeof swapped);
  }
}

void ToRgb(const TPixel* source, std::uint32_t width, std::uint8_t* target) {
  for (std::uint32_t x = 0; x < width; ++x, target += 3) {
    const TPixel p = source[x];
    target[0] = static_cast<std::uint8_t>(p >> 16);
    target[1] = static_cast<std::uint8_t>(p >> 8);
    target[2] = static_cast<std::uint8_t>(p);
  }
}

// Owns one libspng encoder, which hands its output to a sink. An exception of the sink
// cannot pass through libspng's C frames, so it is kept and thrown again afterwards.
class TPngEncoder {
public:
  explicit TPngEncoder(TByteSink& sink) : FSink(sink), FContext(spng_ctx_new(SPNG_CTX_ENCODER)) {
    if (!FContext) throw EInOutError("PNG compression failed: no memory for the encoder");
  }
  ~TPngEncoder() { spng_ctx_free(FContext); }
  TPngEncoder(const TPngEncoder&) = delete;
  TPngEncoder& operator=(const TPngEncoder&) = delete;

  void Encode(const TPixelGrid& pixels) {
    const bool opaque = IsOpaque(pixels);
    spng_ihdr header{pixels.Width(), pixels.Height(), 8,
                     static_cast<std::uint8_t>(opaque ? SPNG_COLOR_TYPE_TRUECOLOR : SPNG_COLOR_TYPE_TRUECOLOR_ALPHA), 0,
                     0, 0};
    Check(spng_set_png_stream(FContext, WriteToSink, this));
    Check(spng_set_ihdr(FContext, &header));
    Check(spng_set_option(FContext, SPNG_IMG_COMPRESSION_LEVEL, CompressionLevel));
    Check(spng_set_option(FContext, SPNG_FILTER_CHOICE, FilterChoice));
    Check(spng_encode_image(FContext, nullptr, 0, SPNG_FMT_PNG, SPNG_ENCODE_PROGRESSIVE | SPNG_ENCODE_FINALIZE));
    const std::size_t rowBytes = std::size_t{pixels.Width()} * (opaque ? 3 : 4);
    std::vector<std::uint8_t> row(rowBytes);
    for (std::uint32_t y = 0; y < pixels.Height(); ++y) {
      (opaque ? ToRgb : ToRgba)(pixels.Row(y), pixels.Width(), row.data());
      const int result = spng_encode_row(FContext, row.data(), row.size());
      Check(result == SPNG_EOI ? 0 : result);  // the last row ends the image
    }
  }

private:
  static int WriteToSink(spng_ctx*, void* user, void* data, std::size_t length) {
    auto& self = *static_cast<TPngEncoder*>(user);
    try {
      self.FSink.Write(data, length);
      return 0;
    } catch (...) {
      self.FSinkError = std::current_exception();
      return SPNG_IO_ERROR;
    }
  }

  void Check(int result) const {
    if (FSinkError) std::rethrow_exception(FSinkError);
    if (result != 0) throw EImageRefused(std::string("PNG compression failed: ") + spng_strerror(result));
  }

  TByteSink& FSink;
  spng_ctx* FContext;
  std::exception_ptr FSinkError;
};

}  // namespace

void WritePngTo(TByteSink& sink, const TPixelGrid& pixels) {
  if (pixels.Width() == 0 || pixels.Height() == 0)
    throw EImageRefused("PNG compression failed: an image of " + std::to_string(pixels.Width()) + " x " +
                      std::to_string(pixels.Height()) + " pixels has nothing to write");
  TPngEncoder encoder(sink);
  encoder.Encode(pixels);
}

void WritePng(const std::string& fileName, const TPixelGrid& pixels) {
  TFileSink sink(fileName);
  WritePngTo(sink, pixels);
  sink.Commit();
}

}  // namespace quorbel
