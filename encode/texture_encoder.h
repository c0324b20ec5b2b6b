#pragma once
// An image made into a Direct3D 8 texture record for a dictionary of the model, in the
// layout raster/ reads and Vice City draws:
//
//   TRgbaImage image = ReadImage("wall.png");                       // image_reader.h
//   TTextureRecord record = EncodeTexture(dictionary, image, {});   // auto, full mipmaps
//   AddTexture(dictionary, std::move(record));                      // model/texture_edits.h
#include <cstdint>

#include "encode/encode_options.h"
#include "encode/rgba_image.h"
#include "model/texture_dictionary.h"
#include "raster/raster_format.h"

namespace quorbel {

// Filtering and addressing as the game's own textures have them: filter mode 2 (linear),
// or 6 (linear between linear mipmaps) for a texture with mipmaps, and wrapping (1) in
// both directions.
inline constexpr std::uint32_t FilterLinearWrap = 0x1102;
inline constexpr std::uint32_t FilterMipmapsWrap = 0x1106;

// Raster type of a texture (header offset 110).
inline constexpr std::uint8_t RasterTypeTexture = 4;

// The sides the game takes, and DXT's blocks of 4 x 4. Throws EEncodeRefused naming the
// image when a side is 0 or beyond MaxImageSide, or, for a DXT format, not a multiple of 4.
void CheckTextureSize(const TRgbaImage& image, TTextureFormat format);

// A new record of dictionary (its chunks take the dictionary's version stamp; it is not
// added): platform 8, the name of TextureNameFor, no alpha name, the format (auto resolved
// by AutoFormat), its levels, and the alpha flag where the stored pixels keep some
// transparency (StoresTransparency). The raster format word carries the mipmap bit when
// there is more than one level. Throws EEncodeRefused naming the image for a size the game
// cannot use, a name a texture cannot have, or a format a Direct3D 8 record cannot hold (A8,
// A8L8); the dictionary is not changed.
TTextureRecord EncodeTexture(const TTextureDictionary& dictionary, const TRgbaImage& image,
                             const TEncodeOptions& options);

// The levels of image in format (not Auto) as a record stores them, each encoded as soon as
// it is made, and whether they keep transparency (the alpha flag, StoresTransparency).
// Throws EEncodeRefused as CheckTextureSize does, and for a pixel buffer that does not fit.
struct TEncodedLevels {
  std::vector<TBytes> Levels;
  bool Transparent = false;
};
TEncodedLevels EncodeImageLevels(const TRgbaImage& image, TTextureFormat format, const TEncodeOptions& options);

// The raster format a record stores format in (StoredFormat's bits, A8 and A8L8 by their
// pixel format alone), for StoreRecordFormat.
TRasterFormat StoredRasterFormat(TTextureFormat format, bool transparent);

// The format a texture record is stored in, as EncodeTexture names it, so that an image
// replacing it can take the same; Auto for what the encoder cannot write (palettes, grey,
// other layouts), which then takes what the new image needs.
TTextureFormat StoredTextureFormat(const TTextureRecord& record);

}  // namespace quorbel
