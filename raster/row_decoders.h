#pragma once
// One decoder per uncompressed raster kind: one row of stored pixels in, `width` BGRA
// pixels out. The caller picks the function once per level (RowDecoderFor) and calls it
// for every row. Components widen exactly (component_scale.h); formats without alpha bits
// give alpha 255.
#include <cstdint>

#include "dictionary/pixel_grid.h"
#include "raster_format.h"

namespace quorbel {

// palette: the record's 256 palette pixels; only the paletted kinds read it.
using TRowDecoder = void (*)(const std::uint8_t* source, std::uint32_t width, const TPixel* palette, TPixel* target);

void DecodeRow8888(const std::uint8_t* source, std::uint32_t width, const TPixel* palette, TPixel* target);  // B, G, R, A
void DecodeRow888(const std::uint8_t* source, std::uint32_t width, const TPixel* palette, TPixel* target);   // B, G, R, unused
// 16-bit little-endian words.
void DecodeRow1555(const std::uint8_t* source, std::uint32_t width, const TPixel* palette, TPixel* target);
void DecodeRow565(const std::uint8_t* source, std::uint32_t width, const TPixel* palette, TPixel* target);
void DecodeRow555(const std::uint8_t* source, std::uint32_t width, const TPixel* palette, TPixel* target);
void DecodeRow4444(const std::uint8_t* source, std::uint32_t width, const TPixel* palette, TPixel* target);
void DecodeRowLum8(const std::uint8_t* source, std::uint32_t width, const TPixel* palette, TPixel* target);
// Direct3D 9: A8 is black under the stored alpha; A8L8 stores grey, then alpha.
void DecodeRowA8(const std::uint8_t* source, std::uint32_t width, const TPixel* palette, TPixel* target);
void DecodeRowA8L8(const std::uint8_t* source, std::uint32_t width, const TPixel* palette, TPixel* target);
void DecodeRowPal8(const std::uint8_t* source, std::uint32_t width, const TPixel* palette, TPixel* target);
// PAL4 with one byte per pixel; only the low nibble indexes the 16 colours.
void DecodeRowPal4Bytes(const std::uint8_t* source, std::uint32_t width, const TPixel* palette, TPixel* target);
// PAL4 with two pixels per byte, low nibble first; an odd width ends in half a byte.
void DecodeRowPal4Packed(const std::uint8_t* source, std::uint32_t width, const TPixel* palette, TPixel* target);

// The decoder of an uncompressed kind (PAL4: of the one-byte layout unless pal4Packed);
// nullptr for the DXT kinds.
TRowDecoder RowDecoderFor(TRasterKind kind, bool pal4Packed);

// Stored bytes of one row.
std::uint64_t RowBytes(TRasterKind kind, bool pal4Packed, std::uint32_t width);

}  // namespace quorbel
