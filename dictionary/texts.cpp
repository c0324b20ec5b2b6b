// The texts the scan builds: names, list lines and the failure report.
#include <algorithm>
#include <cstdio>

#include "catalogue.h"

namespace quorbel {

namespace {
constexpr std::size_t ShortStringLength = 255;
const char* const LineBreak = "\r\n";
}  // namespace

std::string NameFromBytes(const std::uint8_t* bytes, std::size_t length) {
  const auto* end = std::find(bytes, bytes + length, std::uint8_t{0});
  auto isBlank = [](std::uint8_t c) { return c <= 32; };
  const auto* first = std::find_if_not(bytes, end, isBlank);
  const auto* last = end;
  while (last != first && isBlank(*(last - 1))) --last;
  return std::string(first, last);
}

std::string NamePart(const std::string& name, const std::string& alphaName, bool hasAlpha) {
  if (!alphaName.empty()) return hasAlpha ? name + " / " + alphaName : name + " / (" + alphaName + ")";
  return hasAlpha ? name + " / (no name)" : name;
}

std::string MakeListText(std::uint32_t index, const TTXDImage& entry) {
  char number[16];
  std::snprintf(number, sizeof number, "%02lu", static_cast<unsigned long>(index) + 1);
  std::string text = number;
  text += ". ";
  text += NamePart(entry.Name, entry.AlphaName, entry.HasAlpha);
  text += "  [" + std::to_string(entry.MipCount) + "]  |  ";
  text += std::to_string(entry.Width) + " x " + std::to_string(entry.Height);
  text += " (" + std::to_string(entry.Depth) + "bit)";
  if (text.size() > ShortStringLength) text.resize(ShortStringLength);
  return text;
}

std::string FailureText(std::uint32_t index, std::uint32_t count, const std::string& namePart,
                        std::int64_t nextPosition, std::int64_t fileSize) {
  std::string text = "Texture " + std::to_string(std::uint64_t{index} + 1) + " of " + std::to_string(count);
  text += LineBreak + namePart;
  text += std::string(LineBreak) + LineBreak + "-<[  ERROR!  ]>-";
  text += std::string(LineBreak) + LineBreak + "Can't jump to position " + std::to_string(nextPosition) + ",";
  text += std::string(LineBreak) + "file size is just " + std::to_string(fileSize) + "!";
  return text;
}

std::string FileNamePart(const std::string& path) {
#ifdef _WIN32
  const auto cut = path.find_last_of("\\/:");
#else
  const auto cut = path.find_last_of('/');
#endif
  return cut == std::string::npos ? path : path.substr(cut + 1);
}

}  // namespace quorbel
