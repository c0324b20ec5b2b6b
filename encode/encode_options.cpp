/*
 * Turns the words a user gives for mipmaps and quality into their enum values, and refuses other
 * text with an EEncodeRefused that quotes it as typed.
 */
#include "encode_options.h"

#include "encode/encode_errors.h"

namespace quorbel {

namespace {

// Folds only text, so word must be given in lower case. Adding 32 takes 'F' (70) to 'f' (102);
// bytes outside A to Z compare as they are.
bool SameIgnoringCase(std::string_view text, std::string_view word) {
  if (text.size() != word.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] + 32) : text[i];
    if (c != word[i]) return false;
  }
  return true;
}

}  // namespace

TMipmaps ParseMipmaps(std::string_view text) {
  if (SameIgnoringCase(text, "full")) return TMipmaps::Full;
  if (SameIgnoringCase(text, "none")) return TMipmaps::None;
  throw EEncodeRefused("Unknown mipmap choice \"" + std::string(text) + "\"; the choices are full and none.");
}

TQuality ParseQuality(std::string_view text) {
  if (SameIgnoringCase(text, "fast")) return TQuality::Fast;
  if (SameIgnoringCase(text, "best")) return TQuality::Best;
  throw EEncodeRefused("Unknown quality \"" + std::string(text) + "\"; the choices are fast and best.");
}

}  // namespace quorbel
