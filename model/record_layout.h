#pragma once
// Where a texture record's parts lie, as raster/ reads them: the platform picks the
// layout, and the raster format (Direct3D 9: the Direct3D format) whether a palette
// stands between the header fields and the levels.
#include <cstddef>
#include <optional>
#include <string>

#include "model/texture_dictionary.h"
#include "raster/raster_record.h"

namespace quorbel {

// The layout of fields.Platform; empty for a platform whose records Quorbel cannot read
// (PS2 and any other).
std::optional<TRasterPlatform> RecordPlatform(const TTextureFields& fields);

// "PS2", or the number in decimal and hex: "7 (0x00000007)".
std::string PlatformNumberText(std::uint32_t platform);

// Bytes of palette the record holds: 1024 (256 entries), 128 (32, PAL4) or 0. Direct3D 8: the
// raster format's palette bits; Direct3D 9: those bits when the Direct3D format is P8,
// else none; Xbox: none.
std::size_t PaletteBytes(const TTextureFields& fields);

}  // namespace quorbel
