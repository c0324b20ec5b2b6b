#include "block_compression.h"

#include <algorithm>

#include <squish.h>

#include "encode/row_bands.h"

namespace quorbel {

namespace {

constexpr std::uint32_t BlockSide = 4;

// One row of blocks, as libsquish's CompressImage makes it: the pixels of each block that
// lie within the level are copied and marked in the mask, the others left out of the fit.
void CompressBlockRow(const TRgbaImage& level, int flags, std::size_t blockBytes, std::uint32_t blockRow,
                      std::uint8_t* target) {
  const std::uint32_t top = blockRow * BlockSide;
  for (std::uint32_t left = 0; left < level.Width; left += BlockSide, target += blockBytes) {
    std::uint8_t pixels[BlockSide * BlockSide * RgbaBytes] = {};
    int mask = 0;
    for (std::uint32_t y = 0; y < BlockSide && top + y < level.Height; ++y)
      for (std::uint32_t x = 0; x < BlockSide && left + x < level.Width; ++x) {
        std::copy_n(level.Pixel(left + x, top + y), RgbaBytes, &pixels[(y * BlockSide + x) * RgbaBytes]);
        mask |= 1 << (y * BlockSide + x);
      }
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

std::vector<std::uint8_t> CompressLevel(const TRgbaImage& level, TTextureFormat format, TQuality quality) {
  const int flags = SquishFlags(format, quality);
  const std::size_t blockBytes = format == TTextureFormat::Dxt1 ? 8 : 16;
  const std::uint32_t blockColumns = (level.Width + BlockSide - 1) / BlockSide;
  const std::uint32_t blockRows = (level.Height + BlockSide - 1) / BlockSide;
  const std::size_t rowBytes = blockColumns * blockBytes;
  std::vector<std::uint8_t> blocks(rowBytes * blockRows);
  ForEachRowBand(blockRows, std::uint64_t{level.Width} * level.Height, [&](std::uint32_t first, std::uint32_t end) {
    for (std::uint32_t row = first; row < end; ++row)
      CompressBlockRow(level, flags, blockBytes, row, &blocks[row * rowBytes]);
  });
  return blocks;
}

}  // namespace quorbel
