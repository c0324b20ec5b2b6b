/*
 * Converts the 88 header bytes of a texture record to a TTextureFields and back. ForEachField
 * passes each field with its offset to a lambda, and the field's type selects the ReadField or
 * PutField overload, so a field of a new type needs one of each.
 */
#include "texture_fields.h"

#include <algorithm>

#include "dictionary/little_endian.h"

namespace quorbel {

namespace {

void ReadField(const std::uint8_t* bytes, std::uint32_t& field) { field = ReadLe32(bytes); }
void ReadField(const std::uint8_t* bytes, std::uint16_t& field) { field = ReadLe16(bytes); }
void ReadField(const std::uint8_t* bytes, std::uint8_t& field) { field = *bytes; }
// Copies all 32 bytes, so whatever follows the ending zero survives a round trip.
void ReadField(const std::uint8_t* bytes, std::array<std::uint8_t, TTextureFields::NameBytes>& field) {
  std::copy_n(bytes, field.size(), field.begin());
}

void PutField(std::uint8_t* bytes, std::uint32_t field) { PutLe32(bytes, field); }
void PutField(std::uint8_t* bytes, std::uint16_t field) { PutLe16(bytes, field); }
void PutField(std::uint8_t* bytes, std::uint8_t field) { *bytes = field; }
void PutField(std::uint8_t* bytes, const std::array<std::uint8_t, TTextureFields::NameBytes>& field) {
  std::copy(field.begin(), field.end(), bytes);
}

}  // namespace

// The length is not checked: bytes must point to at least 88 readable bytes.
TTextureFields ParseTextureFields(const std::uint8_t* bytes) {
  TTextureFields fields;
  ForEachField(fields, [bytes](std::size_t at, auto& field) { ReadField(bytes + at, field); });
  return fields;
}

TFieldBytes TextureFieldBytes(const TTextureFields& fields) {
  TFieldBytes bytes{};
  ForEachField(fields, [&bytes](std::size_t at, const auto& field) { PutField(bytes.data() + at, field); });
  return bytes;
}

}  // namespace quorbel
