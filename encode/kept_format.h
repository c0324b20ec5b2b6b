#pragma once
// The format a replaced texture is written in: its own, unless the user names another, the
// encoder writes no such format (palettes), or it cannot hold the new image's alpha.
#include <cstdint>
#include <string>

#include "encode/image_textures.h"
#include "encode/rgba_image.h"
#include "encode/texture_format.h"
#include "model/texture_dictionary.h"

namespace quorbel {

struct TWrittenFormat {
  TTextureFormat Format = TTextureFormat::Auto;  // what the encoder makes, never Auto
  // The compression byte's DXT number as stored (1 to 5; 0 uncompressed): DXT2 and DXT4
  // keep theirs, their blocks made as DXT3's and DXT5's, which is how they are read.
  std::uint8_t Compression = 0;
  std::string Note;  // why the format is not the texture's own; empty when it is or the user chose it
};

// The format for image (whose Name is its file) replacing the texture replaced of
// dictionary.
//
// A format the user names (choice.Format) is taken as it is; "auto" is AutoFormat. Else the
// texture's own family: DXT1 to DXT5 (DXT2 and DXT4 included), 8888, 888, 565, 1555, 4444,
// 555. A palette or another format the encoder does not write takes AutoFormat, with a
// note. Where the texture's own format cannot hold the image's alpha (an opaque format and
// any alpha below 255; DXT1 or 1555 and alpha between 0 and 255), the nearest one that
// can: DXT1 becomes DXT5 when the dictionary's textures use DXT5 more than DXT3, else
// DXT3; 565 and 555 become 1555 for alpha of 0 and 255 alone, else 4444, as 1555 does;
// 888 becomes 8888. That too gets a note, or with choice.Strict an EEncodeRefused.
TWrittenFormat FormatForReplacement(const TTextureDictionary& dictionary, const TTextureRecord& replaced,
                                    const TRgbaImage& image, const TImageChoice& choice);

}  // namespace quorbel
