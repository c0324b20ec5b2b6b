/*
 * Expands one row of stored pixels into 32-bit pixels with alpha in the top byte, then red, green
 * and blue. RowDecoderFor picks the function and RowBytes gives the length of its source row; both
 * need the same kind and pal4Packed, or rows are read from the wrong places. The decoders keep no
 * state and check no bounds: the caller provides RowBytes bytes of source, width pixels of target
 * and, for paletted kinds, the full palette.
 */
#include "row_decoders.h"

#include <cstring>

#include "component_scale.h"

namespace quorbel {

namespace {

constexpr TPixel Opaque = 0xFF000000u;

// Copies the bytes instead of casting the pointer, so a row may start at an odd address.
inline std::uint32_t Word16(const std::uint8_t* bytes) {
  std::uint16_t word;  // the grid is little-endian (pixel_grid.cpp), and so are the words
  std::memcpy(&word, bytes, sizeof word);
  return word;
}

// Does not mask its arguments: a component above 255 would spill into its neighbour.
inline TPixel MakePixel(std::uint32_t red, std::uint32_t green, std::uint32_t blue, std::uint32_t alpha) {
  return alpha << 24 | red << 16 | green << 8 | blue;
}

}  // namespace

void DecodeRow8888(const std::uint8_t* source, std::uint32_t width, const TPixel*, TPixel* target) {
  // Stored B, G, R, A: the grid's own byte order.
  std::memcpy(target, source, std::size_t{width} * sizeof(TPixel));
}

void DecodeRow888(const std::uint8_t* source, std::uint32_t width, const TPixel*, TPixel* target) {
  for (std::uint32_t x = 0; x < width; ++x) {
    TPixel pixel;
    std::memcpy(&pixel, source + 4 * std::size_t{x}, sizeof pixel);
    // The fourth stored byte is unused and may hold anything; the OR makes alpha 255 whatever it
    // was.
    target[x] = pixel | Opaque;
  }
}

void DecodeRow1555(const std::uint8_t* source, std::uint32_t width, const TPixel*, TPixel* target) {
  for (std::uint32_t x = 0; x < width; ++x) {
    const std::uint32_t w = Word16(source + 2 * std::size_t{x});
    // The top bit is 0 or 1, so the product is alpha 0 or 255: 0x801F is opaque with blue 31
    // before widening.
    target[x] = MakePixel(Widen5((w >> 10) & 31), Widen5((w >> 5) & 31), Widen5(w & 31), (w >> 15) * 255u);
  }
}

void DecodeRow565(const std::uint8_t* source, std::uint32_t width, const TPixel*, TPixel* target) {
  for (std::uint32_t x = 0; x < width; ++x) {
    const std::uint32_t w = Word16(source + 2 * std::size_t{x});
    // Green has six bits and therefore its own widening. Red needs no mask, as nothing lies above
    // bit 15.
    target[x] = MakePixel(Widen5(w >> 11), Widen6((w >> 5) & 63), Widen5(w & 31), 255);
  }
}

void DecodeRow555(const std::uint8_t* source, std::uint32_t width, const TPixel*, TPixel* target) {
  for (std::uint32_t x = 0; x < width; ++x) {
    const std::uint32_t w = Word16(source + 2 * std::size_t{x});
    // Bit 15 is ignored here, the one difference from 1555.
    target[x] = MakePixel(Widen5((w >> 10) & 31), Widen5((w >> 5) & 31), Widen5(w & 31), 255);
  }
}

void DecodeRow4444(const std::uint8_t* source, std::uint32_t width, const TPixel*, TPixel* target) {
  for (std::uint32_t x = 0; x < width; ++x) {
    // One multiplication widens all four components, as 15 * 17 = 255 never carries into the next
    // byte: 0xF84C becomes 0x0F08040C, then 0xFF8844CC.
    const std::uint32_t w = Word16(source + 2 * std::size_t{x});
    // A 4-bit n widens to n * 17 exactly: n in both halves of the byte.
    target[x] = MakePixel((w >> 8) & 15, (w >> 4) & 15, w & 15, w >> 12) * 17u;
  }
}

void DecodeRowLum8(const std::uint8_t* source, std::uint32_t width, const TPixel*, TPixel* target) {
  // The multiplier copies the grey into red, green and blue: 0x80 gives 0xFF808080.
  for (std::uint32_t x = 0; x < width; ++x) target[x] = source[x] * 0x010101u | Opaque;
}

void DecodeRowA8(const std::uint8_t* source, std::uint32_t width, const TPixel*, TPixel* target) {
  for (std::uint32_t x = 0; x < width; ++x) target[x] = TPixel{source[x]} << 24;
}

// The stored bytes 40 C0 give 0xC0404040.
void DecodeRowA8L8(const std::uint8_t* source, std::uint32_t width, const TPixel*, TPixel* target) {
  for (std::uint32_t x = 0; x < width; ++x)
    target[x] = TPixel{source[2 * std::size_t{x} + 1]} << 24 | source[2 * std::size_t{x}] * 0x010101u;
}

void DecodeRowPal8(const std::uint8_t* source, std::uint32_t width, const TPixel* palette, TPixel* target) {
  // A byte cannot exceed 255, so 256 palette entries make a range check needless.
  for (std::uint32_t x = 0; x < width; ++x) target[x] = palette[source[x]];
}

void DecodeRowPal4Bytes(const std::uint8_t* source, std::uint32_t width, const TPixel* palette, TPixel* target) {
  // The high nibble is dropped: 0x2B reads entry 11.
  for (std::uint32_t x = 0; x < width; ++x) target[x] = palette[source[x] & 15u];
}

// A byte 0x21 gives entry 1, then entry 2. With width 5, two bytes fill pixels 0 to 3 and the low
// nibble of the third fills pixel 4.
void DecodeRowPal4Packed(const std::uint8_t* source, std::uint32_t width, const TPixel* palette, TPixel* target) {
  const std::uint32_t pairs = width / 2;
  for (std::uint32_t i = 0; i < pairs; ++i) {
    target[2 * i] = palette[source[i] & 15u];
    target[2 * i + 1] = palette[source[i] >> 4];
  }
  // Handled outside the loop because the last high nibble belongs to no pixel, and writing it
  // would run past the target.
  if (width % 2 != 0) target[width - 1] = palette[source[pairs] & 15u];
}

TRowDecoder RowDecoderFor(TRasterKind kind, bool pal4Packed) {
  switch (kind) {
    case TRasterKind::Pixels8888: return DecodeRow8888;
    case TRasterKind::Pixels888: return DecodeRow888;
    case TRasterKind::Pixels1555: return DecodeRow1555;
    case TRasterKind::Pixels565: return DecodeRow565;
    case TRasterKind::Pixels555: return DecodeRow555;
    case TRasterKind::Pixels4444: return DecodeRow4444;
    case TRasterKind::Lum8: return DecodeRowLum8;
    case TRasterKind::A8: return DecodeRowA8;
    case TRasterKind::A8L8: return DecodeRowA8L8;
    case TRasterKind::Pal8: return DecodeRowPal8;
    case TRasterKind::Pal4: return pal4Packed ? DecodeRowPal4Packed : DecodeRowPal4Bytes;
    // DXT stores blocks of 4 x 4 pixels, which no row function can read, so a caller has to deal
    // with nullptr before calling.
    case TRasterKind::Dxt1:
    case TRasterKind::Dxt3:
    case TRasterKind::Dxt5: return nullptr;
  }
  return nullptr;
}

std::uint64_t RowBytes(TRasterKind kind, bool pal4Packed, std::uint32_t width) {
  // Rounds up for an odd width: 5 pixels take 3 bytes. Widening first keeps the + 1 from wrapping
  // at the largest width.
  if (kind == TRasterKind::Pal4 && pal4Packed) return (std::uint64_t{width} + 1) / 2;
  switch (kind) {
    case TRasterKind::Pixels8888:
    case TRasterKind::Pixels888: return 4 * std::uint64_t{width};
    case TRasterKind::Pixels1555:
    case TRasterKind::Pixels565:
    case TRasterKind::Pixels555:
    case TRasterKind::Pixels4444:
    case TRasterKind::A8L8: return 2 * std::uint64_t{width};
    // One byte per pixel: Lum8, A8, Pal8 and unpacked Pal4. The DXT kinds land here too, but the
    // result describes no row of theirs.
    default: return width;
  }
}

}  // namespace quorbel
