/*
 * Makes the pictures the encoder's tests start from, turns them into image files in memory, and
 * decodes encoded records for comparison. A picture is held as RGBA; on its way to a file it is
 * either repacked for a writer from export/ or appended byte by byte to a growing vector. In the
 * second case the order of the append calls is the file's layout, so moving one shifts every field
 * after it. Nothing is shared between calls, as each function returns a buffer or image of its
 * own. Records go through a complete serialised dictionary before decoding, so the container is
 * exercised along with the pixels.
 */
#include "image_files.h"

#include <algorithm>

#include "dictionary/byte_sink.h"
#include "dictionary/read_stream.h"
#include "export/color_image.h"
#include "export/jpeg_writer.h"
#include "export/png_writer.h"
#include "model/model_writer.h"
#include "model/texture_edits.h"
#include "raster/raster_decoder.h"
#include "raster/raster_record.h"

namespace quorbel::encodetest {

namespace {

// Keeps the low 16 bits and drops the rest silently: 0x1234 becomes 34 12, and a Targa side above
// 65535 would be cut.
void PutLe16(TFileBytes& bytes, std::uint32_t value) {
  bytes.push_back(static_cast<std::uint8_t>(value));
  bytes.push_back(static_cast<std::uint8_t>(value >> 8));
}

void PutLe32(TFileBytes& bytes, std::uint32_t value) {
  PutLe16(bytes, value & 0xFFFF);
  PutLe16(bytes, value >> 16);
}

TPixelGrid ToGrid(const TRgbaImage& image) {
  TPixelGrid grid;
  grid.Resize(image.Width, image.Height);
  for (std::uint32_t y = 0; y < image.Height; ++y)
    for (std::uint32_t x = 0; x < image.Width; ++x) {
      const std::uint8_t* p = image.Pixel(x, y);
      // Packs A, R, G, B from the top byte down: 200, 100, 50 with alpha 255 gives 0xFFC86432. The
      // bytes are widened to TPixel before the shift, as 255 << 24 does not fit a signed int.
      grid.At(x, y) = TPixel{p[3]} << 24 | TPixel{p[0]} << 16 | TPixel{p[1]} << 8 | p[2];
    }
  return grid;
}

// B, G, R and, for 32 bits, A: the order bitmaps and Targa files store.
void PutBgr(TFileBytes& bytes, const std::uint8_t* rgba, unsigned bits) {
  bytes.insert(bytes.end(), {rgba[2], rgba[1], rgba[0]});
  if (bits == 32) bytes.push_back(rgba[3]);
}

// Compares alpha too, even when 24-bit output will drop it; pixels that differ in alpha alone then
// cost a longer file but still decode correctly.
bool SamePixel(const TRgbaImage& image, std::uint32_t x, std::uint32_t otherX, std::uint32_t y) {
  return std::equal(image.Pixel(x, y), image.Pixel(x, y) + 4, image.Pixel(otherX, y));
}

// Targa packets within one row: a run of equal pixels as one repeat packet, the pixels
// between runs as raw packets, at most 128 pixels a packet.
void PutRlePackets(TFileBytes& bytes, const TRgbaImage& image, std::uint32_t y, unsigned bits) {
  std::uint32_t x = 0;
  while (x < image.Width) {
    // Pixel x itself is the first of the packet, so count is at least 1 and the outer loop always
    // advances.
    std::uint32_t count = 1;
    while (x + count < image.Width && count < 128 && SamePixel(image, x, x + count, y)) ++count;
    if (count > 1) {
      // The top bit marks a repeat packet and the low seven hold the count less one: a run of 4
      // gives 0x83, one of 128 gives 0xFF. A run of 130 becomes packets of 128 and 2.
      bytes.push_back(static_cast<std::uint8_t>(0x80 | (count - 1)));
      PutBgr(bytes, image.Pixel(x, y), bits);
    } else {
      // A raw packet stops before a pixel that equals its right neighbour, since a run starts
      // there. For a, b, c, c, c it takes a and b and leaves the three c to a repeat packet. The
      // row's last pixel has no neighbour and joins.
      while (x + count < image.Width && count < 128 &&
             !(x + count + 1 < image.Width && SamePixel(image, x + count, x + count + 1, y)))
        ++count;
      bytes.push_back(static_cast<std::uint8_t>(count - 1));
      for (std::uint32_t i = 0; i < count; ++i) PutBgr(bytes, image.Pixel(x + i, y), bits);
    }
    x += count;
  }
}

}  // namespace

TRgbaImage TestPicture(std::uint32_t width, std::uint32_t height, std::uint32_t alphaStep) {
  TRgbaImage image(width, height, "picture.png");
  for (std::uint32_t y = 0; y < height; ++y)
    for (std::uint32_t x = 0; x < width; ++x) {
      std::uint8_t* p = image.Pixel(x, y);
      p[0] = static_cast<std::uint8_t>(37 * x + 11 * y + 5);
      p[1] = static_cast<std::uint8_t>(23 * y + 3 * x * x + 60);
      // Unsigned arithmetic wraps and the cast keeps the result modulo 256: at x = 9, y = 0, 250 -
      // 261 is stored as 245.
      p[2] = static_cast<std::uint8_t>(250 - 29 * x - 7 * y);
      p[3] = static_cast<std::uint8_t>(alphaStep == 0 ? 255 : alphaStep * (y * width + x) + 9);
    }
  return image;
}

TRgbaImage UniformImage(std::uint32_t width, std::uint32_t height, std::uint8_t red, std::uint8_t green,
                        std::uint8_t blue, std::uint8_t alpha) {
  TRgbaImage image(width, height, "uniform.png");
  for (std::size_t i = 0; i < image.Rgba.size(); i += 4) {
    image.Rgba[i] = red;
    image.Rgba[i + 1] = green;
    image.Rgba[i + 2] = blue;
    image.Rgba[i + 3] = alpha;
  }
  return image;
}

TFileBytes PngFile(const TRgbaImage& image) {
  TMemorySink sink;
  WritePngTo(sink, ToGrid(image));
  return sink.Bytes();
}

TFileBytes JpegFile(const TRgbaImage& image) {
  TColorImage colours;
  colours.Resize(image.Width, image.Height);
  for (std::uint32_t y = 0; y < image.Height; ++y)
    for (std::uint32_t x = 0; x < image.Width; ++x) {
      const std::uint8_t* p = image.Pixel(x, y);
      colours.At(x, y) = MakeColor(p[0], p[1], p[2]);
    }
  TMemorySink sink;
  WriteJpegTo(sink, colours);
  return sink.Bytes();
}

TFileBytes BitmapFile(const TRgbaImage& image, TBitmapLayout layout) {
  // Rows are padded to a multiple of 4 bytes: 7 pixels of 24 bits take 21 bytes and are stored in
  // 24.
  const std::uint32_t rowBytes = (image.Width * layout.Bits / 8 + 3) / 4 * 4;
  const std::uint32_t headers = 14 + 40;
  TFileBytes bytes{'B', 'M'};
  PutLe32(bytes, headers + rowBytes * image.Height);  // file size
  PutLe32(bytes, 0);                                  // reserved
  PutLe32(bytes, headers);                            // pixel data offset
  PutLe32(bytes, 40);                                 // BITMAPINFOHEADER
  PutLe32(bytes, image.Width);
  // The negative height is written in two's complement, so 5 rows from the top become 0xFFFFFFFB.
  PutLe32(bytes, layout.TopDown ? static_cast<std::uint32_t>(-static_cast<std::int32_t>(image.Height)) : image.Height);
  PutLe16(bytes, 1);            // planes
  PutLe16(bytes, layout.Bits);  // bits per pixel
  for (int i = 0; i < 6; ++i) PutLe32(bytes, 0);  // no compression, sizes, resolution, colours
  for (std::uint32_t row = 0; row < image.Height; ++row) {
    const std::uint32_t y = layout.TopDown ? row : image.Height - 1 - row;
    const std::size_t start = bytes.size();
    for (std::uint32_t x = 0; x < image.Width; ++x) PutBgr(bytes, image.Pixel(x, y), layout.Bits);
    // Measured from the start of the row, not of the file, because the 54 header bytes are no
    // multiple of 4.
    bytes.resize(start + rowBytes, 0);
  }
  return bytes;
}

TFileBytes IndexedBitmapFile(const TIndexedBitmap& bitmap) {
  // Counted in bits, as pixels can be smaller than a byte: 9 pixels of 4 bits are 36 bits and take
  // 8 bytes.
  const std::uint32_t rowBytes = (bitmap.Width * bitmap.Bits + 31) / 32 * 4;
  const auto offset = static_cast<std::uint32_t>(14 + 40 + 4 * bitmap.Colours.size());
  TFileBytes bytes{'B', 'M'};
  // The file size follows from the true offset even when bitmap.Offset puts another one in the
  // header.
  PutLe32(bytes, offset + rowBytes * bitmap.Height);
  PutLe32(bytes, 0);
  PutLe32(bytes, bitmap.Offset.value_or(offset));
  PutLe32(bytes, 40);
  PutLe32(bytes, bitmap.Width);
  PutLe32(bytes, bitmap.Height);
  PutLe16(bytes, 1);
  PutLe16(bytes, bitmap.Bits);
  for (int i = 0; i < 4; ++i) PutLe32(bytes, 0);  // no compression, sizes, resolution
  PutLe32(bytes, static_cast<std::uint32_t>(bitmap.Colours.size()));
  PutLe32(bytes, 0);
  for (const auto& colour : bitmap.Colours) bytes.insert(bytes.end(), {colour[2], colour[1], colour[0], 0});
  for (std::uint32_t row = 0; row < bitmap.Height; ++row) {
    const std::uint32_t y = bitmap.Height - 1 - row;
    TFileBytes packed(rowBytes, 0);
    for (std::uint32_t x = 0; x < bitmap.Width; ++x) {
      const std::uint32_t bit = x * bitmap.Bits;
      // The leftmost pixel takes the highest bits: with 4 bits, x = 0 shifts by 4 and x = 1 by 0.
      // An index that needs more than Bits bits would spill into its neighbour.
      packed[bit / 8] |= static_cast<std::uint8_t>(bitmap.Indices[y * bitmap.Width + x] << (8 - bitmap.Bits - bit % 8));
    }
    bytes.insert(bytes.end(), packed.begin(), packed.end());
  }
  return bytes;
}

TFileBytes TargaFile(const TRgbaImage& image, TTargaLayout layout) {
  TFileBytes bytes{0, 0, static_cast<std::uint8_t>(layout.Rle ? 10 : 2), 0, 0, 0, 0, 0};  // truecolour, no palette
  PutLe16(bytes, 0);  // origin x
  PutLe16(bytes, 0);  // origin y
  PutLe16(bytes, image.Width);
  PutLe16(bytes, image.Height);
  bytes.push_back(layout.Bits);
  // The low bits give the number of alpha bits, so 32 bits with a top origin makes 0x28.
  bytes.push_back(static_cast<std::uint8_t>((layout.TopOrigin ? 0x20 : 0) | (layout.Bits == 32 ? 8 : 0)));
  for (std::uint32_t row = 0; row < image.Height; ++row) {
    const std::uint32_t y = layout.TopOrigin ? row : image.Height - 1 - row;
    if (layout.Rle)
      PutRlePackets(bytes, image, y, layout.Bits);
    else
      for (std::uint32_t x = 0; x < image.Width; ++x) PutBgr(bytes, image.Pixel(x, y), layout.Bits);
  }
  return bytes;
}

// count must not exceed the file's size, or the end iterator would lie outside the vector.
TFileBytes Cut(const TFileBytes& file, std::size_t count) { return TFileBytes(file.begin(), file.begin() + count); }

TPixelGrid DecodeRecordLevel(const TTextureRecord& record, std::size_t level) {
  TTextureDictionary dictionary;
  AddTexture(dictionary, record);
  TMemoryStream stream(TextureDictionaryBytes(dictionary));
  // The dictionary chunk's header, its struct's header and its 4-byte body come first.
  constexpr std::uint32_t FirstTexture = 12 + 12 + 4;
  const TRasterRecord raster = ReadRasterRecord(stream, FirstTexture);
  TPixelGrid grid;
  DecodeRasterLevel(stream, raster, level, grid);
  return grid;
}

}  // namespace quorbel::encodetest
