#pragma once
// Textures made from DDS files: the file's blocks or pixels and its levels go into the
// record as they are, nothing decoded or compressed again, so that a texture written out
// as DDS and put back is the texture it was. Edit, build, the window's Replace and
// whatever else makes textures from files reach this through TextureFromImage.
#include <string>

#include "encode/image_textures.h"
#include "model/texture_dictionary.h"
#include "raster/dds_texture.h"

namespace quorbel {

// The record of the DDS texture dds (read from the file imageName) for dictionary, named
// latin1Name.
//
// A texture it replaces keeps its layout (Direct3D 8, 9 or Xbox), its chunks, filtering,
// alpha name and, where the DDS holds the format it had, every raster format bit and
// depth it stored; its palette and whatever its struct held behind the levels go. A new
// texture is a Direct3D 8 record as EncodeTexture makes them.
//
// The levels are the file's own, custom mipmaps included; choice.Mipmaps none keeps level
// 0 alone. A replaced texture whose level 0 comes back unchanged keeps its alpha flag;
// otherwise the flag is set when level 0 holds a pixel below full alpha (DXT1's
// three-colour black included) or a DXT1 file says it uses alpha.
//
// Throws EEncodeRefused naming the image when the record's layout cannot hold the format
// (an Xbox record takes DXT alone, a Direct3D 8 one no A8 or A8L8) or when choice names a
// format other than the file's, which would need the blocks decoded.
TTextureRecord TextureFromDds(const TTextureDictionary& dictionary, const TDdsTexture& dds,
                              const std::string& imageName, const std::string& latin1Name, const TImageChoice& choice,
                              const TTextureRecord* replaced = nullptr);

}  // namespace quorbel
