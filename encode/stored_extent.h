#pragma once
// Where a BMP or TGA file's pixels end, read from its header as stb_image reads it.
// stb_image reads a file that ends early as if zero bytes followed, which would turn a
// damaged file into a texture with black or transparent rows; the readers compare this
// extent with the file's size and refuse the file instead.
#include <cstdint>
#include <string>

#include "encode/image_decoders.h"

namespace quorbel {

struct TStoredExtent {
  std::int64_t Width = 0;
  std::int64_t Height = 0;
  // The byte behind the last pixel the header calls for; for RLE data the byte behind the
  // packet that completes the image, or one beyond the file when the packets run out.
  // 0 for kinds that stb_image refuses by itself (compressed bitmaps).
  std::uint64_t PixelsEnd = 0;
};

// Bitmap: the 14-byte file header, an information header of 12, 40, 56, 108 or 124 bytes
// (the sizes stb_image reads), rows padded to 4 bytes from the pixel data offset.
// Throws EImageUnreadable naming the file when the headers are cut short or of another size.
TStoredExtent BitmapExtent(const TFileBytes& bytes, const std::string& name);

// Targa: the 18-byte header, the image id, the palette of a colour-mapped image, then the
// pixels, raw or as RLE packets. Throws EImageUnreadable when the header is cut short.
// Call it after the size check: the RLE walk takes time in proportion to the pixels.
TStoredExtent TargaExtent(const TFileBytes& bytes, const std::string& name);

// Targa width and height alone, for the size check before the walk.
TStoredExtent TargaSize(const TFileBytes& bytes, const std::string& name);

}  // namespace quorbel
