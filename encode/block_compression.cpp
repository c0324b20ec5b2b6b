#include "block_compression.h"

#include <squish.h>

namespace quorbel {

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
  const auto width = static_cast<int>(level.Width), height = static_cast<int>(level.Height);
  std::vector<std::uint8_t> blocks(static_cast<std::size_t>(squish::GetStorageRequirements(width, height, flags)));
  squish::CompressImage(level.Rgba.data(), width, height, blocks.data(), flags);
  return blocks;
}

}  // namespace quorbel
