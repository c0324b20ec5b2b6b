#pragma once
// The 88 bytes of a texture record's header fields, read and written in one place so that
// the writer mirrors the reader.
#include <array>
#include <cstdint>

#include "model/texture_dictionary.h"

namespace quorbel {

using TFieldBytes = std::array<std::uint8_t, TTextureFields::Bytes>;

TTextureFields ParseTextureFields(const TFieldBytes& bytes);
TFieldBytes TextureFieldBytes(const TTextureFields& fields);

}  // namespace quorbel
