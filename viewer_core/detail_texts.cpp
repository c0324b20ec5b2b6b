/*
 * Builds the strings that describe a texture's size, format and mipmap levels. The functions only
 * read their arguments, and the shorter overloads delegate to the fuller ones so that both give
 * the same wording.
 */
#include "detail_texts.h"

#include <algorithm>

namespace quorbel {

std::string DimensionsText(const TTXDImage& entry) { return DimensionsText(entry, entry.HasAlpha); }

std::string DimensionsText(const TTXDImage& entry, bool hasAlpha) {
  std::string text = std::to_string(entry.Width) + " x " + std::to_string(entry.Height) + " Pixel";
  if (hasAlpha) text += "; Alpha";
  if (entry.MipCount > 1) text += "; " + std::to_string(entry.MipCount) + " Mipmaps";
  return text;
}

std::string FormatText(const TTXDImage& entry) {
  // Stays in place for a compression value outside the three tested below; the depth is still
  // printed in front of it.
  const char* word = "Unknown";
  if (entry.Compression == CompressionNone) word = "Uncompressed";
  // Both block formats carry the same word.
  else if (entry.Compression == CompressionBlocks || entry.Compression == CompressionBlocksWithAlpha)
    word = "DXT1 Compressed";
  return std::to_string(entry.Depth) + "bit; " + word;
}

std::string RefusedFormatText(const std::string& formatText) {
  return formatText.empty() ? "Cannot decode" : formatText + " - cannot decode";
}

std::vector<std::string> MipMapLines(const TTXDImage& entry) {
  // MipCount may exceed the levels held in Mipmaps; the smaller number keeps begin() + count
  // inside the container. With MipCount 12 and 10 held levels, 10 lines result.
  const std::size_t count = std::min<std::size_t>(entry.MipCount, entry.Mipmaps.size());
  return MipMapLines(std::vector<TMipmapInfo>(entry.Mipmaps.begin(), entry.Mipmaps.begin() + count));
}

std::vector<std::string> MipMapLines(const std::vector<TMipmapInfo>& levels) {
  std::vector<std::string> lines;
  for (std::size_t k = 0; k < levels.size(); ++k)
    lines.push_back(std::to_string(k) + " - " + std::to_string(levels[k].Width) + " x " +
                    std::to_string(levels[k].Height));
  return lines;
}

}  // namespace quorbel
