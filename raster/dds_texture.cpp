/*
 * Copies a texture record's levels out of the stream as stored bytes, turning away palettes and
 * cube maps before the first read.
 */
#include "dds_texture.h"

#include "dictionary/errors.h"

namespace quorbel {

namespace {

std::vector<std::uint8_t> ReadLevel(TReadStream& stream, const TRasterRecord& record, std::size_t level) {
  const std::string damage = LevelError(record, level);
  // Checked before the seek, since a damaged level's DataOffset may be 0 or clamped and point at
  // other data.
  if (!damage.empty()) throw ERasterError(damage);
  const TMipmapInfo& info = record.Levels[level];
  // Sized from the pixels and not from DataSize, which may be larger: a 5 x 5 DXT1 level takes 2 x
  // 2 blocks of 8 bytes, 32 in all.
  std::vector<std::uint8_t> bytes(LevelBytes(record.Kind, info.Width, info.Height));
  stream.SetPosition(info.DataOffset);
  if (stream.Read(bytes.data(), bytes.size()) != bytes.size())
    throw ERasterError(RasterErrorPrefix(record.Name, record.HeaderOffset) + "level " + std::to_string(level) +
                       " ends before its " + std::to_string(bytes.size()) + " bytes.");
  return bytes;
}

}  // namespace

TDdsTexture ReadDdsTexture(TReadStream& stream, const TRasterRecord& record) {
  if (record.Format.Palette != TPaletteKind::None)
    throw EImageRefused("a DDS file holds no palette, and the texture is " + RasterFormatText(record.Format));
  if (record.CubeMap) throw EImageRefused("it is a cube map, and DDS files are written of single textures alone");
  TDdsTexture texture{record.Format, record.AlphaFlag, record.Width, record.Height, {}};
  for (std::size_t level = 0; level < record.Levels.size(); ++level)
    texture.Levels.push_back(ReadLevel(stream, record, level));
  return texture;
}

}  // namespace quorbel
