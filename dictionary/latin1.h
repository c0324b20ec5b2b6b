#pragma once
// Dictionary texts are 8-bit Latin-1; the terminal and JSON want UTF-8.
#include <optional>
#include <string>
#include <string_view>

namespace quorbel {

std::string Latin1ToUtf8(std::string_view text);

// The Latin-1 bytes of UTF-8 text (a name typed by the user); empty when the text is not
// valid UTF-8 or holds a character beyond U+00FF, which no texture name can hold.
std::optional<std::string> Utf8ToLatin1(std::string_view text);

// The small letter of a Latin-1 capital: ASCII A-Z and U+00C0 to U+00DE but the
// multiplication sign, each the small one less 0x20; any other byte as it is. The one rule
// by which names are compared ignoring case.
unsigned char FoldLatin1Capital(unsigned char latin1);

}  // namespace quorbel
