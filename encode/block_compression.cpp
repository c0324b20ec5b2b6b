#include "block_compression.h"

#include <algorithm>

#include <squish.h>

#include "encode/row_bands.h"

namespace quorbel {

namespace {

constexpr std::uint32_t BlockSide = 4;

std::uint16_t Colour(const std::uint8_t* bytes) { return static_cast<std::uint16_t>(bytes[0] | bytes[1] << 8); }

void PutColour(std::uint8_t* bytes, unsigned colour) {
  bytes[0] = static_cast<std::uint8_t>(colour);
  bytes[1] = static_cast<std::uint8_t>(colour >> 8);
}

// libsquish fits a DXT3 block's colours in the four-colour mode alone (a DXT1 fit may take
// the three-colour one); the colour half of that block is a DXT1 block.
void CompressFourColourBlock(const std::uint8_t* pixels, int mask, std::uint8_t* target, int flags) {
  std::uint8_t block[16];
  squish::CompressMasked(pixels, mask, block, (flags & ~squish::kDxt1) | squish::kDxt3);
  std::copy_n(block + 8, 8, target);
  KeepFourColourMode(target);
}

// One row of blocks, as libsquish's CompressImage makes it: the pixels of each block that
// lie within the level are copied and marked in the mask, the others left out of the fit.
void CompressBlockRow(const TRgbaImage& level, int flags, bool fourColour, std::size_t blockBytes,
                      std::uint32_t blockRow, std::uint8_t* target) {
  const std::uint32_t top = blockRow * BlockSide;
  for (std::uint32_t left = 0; left < level.Width; left += BlockSide, target += blockBytes) {
    std::uint8_t pixels[BlockSide * BlockSide * RgbaBytes] = {};
    int mask = 0;
    for (std::uint32_t y = 0; y < BlockSide && top + y < level.Height; ++y)
      for (std::uint32_t x = 0; x < BlockSide && left + x < level.Width; ++x) {
        std::copy_n(level.Pixel(left + x, top + y), RgbaBytes, &pixels[(y * BlockSide + x) * RgbaBytes]);
        mask |= 1 << (y * BlockSide + x);
      }
    if (fourColour)
      CompressFourColourBlock(pixels, mask, target, flags);
    else
      squish::CompressMasked(pixels, mask, target, flags);
  }
}

}  // namespace

int SquishFlags(TTextureFormat format, TQuality quality) {
  const int fit = quality == TQuality::Fast ? squish::kColourRangeFit : squish::kColourIterativeClusterFit;
  switch (format) {
    case TTextureFormat::Dxt3: return squish::kDxt3 | fit;
    case TTextureFormat::Dxt5: return squish::kDxt5 | fit;
    default: return squish::kDxt1 | fit;
  }
}

void KeepFourColourMode(std::uint8_t* block) {
  const std::uint16_t colour0 = Colour(block), colour1 = Colour(block + 2);
  if (colour0 > colour1) return;
  if (colour0 == colour1) {
    const bool black = colour0 == 0;
    PutColour(block, black ? 1 : colour0);
    PutColour(block + 2, black ? 0 : colour0 - 1);
    std::fill(block + 4, block + 8, black ? 0x55 : 0);  // every code 1, or every code 0
    return;
  }
  PutColour(block, colour1);
  PutColour(block + 2, colour0);
  for (int k = 4; k < 8; ++k) block[k] ^= 0x55;  // codes 0 <-> 1 and 2 <-> 3
}

std::vector<std::uint8_t> CompressLevel(const TRgbaImage& level, TTextureFormat format, TQuality quality,
                                        bool opaque) {
  const int flags = SquishFlags(format, quality);
  const bool fourColour = opaque && format == TTextureFormat::Dxt1;
  const std::size_t blockBytes = format == TTextureFormat::Dxt1 ? 8 : 16;
  const std::uint32_t blockColumns = (level.Width + BlockSide - 1) / BlockSide;
  const std::uint32_t blockRows = (level.Height + BlockSide - 1) / BlockSide;
  const std::size_t rowBytes = blockColumns * blockBytes;
  std::vector<std::uint8_t> blocks(rowBytes * blockRows);
  ForEachRowBand(blockRows, std::uint64_t{level.Width} * level.Height, [&](std::uint32_t first, std::uint32_t end) {
    for (std::uint32_t row = first; row < end; ++row)
      CompressBlockRow(level, flags, fourColour, blockBytes, row, &blocks[row * rowBytes]);
  });
  return blocks;
}

}  // namespace quorbel
