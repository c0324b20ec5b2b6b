#pragma once
// Reads DDS files into the stored levels they hold (raster/dds_texture.h), nothing decoded.
// Hostile files are refused, never followed: the whole file must be the 128-byte header
// and the levels it names, in a format a texture record stores, of a size a texture can
// have. Every refusal is an EImageUnreadable: "Cannot read image "NAME": REASON."
#include <cstdint>
#include <string>
#include <vector>

#include "raster/dds_texture.h"

namespace quorbel {

// Whether the bytes begin with the DDS magic "DDS ".
bool IsDdsFile(const std::vector<std::uint8_t>& bytes);

// The texture the bytes of a DDS file hold; name stands for the file in messages. Refused:
// a file shorter than the header, a wrong magic or header size, a cube map or volume, a
// pixel format no texture record stores (DX10 extension headers included), a size outside
// 1 to MaxImageSide, more levels than the size has, and a file shorter or longer than its
// levels.
TDdsTexture DecodeDds(const std::vector<std::uint8_t>& bytes, const std::string& name);

// The same for a file. Throws what ReadImageFile throws, and what DecodeDds throws.
TDdsTexture ReadDds(const std::string& path);

}  // namespace quorbel
