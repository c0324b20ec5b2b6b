/*
 * Joins a fixed table of lines into the text of the about box.
 */
#include "about_text.h"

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
  std::string text;
  for (const char* line : Lines) {
    // The break goes before a line, never after it, so the text ends without one and empty entries
    // become blank lines.
    if (!text.empty() || line != Lines[0]) text += "\r\n";
    text += line;
  }
  return text;
}

}  // namespace quorbel
