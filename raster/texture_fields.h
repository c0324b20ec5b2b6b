#pragma once
// The header fields of a texture record: the 88 bytes of its struct that come first (file
// offsets 24 to 111 of the record, see TTextureHeader), in their stored order. One list of
// fields at their offsets (ForEachField) is what reading and writing both walk, so that a
// field can never be read one way and written another.
#include <array>
#include <cstddef>
#include <cstdint>

namespace quorbel {

struct TTextureFields {
  static constexpr std::size_t Bytes = 88;
  static constexpr std::size_t NameBytes = 32;
  // Platform numbers: 8 Direct3D 8 (0 in older files), 9 Direct3D 9, 5 Xbox.
  static constexpr std::uint32_t Direct3D8 = 8, Direct3D8Older = 0, Direct3D9 = 9, Xbox = 5;

  std::uint32_t Platform = Direct3D8;
  std::uint32_t FilterAndAddressing = 0;  // filter mode byte, addressing nibbles, 2 more bytes
  std::array<std::uint8_t, NameBytes> Name{};       // Latin-1, ended by a zero byte
  std::array<std::uint8_t, NameBytes> AlphaName{};  // likewise
  std::uint32_t RasterFormat = 0;
  std::uint32_t AlphaOrFormat = 0;  // Direct3D 8 and Xbox: the alpha flag; Direct3D 9: the Direct3D format
  std::uint16_t Width = 0;
  std::uint16_t Height = 0;
  std::uint8_t Depth = 0;
  std::uint8_t LevelCount = 0;
  std::uint8_t RasterType = 0;
  std::uint8_t Compression = 0;  // Direct3D 9: flags (alpha, cube map, compressed); Xbox: 12 to 16
  bool operator==(const TTextureFields&) const = default;
};

using TFieldBytes = std::array<std::uint8_t, TTextureFields::Bytes>;

// Calls visit(offset, field) for each field, in stored order; fields is a TTextureFields,
// const or not.
template <class TFields, class TVisit>
void ForEachField(TFields& fields, TVisit&& visit) {
  visit(0, fields.Platform);
  visit(4, fields.FilterAndAddressing);
  visit(8, fields.Name);
  visit(40, fields.AlphaName);
  visit(72, fields.RasterFormat);
  visit(76, fields.AlphaOrFormat);
  visit(80, fields.Width);
  visit(82, fields.Height);
  visit(84, fields.Depth);
  visit(85, fields.LevelCount);
  visit(86, fields.RasterType);
  visit(87, fields.Compression);
}

TTextureFields ParseTextureFields(const std::uint8_t* bytes);  // TTextureFields::Bytes of them
TFieldBytes TextureFieldBytes(const TTextureFields& fields);

}  // namespace quorbel
