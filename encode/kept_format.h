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
// texture's own: DXT1 to DXT5 (DXT2 and DXT4 included), 8888, 888, 565, 1555, 4444, 555,
// LUM8, A8, A8L8. A palette, or a format no platform reads here, takes AutoFormat, with a
// note. Where the own format cannot hold what the image uses, the nearest one that can, with
// a note, or with choice.Strict an EEncodeRefused:
//   - alpha between 0 and 255 in DXT1: DXT5 when the dictionary's textures use DXT5 more
//     than DXT3, else DXT3; in 1555: 4444;
//   - any alpha below 255 in 565 and 555: 1555 for alpha of 0 and 255 alone, else 4444; in
//     888: 8888; in LUM8: A8L8 (Direct3D 9), else 8888;
//   - colours in LUM8 or A8L8, or grey and colours in A8 (which shows black): A8L8 for grey in
//     A8, else 888 for an opaque image in LUM8, else 8888.
// A DXT format kept for an image whose sides are no multiples of 4 (its blocks cannot tile
// them) becomes 8888, with a note or, strict, a refusal; on Xbox, which holds DXT alone, the
// encoder refuses it.
TWrittenFormat FormatForReplacement(const TTextureDictionary& dictionary, const TTextureRecord& replaced,
                                    const TRgbaImage& image, const TImageChoice& choice);

}  // namespace quorbel
