/*
 * Builds the About box's text from a fixed table of lines, joined anew on each call.
 */
#include "about_text.h"

#include <iterator>

namespace quorbel {

std::string AboutText() {
  static const char* const Lines[] = {
      "Quorbel",
      "Version 1.2",
      "12. 05. 2003",
      "",
      "Written by the Quorbel project.",
      "Problems and suggestions: see the README",
      "that comes with the program.",
      "",
      "This viewer only works for",
      "GTA VC (PC) TXD archives with",
      "compressed textures!",
      "",
      "JPEG images are compressed using",
      "maximum quality.",
  };
  std::string text = Lines[0];
  // With the break put before each further line, none follows the last; an empty entry becomes a
  // blank line.
  for (std::size_t k = 1; k < std::size(Lines); ++k) text += std::string("\r\n") + Lines[k];
  return text;
}

}  // namespace quorbel
