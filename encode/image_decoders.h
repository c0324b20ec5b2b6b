#pragma once
// One decoder per file format. Each takes the whole file, checks the size its header
// gives with CheckImageSize before it allocates pixels, and refuses damage with
// RefuseImage.
#include <cstdint>
#include <string>
#include <vector>

#include "encode/rgba_image.h"

namespace quorbel {

using TFileBytes = std::vector<std::uint8_t>;

TRgbaImage DecodePngImage(const TFileBytes& bytes, const std::string& name);
TRgbaImage DecodeJpegImage(const TFileBytes& bytes, const std::string& name);
TRgbaImage DecodeBitmapImage(const TFileBytes& bytes, const std::string& name);
TRgbaImage DecodeTargaImage(const TFileBytes& bytes, const std::string& name);

}  // namespace quorbel
