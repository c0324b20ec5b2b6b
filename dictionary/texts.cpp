// The texts the scan builds: names, list lines and the failure report.
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>

#include "catalogue.h"

namespace quorbel {

namespace {
// Longest result of NamePart and MakeListText, in bytes. The failure texts are not cut.
constexpr std::size_t ShortStringLength = 255;
const char* const LineBreak = "\r\n";

// Appends to a text of bounded length held on the stack, so that a list line costs one
// allocation of exactly its size: a hostile file can make the scan build millions of them.
class TLineBuilder {
public:
  TLineBuilder& operator<<(const std::string& text) { return Append(text.data(), text.size()); }
  TLineBuilder& operator<<(const char* text) { return Append(text, std::strlen(text)); }
  // If the digits do not fit, to_chars reports an error and FLength stays, so the number is
  // dropped whole, not cut to a wrong value.
  TLineBuilder& operator<<(std::uint64_t value) {
    const auto result = std::to_chars(FText + FLength, FText + Capacity, value);
    if (result.ec == std::errc{}) FLength = static_cast<std::size_t>(result.ptr - FText);
    return *this;
  }
  std::string Text(std::size_t maxLength) const { return std::string(FText, std::min(FLength, maxLength)); }

private:
  // Two names of at most 32 characters and the fixed parts come to far less.
  static constexpr std::size_t Capacity = 512;
  TLineBuilder& Append(const char* text, std::size_t length) {
    // Keeps room for a number behind every text; lines longer than that are cut anyway.
    const std::size_t room = FLength < Capacity - 32 ? Capacity - 32 - FLength : 0;
    length = std::min(length, room);
    std::memcpy(FText + FLength, text, length);
    FLength += length;
    return *this;
  }
  // Neither initialised nor zero-terminated; only the first FLength bytes mean anything.
  char FText[Capacity];
  std::size_t FLength = 0;
};

// Shared by NamePart and MakeListText so that both show a name alike. Brackets mark an alpha name
// stored although hasAlpha is false; "(no name)" marks the reverse.
void AppendNamePart(TLineBuilder& line, const std::string& name, const std::string& alphaName,
                    bool hasAlpha) {
  line << name;
  if (!alphaName.empty())
    line << (hasAlpha ? " / " : " / (") << alphaName << (hasAlpha ? "" : ")");
  else if (hasAlpha)
    line << " / (no name)";
}
}  // namespace

std::string NameFromBytes(const std::uint8_t* bytes, std::size_t length) {
  // Without a zero byte, find returns the end of the field, so a full field is used whole.
  const auto* end = std::find(bytes, bytes + length, std::uint8_t{0});
  // Works on unsigned bytes, so 0x80 and above are kept as characters.
  auto isBlank = [](std::uint8_t c) { return c <= 32; };
  const auto* first = std::find_if_not(bytes, end, isBlank);
  // Moves back over trailing blanks but not past first, so a field of blanks alone gives an empty
  // string. For "  a b " first is 2 and last ends at 5, which leaves "a b".
  const auto* last = end;
  while (last != first && isBlank(*(last - 1))) --last;
  return std::string(first, last);
}

std::string NamePart(const std::string& name, const std::string& alphaName, bool hasAlpha) {
  TLineBuilder line;
  AppendNamePart(line, name, alphaName, hasAlpha);
  return line.Text(ShortStringLength);
}

std::string MakeListText(std::uint32_t index, const TTXDImage& entry) {
  TLineBuilder line;
  // Widened before adding, so that index 4294967295 gives 4294967296 and does not wrap to 0.
  const std::uint64_t position = index + std::uint64_t{1};
  if (position < 10) line << "0";
  line << position << ". ";
  AppendNamePart(line, entry.Name, entry.AlphaName, entry.HasAlpha);
  line << "  [" << std::uint64_t{entry.MipCount} << "]  |  " << std::uint64_t{entry.Width} << " x "
       << std::uint64_t{entry.Height} << " (" << std::uint64_t{entry.Depth} << "bit)";
  // The cut falls on the end of the line, so the sizes would go before the name does.
  return line.Text(ShortStringLength);
}

std::string FailureText(std::uint32_t index, std::uint32_t count, const std::string& namePart,
                        std::int64_t nextPosition, std::int64_t fileSize) {
  std::string text = "Texture " + std::to_string(std::uint64_t{index} + 1) + " of " + std::to_string(count);
  text += LineBreak + namePart;
  // One operand has to be a std::string, because two character pointers cannot be added.
  text += std::string(LineBreak) + LineBreak + "-<[  ERROR!  ]>-";
  text += std::string(LineBreak) + LineBreak + "Can't jump to position " + std::to_string(nextPosition) + ",";
  text += std::string(LineBreak) + "file size is just " + std::to_string(fileSize) + "!";
  return text;
}

// An empty chunkId means that the header could not be read in full, and selects the text about the
// file's end; fileSize appears only there.
std::string ChunkFailureText(std::uint32_t index, std::uint32_t count, std::int64_t position,
                             std::optional<std::uint32_t> chunkId, std::int64_t fileSize) {
  std::string text = "Texture " + std::to_string(std::uint64_t{index} + 1) + " of " + std::to_string(count);
  text += std::string(LineBreak) + LineBreak + "-<[  ERROR!  ]>-" + LineBreak + LineBreak;
  if (chunkId) {
    // Enough for "0x", eight hex digits and the terminating zero, 11 characters in all.
    char id[16];
    std::snprintf(id, sizeof id, "0x%X", static_cast<unsigned>(*chunkId));
    text += "Position " + std::to_string(position) + " holds a chunk of id " + id + ", not a texture (0x15):";
  } else {
    text += "The file ends within the chunk header at position " + std::to_string(position) + " (file size " +
            std::to_string(fileSize) + "):";
  }
  // Finishes the sentence of either branch above, which both end in a colon.
  text += std::string(LineBreak) + "the list ends here.";
  return text;
}

std::string FileNamePart(const std::string& path) {
#ifdef _WIN32
  // The colon covers a drive without a separator: "C:a.txd" gives "a.txd".
  const auto cut = path.find_last_of("\\/:");
#else
  const auto cut = path.find_last_of('/');
#endif
  // With the separator at the very end, cut + 1 equals the size, which substr accepts and answers
  // with an empty string.
  return cut == std::string::npos ? path : path.substr(cut + 1);
}

}  // namespace quorbel
