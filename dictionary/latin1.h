#pragma once
// Dictionary texts are 8-bit Latin-1; the terminal and JSON want UTF-8.
#include <string>
#include <string_view>

namespace quorbel {

std::string Latin1ToUtf8(std::string_view text);

}  // namespace quorbel
