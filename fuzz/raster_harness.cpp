// The raster reader and decoders on arbitrary bytes read as one texture record at offset
// 0. The levels of a record that is read must lie within the bytes and decode, level by
// level, into a grid kept from the previous input, all but the damaged ones, which are
// refused each by its number; small levels are checked pixel by pixel against a
// reference that follows the format rules literally (one pixel at a time, rounding in
// floating point), and written as PNG and read back.
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include <spng.h>

#include "dictionary/limits.h"
#include "export/png_writer.h"
#include "harness.h"
#include "raster/raster_decoder.h"

namespace quorbel::fuzz {

namespace {

// Levels up to this many pixels are compared with the reference, and up to PngCells also
// written as PNG: the reference and zlib are slow beside the decoders.
constexpr std::uint64_t ReferenceCells = std::uint64_t{1} << 16;
constexpr std::uint64_t PngCells = std::uint64_t{1} << 12;

// The nearest integer to numerator / denominator (of small non-negative integers).
std::uint32_t Nearest(double numerator, double denominator) {
  return static_cast<std::uint32_t>(std::floor(numerator / denominator + 0.5));
}

std::uint32_t Widen(std::uint32_t value, std::uint32_t bits) { return Nearest(value * 255.0, (1u << bits) - 1); }

TPixel Pixel(std::uint32_t red, std::uint32_t green, std::uint32_t blue, std::uint32_t alpha) {
  return alpha << 24 | red << 16 | green << 8 | blue;
}

std::uint32_t Word(const std::uint8_t* bytes) { return bytes[0] | bytes[1] << 8; }

// Pixel (x, y) of a DXT level; colour block at colour, alpha half (DXT3/5) at block.
TPixel ReferenceDxt(const TRasterRecord& record, const std::uint8_t* block, std::uint32_t x, std::uint32_t y) {
  const bool dxt1 = record.Kind == TRasterKind::Dxt1;
  const std::uint8_t* colour = dxt1 ? block : block + 8;
  const std::uint32_t c[2] = {Word(colour), Word(colour + 2)};
  const std::uint32_t code = (colour[4 + y % 4] >> (2 * (x % 4))) & 3;
  const bool threeColours = dxt1 && c[0] <= c[1];
  std::uint32_t rgb[3];
  const std::uint32_t shifts[3] = {11, 5, 0}, bits[3] = {5, 6, 5};
  for (int k = 0; k < 3; ++k) {
    const std::uint32_t max = (1u << bits[k]) - 1;
    const std::uint32_t e0 = (c[0] >> shifts[k]) & max, e1 = (c[1] >> shifts[k]) & max;
    if (code < 2) rgb[k] = Widen(code == 0 ? e0 : e1, bits[k]);
    else if (threeColours) rgb[k] = code == 2 ? Nearest((e0 + e1) * 255.0, 2.0 * max) : 0;
    else rgb[k] = Nearest((code == 2 ? 2 * e0 + e1 : e0 + 2 * e1) * 255.0, 3.0 * max);
  }
  std::uint32_t alpha = 255;
  if (dxt1 && threeColours && code == 3) alpha = record.AlphaFlag ? 0 : 255;
  const std::uint32_t pixel = 4 * (y % 4) + x % 4;
  if (record.Kind == TRasterKind::Dxt3) alpha = ((Word(block + 2 * (y % 4)) >> (4 * (x % 4))) & 15) * 17;
  if (record.Kind == TRasterKind::Dxt5) {
    const std::uint32_t a0 = block[0], a1 = block[1];
    const std::uint32_t bit = 16 + 3 * pixel;
    const std::uint32_t index = ((block[bit / 8] | block[bit / 8 + 1] << 8) >> (bit % 8)) & 7;
    if (index < 2) alpha = index == 0 ? a0 : a1;
    else if (a0 > a1) alpha = Nearest((8 - index) * a0 + (index - 1) * a1, 7);
    else if (index < 6) alpha = Nearest((6 - index) * a0 + (index - 1) * a1, 5);
    else alpha = index == 6 ? 0 : 255;
  }
  return Pixel(rgb[0], rgb[1], rgb[2], alpha);
}

TPixel PaletteEntry(const TRasterRecord& record, const std::uint8_t* palette, std::uint32_t index) {
  const std::uint8_t* entry = palette + 4 * index;  // R, G, B, A
  const bool opaque = record.Format.PixelFormat == TPixelFormat::Format888;
  return Pixel(entry[0], entry[1], entry[2], opaque ? 255 : entry[3]);
}

// Pixel (x, y) of a level of width w whose data starts at level; palette as stored.
TPixel ReferencePixel(const TRasterRecord& record, const std::uint8_t* level, const std::uint8_t* palette,
                      const TMipmapInfo& info, std::uint32_t x, std::uint32_t y) {
  const std::size_t at = std::size_t{y} * info.Width + x;
  const std::uint8_t* p2 = level + 2 * at;
  const std::uint8_t* p4 = level + 4 * at;
  switch (record.Kind) {
    case TRasterKind::Pixels8888: return Pixel(p4[2], p4[1], p4[0], p4[3]);
    case TRasterKind::Pixels888: return Pixel(p4[2], p4[1], p4[0], 255);
    case TRasterKind::Pixels1555:
    case TRasterKind::Pixels555: {
      const std::uint32_t w = Word(p2);
      const std::uint32_t alpha = record.Kind == TRasterKind::Pixels555 ? 255 : (w >> 15) * 255;
      return Pixel(Widen((w >> 10) & 31, 5), Widen((w >> 5) & 31, 5), Widen(w & 31, 5), alpha);
    }
    case TRasterKind::Pixels565: {
      const std::uint32_t w = Word(p2);
      return Pixel(Widen(w >> 11, 5), Widen((w >> 5) & 63, 6), Widen(w & 31, 5), 255);
    }
    case TRasterKind::Pixels4444: {
      const std::uint32_t w = Word(p2);
      return Pixel(Widen((w >> 8) & 15, 4), Widen((w >> 4) & 15, 4), Widen(w & 15, 4), Widen(w >> 12, 4));
    }
    case TRasterKind::Lum8: return Pixel(level[at], level[at], level[at], 255);
    case TRasterKind::A8: return Pixel(0, 0, 0, level[at]);
    case TRasterKind::A8L8: return Pixel(p2[0], p2[0], p2[0], p2[1]);
    case TRasterKind::Pal8: return PaletteEntry(record, palette, level[at]);
    case TRasterKind::Pal4: {
      // One byte per pixel whenever the level holds that many bytes.
      if (info.DataSize >= std::uint64_t{info.Width} * info.Height) return PaletteEntry(record, palette, level[at] & 15);
      const std::uint8_t byte = level[std::size_t{y} * ((info.Width + 1) / 2) + x / 2];
      return PaletteEntry(record, palette, x % 2 == 0 ? byte & 15 : byte >> 4);
    }
    case TRasterKind::Dxt1:
    case TRasterKind::Dxt3:
    case TRasterKind::Dxt5: {
      const std::size_t blockBytes = record.Kind == TRasterKind::Dxt1 ? 8 : 16;
      const std::size_t block = std::size_t{y / 4} * ((info.Width + 3) / 4) + x / 4;
      return ReferenceDxt(record, level + block * blockBytes, x, y);
    }
  }
  Fail("unknown raster kind");
}

void CompareWithReference(const TRasterRecord& record, const std::uint8_t* data, const TMipmapInfo& info,
                          const TPixelGrid& grid) {
  const std::uint8_t* palette = data + TTextureHeader::Size;
  for (std::uint32_t y = 0; y < info.Height; ++y)
    for (std::uint32_t x = 0; x < info.Width; ++x)
      if (grid.At(x, y) != ReferencePixel(record, data + info.DataOffset, palette, info, x, y))
        Fail("decoded pixel differs from the reference");
}

// Writes the grid as PNG and checks that libspng reads back the same pixels.
void CheckPngRoundTrip(const TPixelGrid& grid) {
  TMemorySink sink;
  WritePngTo(sink, grid);
  spng_ctx* context = spng_ctx_new(0);
  std::vector<std::uint8_t> rgba(std::size_t{grid.Width()} * grid.Height() * 4);
  spng_set_png_buffer(context, sink.Bytes().data(), sink.Bytes().size());
  const int result = spng_decode_image(context, rgba.data(), rgba.size(), SPNG_FMT_RGBA8, 0);
  spng_ctx_free(context);
  if (result != 0) Fail("the PNG written cannot be read back");
  for (std::uint32_t y = 0; y < grid.Height(); ++y)
    for (std::uint32_t x = 0; x < grid.Width(); ++x) {
      const std::uint8_t* p = &rgba[(std::size_t{y} * grid.Width() + x) * 4];
      if (Pixel(p[0], p[1], p[2], p[3]) != grid.At(x, y)) Fail("the PNG read back differs from the grid");
    }
}

// Persists across inputs, as the window's one grid does.
TPixelGrid Grid;

}  // namespace

void RunRaster(const std::uint8_t* data, std::size_t size, const TBounds& bounds) {
  TMemoryStream stream(data, size);
  TRasterRecord record;
  try {
    record = ReadRasterRecord(stream, 0);
  } catch (const ERasterError& error) {
    if (std::strncmp(error.what(), "Cannot decode ", 14) != 0) Fail("a refusal does not say what it refuses");
    return;
  }
  for (std::size_t k = 0; k < record.Levels.size(); ++k) {
    const TMipmapInfo& info = record.Levels[k];
    if (!LevelError(record, k).empty()) {
      // A damaged level is refused alone, by its number, and leaves the grid empty.
      try {
        DecodeRasterLevel(stream, record, k, Grid);
        Fail("a damaged level was decoded");
      } catch (const ERasterError& error) {
        if (std::string(error.what()).find("level " + std::to_string(k)) == std::string::npos)
          Fail("a damaged level's refusal does not name it");
      }
      if (Grid.Width() != 0 || Grid.Height() != 0) Fail("a refused level left a grid");
      continue;
    }
    if (std::uint64_t{info.DataOffset} + info.DataSize > size) Fail("a level lies beyond the bytes");
    const std::uint64_t cells = std::uint64_t{info.Width} * info.Height;
    if (cells > bounds.MaxGridCells) continue;
    DecodeRasterLevel(stream, record, k, Grid);  // a level that is not damaged decodes in full
    if (Grid.Width() != info.Width || Grid.Height() != info.Height) Fail("the grid is not the level's size");
    if (cells <= ReferenceCells) CompareWithReference(record, data, info, Grid);
    if (cells <= PngCells) CheckPngRoundTrip(Grid);
  }
}

}  // namespace quorbel::fuzz
