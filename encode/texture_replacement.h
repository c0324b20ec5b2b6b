#pragma once
// A texture replaced by an image file: the one function that edit --replace, import and the
// window's Replace with Image call, so that each keeps the same and reports the same.
#include <cstddef>
#include <string>
#include <vector>

#include "encode/image_textures.h"
#include "model/texture_dictionary.h"

namespace quorbel {

struct TReplacement {
  TTextureRecord Record;       // to go in the texture's place (ReplaceTextureAt)
  std::string FormatBefore;    // as list names formats: "DXT1", "8888", "PAL8"
  std::string FormatAfter;
  std::vector<std::string> Notes;  // sentences for the user: what changed that was not asked for
};

// The texture at place of dictionary made anew from the image at imagePath. It keeps what
// the user did not ask to change:
//
//   - its name, alpha name, chunks, filtering and addressing;
//   - its platform and record kind: Direct3D 8, Direct3D 9 (its FourCC or format number
//     written anew from the format), Xbox (its DXT compression id, the levels back to back);
//   - its level count: one stays one, a full chain stays a full chain of the new size, a
//     partial chain keeps its count (at most the new size's chain), unless choice.Mipmaps
//     is given;
//   - its format, as FormatForReplacement (kept_format.h) picks it, with its notes.
//
// The alpha flag follows the stored pixels. A bitmap whose alpha file lies beside it
// (alpha_file.h) takes its alpha from it. A DDS file goes in as TextureFromDds puts it.
//
// Throws EEditRefused for a damaged record, EEncodeRefused when the texture's platform
// cannot hold the format (an Xbox record takes DXT alone) or --strict refuses, and the
// reader's and the encoder's refusals, which name the image; nothing is changed then.
TReplacement ReplacementFromImage(const TTextureDictionary& dictionary, std::size_t place,
                                  const std::string& imagePath, const TImageChoice& choice);

// The same for a record that need not be in dictionary (whose textures still choose
// between DXT3 and DXT5).
TReplacement ReplacementOf(const TTextureDictionary& dictionary, const TTextureRecord& replaced,
                           const std::string& imagePath, const TImageChoice& choice);

}  // namespace quorbel
