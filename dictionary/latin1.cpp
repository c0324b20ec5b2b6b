#include "latin1.h"

namespace quorbel {

unsigned char FoldLatin1Capital(unsigned char latin1) {
  constexpr unsigned char Times = 0xD7;
  const bool asciiCapital = latin1 >= 'A' && latin1 <= 'Z';
  const bool latin1Capital = latin1 >= 0xC0 && latin1 <= 0xDE && latin1 != Times;
  return asciiCapital || latin1Capital ? static_cast<unsigned char>(latin1 + 0x20) : latin1;
}

std::string Latin1ToUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80) {
      out += c;
    } else {
      // Latin-1 code points are the byte values, so two UTF-8 bytes always suffice.
      out += static_cast<char>(0xC0 | byte >> 6);
      out += static_cast<char>(0x80 | (byte & 0x3F));
    }
  }
  return out;
}

std::optional<std::string> Utf8ToLatin1(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t k = 0; k < text.size(); ++k) {
    const auto byte = static_cast<unsigned char>(text[k]);
    if (byte < 0x80) {
      out += text[k];
      continue;
    }
    // Only the two-byte forms of U+0080 to U+00FF: lead byte 0xC2 or 0xC3.
    if ((byte != 0xC2 && byte != 0xC3) || k + 1 >= text.size()) return std::nullopt;
    const auto next = static_cast<unsigned char>(text[k + 1]);
    if ((next & 0xC0) != 0x80) return std::nullopt;
    out += static_cast<char>((byte & 0x03) << 6 | (next & 0x3F));
    ++k;
  }
  return out;
}

}  // namespace quorbel
