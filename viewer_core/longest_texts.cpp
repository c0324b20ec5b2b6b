#include "viewer_core/longest_texts.h"

#include <cstdint>

#include "raster/raster_record.h"
#include "viewer_core/detail_texts.h"

namespace quorbel {

namespace {

// The raster format of every pixel format value, palette bits and compression byte.
std::vector<TRasterFormat> EveryRasterFormat() {
  std::vector<TRasterFormat> formats;
  for (std::uint32_t pixels = 0; pixels <= 0xF; ++pixels)
    for (const std::uint32_t palette : {0u, RasterPalette8, RasterPalette4})
      for (std::uint8_t compression = 0; compression <= MaxCompression; ++compression)
        formats.push_back(ParseRasterFormat(pixels << 8 | palette, compression));
  return formats;
}

}  // namespace

TTXDImage LongestEntry(std::uint8_t compression) {
  TTXDImage entry;
  entry.Width = entry.Height = UINT16_MAX;
  entry.HasAlpha = true;
  entry.MipCount = UINT8_MAX;
  entry.Depth = UINT8_MAX;
  entry.Compression = compression;
  entry.Mipmaps.assign(UINT8_MAX, TMipmapInfo{.Width = UINT16_MAX, .Height = UINT16_MAX});
  return entry;
}

std::vector<std::string> DetailValueTexts() {
  std::vector<std::string> texts{DimensionsText(LongestEntry(CompressionBlocks))};
  // One code for each of the three format words; 2 stands for every code read "Unknown".
  for (const std::uint8_t compression : {CompressionNone, CompressionBlocks, std::uint8_t{2}})
    texts.push_back(FormatText(LongestEntry(compression)));
  texts.push_back(RefusedFormatText(""));
  TRasterRecord record;
  record.Depth = UINT8_MAX;
  for (const TRasterFormat& format : EveryRasterFormat()) {
    record.Format = format;
    const std::string label = RasterFormatLabel(record);
    texts.push_back(label);
    texts.push_back(RefusedFormatText(label));  // a level Decode All Formats cannot decode
  }
  return texts;
}

}  // namespace quorbel
