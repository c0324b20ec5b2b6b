#pragma once
// The colours and alphas of DXT blocks, formed for a batch of blocks at once. Every block
// needs the same arithmetic on its own endpoints, so with the tables laid out code by code
// (entry c of block j at [c][j]) one vector instruction serves eight blocks; formed block
// by block they would cost more than writing the blocks' pixels does.
//
// Rounding as block_decoders.h states it: every colour is the nearest integer to its exact
// weighted mean of the endpoint components scaled to 8 bits, every DXT5 alpha the nearest
// integer to its exact weighted mean. Built with SSE2 where the compiler offers it, as
// plain loops otherwise (QUORBEL_NO_SIMD forces them); both give the same tables.
#include <cstdint>

#include "dictionary/pixel_grid.h"

namespace quorbel {

inline constexpr std::uint32_t BlockBatch = 16;

struct TBlockTables {
  alignas(16) TPixel Colours[4][BlockBatch];
  alignas(16) TPixel Alphas[8][BlockBatch];  // DXT5 only, in the top byte
};

// Each reads the first `count` (1 to BlockBatch) blocks from `blocks`, one after the
// other, and nothing behind them; the entries of the places from `count` on are those of
// the last block.

// DXT1 blocks (8 bytes): alpha 255; four colours when colour0 > colour1, otherwise three
// (code 2 the midpoint) and code 3 is codeThree.
void MakeDxt1Colours(const std::uint8_t* blocks, std::uint32_t count, TPixel codeThree, TBlockTables& tables);

// The colour blocks of DXT3 and DXT5 blocks (16 bytes, the colour block at byte 8): always
// four colours, alpha 0.
void MakeDxt3Colours(const std::uint8_t* blocks, std::uint32_t count, TBlockTables& tables);

// DXT5 blocks (16 bytes): the colours as MakeDxt3Colours forms them, and the eight alphas
// of the alpha block (the two endpoints at bytes 0 and 1): eight values when
// alpha0 > alpha1, otherwise six and then 0 and 255.
void MakeDxt5Tables(const std::uint8_t* blocks, std::uint32_t count, TBlockTables& tables);

}  // namespace quorbel
