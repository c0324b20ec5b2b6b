#pragma once
// Standard DXT decoding, one function per block kind: one 4 x 4 block in, its four rows of
// BGRA pixels out at target, target + pitch, target + 2 * pitch, target + 3 * pitch
// (pitch in pixels). Unlike the catalogue's own block decoder (dictionary/block_decoder.h),
// these follow S3TC: DXT1 has its three-colour mode, and every colour widens exactly.
//
// Rounding: endpoints and interpolants are the nearest integers to their exact values,
// for example (2 * r0 + r1) * 255 / (3 * 31) for the first third of two 5-bit reds, and
// DXT5 alpha interpolants the nearest integers to their exact weighted means.
#include <cstddef>
#include <cstdint>

#include "dictionary/pixel_grid.h"
#include "raster_format.h"

namespace quorbel {

inline constexpr std::size_t Dxt1BlockBytes = 8;
inline constexpr std::size_t Dxt3BlockBytes = 16;  // and DXT5

// DXT1: four colours when colour0 > colour1; otherwise three colours and code 3 is
// transparent black (alpha 0). Every other pixel has alpha 255.
void DecodeDxt1Block(const std::uint8_t* block, TPixel* target, std::size_t pitch);
// DXT1 of a texture whose alpha flag is 0: code 3 of the three-colour mode is opaque black.
void DecodeDxt1OpaqueBlock(const std::uint8_t* block, TPixel* target, std::size_t pitch);
// DXT3 (and DXT2): explicit 4-bit alpha, then a DXT1 colour block always in four-colour mode.
void DecodeDxt3Block(const std::uint8_t* block, TPixel* target, std::size_t pitch);
// DXT5 (and DXT4): interpolated alpha (eight values when alpha0 > alpha1, otherwise six
// and 0 and 255), then a four-colour DXT1 colour block.
void DecodeDxt5Block(const std::uint8_t* block, TPixel* target, std::size_t pitch);

// Decodes one row of blocks covering `width` pixels into `rows` (1 to 4) rows of the
// target. Blocks at the right edge of a width that is not a multiple of 4, and the blocks
// of a last row of blocks that covers fewer than 4 rows, write only the pixels they cover.
// The row's blocks get their colours and alphas a batch at a time (block_tables.h), then
// their pixels one block at a time: the same pixels as the functions above, faster.
using TBlockRowDecoder = void (*)(const std::uint8_t* blocks, std::uint32_t width, std::uint32_t rows,
                                  TPixel* target, std::size_t pitch);

// The decoder of a DXT kind (DXT1 opaque when its alpha flag is 0); nullptr for the others.
TBlockRowDecoder BlockRowDecoderFor(TRasterKind kind, bool alphaFlag);

// Stored bytes of one block: 8 for DXT1, 16 for the others.
std::size_t BlockBytes(TRasterKind kind);

}  // namespace quorbel
