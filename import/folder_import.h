#pragma once
// A folder of images put back into the dictionary they were extracted from: each image
// named as extract names a texture's file replaces that texture, unless it holds the
// texture as extract wrote it, untouched; then the texture keeps its stored bytes.
#include <cstddef>
#include <string>
#include <vector>

#include "dictionary/dictionary_source.h"
#include "encode/image_textures.h"
#include "model/texture_dictionary.h"

namespace quorbel {

struct TImportOptions {
  bool AddNew = false;   // an image that names no texture becomes a new one
  TImageChoice Choice;  // how changed and new images are encoded
};

struct TImportReport {
  std::size_t Kept = 0;      // textures of the dictionary left as they were
  std::size_t Replaced = 0;  // textures that took a changed image
  std::size_t Added = 0;     // new textures, with AddNew
  // Images (file names, UTF-8) that name no texture, in name order; with AddNew the
  // added ones.
  std::vector<std::string> Unmatched;
  // What the replacements changed that the user did not ask for, in texture order.
  std::vector<std::string> Notes;
};

// Puts the images of dir into dictionary, which was read from source. Only the files
// extract writes count (.bmp, .jpg, .tga, .png and .dds); a bitmap's or a JPEG's alpha
// image goes with its texture. A changed image replaces its texture as edit --replace does
// (ReplacementFromImage). Throws EEditRefused when two changed images name one texture,
// and what ReplacementFromImage, TextureFromImage and AddTexture throw; the dictionary may then be half changed, so the
// caller writes nothing.
TImportReport ImportFolder(TTextureDictionary& dictionary, const TDictionarySource& source, const std::string& dir,
                           const TImportOptions& options);

}  // namespace quorbel
