// PNG through libspng, every colour type and depth delivered as 8-bit RGBA with the
// transparency chunk applied.
#include <memory>

#include <spng.h>

#include "encode/image_decoders.h"
#include "encode/image_refusal.h"

namespace quorbel {

namespace {

// Text and profile chunks are kept in memory by libspng; a texture needs none of them, and
// a hostile file could otherwise claim gigabytes in them.
constexpr std::size_t MaxChunkBytes = std::size_t{16} << 20;
constexpr std::size_t MaxChunkCache = std::size_t{64} << 20;

struct TSpngFree {
  void operator()(spng_ctx* context) const { spng_ctx_free(context); }
};
using TSpngContext = std::unique_ptr<spng_ctx, TSpngFree>;

void Check(int result, const std::string& name) {
  if (result != 0) RefuseImage(name, std::string("its PNG data cannot be decoded (libspng: ") + spng_strerror(result) + ")");
}

}  // namespace

TRgbaImage DecodePngImage(const TFileBytes& bytes, const std::string& name) {
  const TSpngContext context(spng_ctx_new(0));
  if (!context) RefuseImage(name, "there is no memory for the PNG decoder");
  Check(spng_set_png_buffer(context.get(), bytes.data(), bytes.size()), name);
  Check(spng_set_chunk_limits(context.get(), MaxChunkBytes, MaxChunkCache), name);
  spng_ihdr header{};
  Check(spng_get_ihdr(context.get(), &header), name);
  CheckImageSize(name, header.width, header.height);
  std::size_t size = 0;
  Check(spng_decoded_image_size(context.get(), SPNG_FMT_RGBA8, &size), name);
  TRgbaImage image(header.width, header.height, name);
  if (size != image.Rgba.size()) RefuseImage(name, "libspng gives an image of an unexpected size");
  Check(spng_decode_image(context.get(), image.Rgba.data(), size, SPNG_FMT_RGBA8, SPNG_DECODE_TRNS), name);
  return image;
}

}  // namespace quorbel
