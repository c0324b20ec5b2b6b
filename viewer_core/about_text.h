#pragma once
#include <string>

namespace quorbel {

// The About box: 14 lines joined by CR LF, no line break at the end.
std::string AboutText();

}  // namespace quorbel
