/*
 * Derives a texture's Latin-1 name from the user's text or the image's file name, and its alpha
 * name from that. Each refusal is worded with the image's name.
 */
#include "texture_naming.h"

#include "dictionary/catalogue.h"
#include "dictionary/latin1.h"
#include "encode/encode_errors.h"
#include "model/model_errors.h"
#include "model/texture_names.h"

namespace quorbel {

std::string NameWithoutExtension(const std::string& path) {
  const std::string fileName = FileNamePart(path);
  const auto dot = fileName.rfind('.');
  return dot == std::string::npos || dot == 0 ? fileName : fileName.substr(0, dot);
}

std::string TextureNameFor(const TRgbaImage& image, const std::string& given) {
  const std::string utf8 = given.empty() ? NameWithoutExtension(image.Name) : given;
  const std::string prefix = "Cannot make a texture of image \"" + image.Name + "\": ";
  const std::optional<std::string> latin1 = Utf8ToLatin1(utf8);
  if (!latin1)
    throw EEncodeRefused(prefix + "its name \"" + utf8 +
                         "\" holds characters beyond Latin-1, which a texture name cannot hold; give it another name.");
  const std::string shown = ShownTextureName(*latin1);  // blanks at its ends would not list
  try {
    // The check sees the trimmed name that is returned, so blanks at its ends do not count towards
    // the length.
    CheckTextureName(shown);
  } catch (const EEditRefused& refusal) {
    throw EEncodeRefused(prefix + refusal.what());
  }
  return shown;
}

std::string AlphaNameFor(const std::string& latin1Name) {
  // A 31-byte name keeps its first 30 bytes before the "m"; a shorter one is kept whole. Latin-1
  // has one byte per character, so the cut splits none.
  return latin1Name.substr(0, MaxTextureNameBytes - 1) + "m";
}

}  // namespace quorbel
