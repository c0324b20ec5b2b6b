/*
 * Turns the fields of one catalogue entry into display strings, reading nothing but the entry
 * itself.
 */
#include "detail_texts.h"

namespace quorbel {

std::string DimensionsText(const TTXDImage& entry) {
  std::string text = std::to_string(entry.Width) + " x " + std::to_string(entry.Height) + " Pixel";
  if (entry.HasAlpha) text += "; Alpha";
  if (entry.MipCount > 1) text += "; " + std::to_string(entry.MipCount) + " Mipmaps";
  return text;
}

std::string FormatText(const TTXDImage& entry) {
  // Stays for any compression value not tested below.
  const char* word = "Unknown";
  if (entry.Compression == CompressionNone) word = "Uncompressed";
  // Both block formats carry the same word.
  else if (entry.Compression == CompressionBlocks || entry.Compression == CompressionBlocksWithAlpha)
    word = "DXT1 Compressed";
  return std::to_string(entry.Depth) + "bit; " + word;
}

std::vector<std::string> MipMapLines(const TTXDImage& entry) {
  std::vector<std::string> lines;
  for (std::size_t k = 0; k < entry.MipCount && k < entry.Mipmaps.size(); ++k)
    lines.push_back(std::to_string(k) + " - " + std::to_string(entry.Mipmaps[k].Width) + " x " +
                    std::to_string(entry.Mipmaps[k].Height));
  return lines;
}

}  // namespace quorbel
