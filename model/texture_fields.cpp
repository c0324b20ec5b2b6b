/*
 * Turns the 88 header bytes into fields and back, using one table of offsets for both directions.
 * Numbers are put together byte by byte, low byte first, so the result does not depend on the
 * machine's byte order. Values pass through unjudged, and a field added to one direction must be
 * added to the other.
 */
#include "texture_fields.h"

#include <algorithm>

namespace quorbel {

namespace {

// Offsets within the fields; the record's file offsets are 24 more.
constexpr std::size_t PlatformAt = 0, FilterAt = 4, NameAt = 8, AlphaNameAt = 40, RasterFormatAt = 72,
                      AlphaOrFormatAt = 76, WidthAt = 80, HeightAt = 82, DepthAt = 84, LevelCountAt = 85,
                      RasterTypeAt = 86, CompressionAt = 87;

// The last byte is made unsigned before its shift, since as an int a value of 0x80 or more would
// reach the sign bit.
std::uint32_t Le32At(const TFieldBytes& bytes, std::size_t at) {
  return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | std::uint32_t{bytes[at + 3]} << 24;
}

std::uint16_t Le16At(const TFieldBytes& bytes, std::size_t at) {
  return static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

void PutLe32(TFieldBytes& bytes, std::size_t at, std::uint32_t value) {
  // The low byte goes first: 0x0C02FFFF is stored as FF FF 02 0C.
  for (std::size_t k = 0; k < 4; ++k) bytes[at + k] = static_cast<std::uint8_t>(value >> (8 * k));
}

void PutLe16(TFieldBytes& bytes, std::size_t at, std::uint16_t value) {
  bytes[at] = static_cast<std::uint8_t>(value);
  bytes[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

}  // namespace

TTextureFields ParseTextureFields(const TFieldBytes& bytes) {
  TTextureFields fields;
  fields.Platform = Le32At(bytes, PlatformAt);
  fields.FilterAndAddressing = Le32At(bytes, FilterAt);
  // The whole field is copied, not just the name, so bytes behind the zero survive being written
  // back.
  std::copy_n(bytes.begin() + NameAt, fields.Name.size(), fields.Name.begin());
  std::copy_n(bytes.begin() + AlphaNameAt, fields.AlphaName.size(), fields.AlphaName.begin());
  fields.RasterFormat = Le32At(bytes, RasterFormatAt);
  fields.AlphaOrFormat = Le32At(bytes, AlphaOrFormatAt);
  fields.Width = Le16At(bytes, WidthAt);
  fields.Height = Le16At(bytes, HeightAt);
  fields.Depth = bytes[DepthAt];
  fields.LevelCount = bytes[LevelCountAt];
  fields.RasterType = bytes[RasterTypeAt];
  fields.Compression = bytes[CompressionAt];
  return fields;
}

TFieldBytes TextureFieldBytes(const TTextureFields& fields) {
  // The fields adjoin, so the writes below cover the whole array: the alpha name's 32 bytes from
  // 40 end at 72, where RasterFormat starts.
  TFieldBytes bytes{};
  PutLe32(bytes, PlatformAt, fields.Platform);
  PutLe32(bytes, FilterAt, fields.FilterAndAddressing);
  std::copy(fields.Name.begin(), fields.Name.end(), bytes.begin() + NameAt);
  std::copy(fields.AlphaName.begin(), fields.AlphaName.end(), bytes.begin() + AlphaNameAt);
  PutLe32(bytes, RasterFormatAt, fields.RasterFormat);
  PutLe32(bytes, AlphaOrFormatAt, fields.AlphaOrFormat);
  PutLe16(bytes, WidthAt, fields.Width);
  PutLe16(bytes, HeightAt, fields.Height);
  bytes[DepthAt] = fields.Depth;
  bytes[LevelCountAt] = fields.LevelCount;
  bytes[RasterTypeAt] = fields.RasterType;
  bytes[CompressionAt] = fields.Compression;
  return bytes;
}

}  // namespace quorbel
