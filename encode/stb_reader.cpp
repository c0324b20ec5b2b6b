// BMP and TGA through stb_image, compiled here with those two readers alone. stb_image
// pads a file that ends early with zero bytes, so the stored extent is checked first.
#include <cstring>
#include <memory>

#include "encode/bitmap_palette.h"
#include "encode/image_decoders.h"
#include "encode/image_refusal.h"
#include "encode/stored_extent.h"

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_BMP
#define STBI_ONLY_TGA
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#define STBI_FAILURE_USERMSG
#define STBI_MAX_DIMENSIONS 4096  // MaxImageSide; stb_image wants a literal
#include "stb_image.h"

namespace quorbel {

namespace {

// Ties the literal above to the encoder's own limit: changing one without the other stops the
// build.
static_assert(STBI_MAX_DIMENSIONS == MaxImageSide);

struct TStbFree {
  void operator()(stbi_uc* pixels) const { stbi_image_free(pixels); }
};

// PixelsEnd is one past the last byte, so a file of exactly that size passes. An extent of 0
// passes as well, leaving the kinds without plain rows to stb_image.
void CheckComplete(const TFileBytes& bytes, const TStoredExtent& extent, const std::string& name) {
  if (extent.PixelsEnd > bytes.size())
    RefuseImage(name, "it ends early: its pixels need the bytes up to byte " + std::to_string(extent.PixelsEnd) +
                          ", and the file ends at byte " + std::to_string(bytes.size()));
}

TRgbaImage DecodeWithStb(const TFileBytes& bytes, const std::string& name, const char* kind) {
  int width = 0, height = 0, channels = 0;
  // The final 4 asks for RGBA whatever the file holds; channels receives the file's own count and
  // is not used. The pointer frees the pixels on every way out, a throw included.
  const std::unique_ptr<stbi_uc, TStbFree> pixels(
      stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels, 4));
  if (!pixels)
    RefuseImage(name, std::string("its ") + kind + " data cannot be decoded (stb_image: " + stbi_failure_reason() + ")");
  CheckImageSize(name, width, height);
  TRgbaImage image(static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height), name);
  // Both buffers hold width * height * 4 bytes in the same order, so one copy does.
  std::memcpy(image.Rgba.data(), pixels.get(), image.Rgba.size());
  return image;
}

}  // namespace

// Checks run from the header inwards, and decoding comes last, once the stored pixels are known to
// be complete.
TRgbaImage DecodeBitmapImage(const TFileBytes& bytes, const std::string& name) {
  const TStoredExtent extent = BitmapExtent(bytes, name);
  CheckImageSize(name, extent.Width, extent.Height);
  CheckComplete(bytes, extent, name);
  CheckBitmapPalette(bytes, name);
  return DecodeWithStb(bytes, name, "BMP");
}

// TargaSize leaves PixelsEnd at 0, so completeness needs the second call, TargaExtent, which may
// walk the RLE packets and therefore waits for the size check.
TRgbaImage DecodeTargaImage(const TFileBytes& bytes, const std::string& name) {
  const TStoredExtent size = TargaSize(bytes, name);
  CheckImageSize(name, size.Width, size.Height);
  CheckComplete(bytes, TargaExtent(bytes, name), name);
  return DecodeWithStb(bytes, name, "TGA");
}

}  // namespace quorbel
