#pragma once
// Limits that keep a damaged or hostile file from exhausting memory or time. Each is far
// above what a real dictionary needs, and each is reported as an error that ends the
// load or the decode.
#include <cstdint>

namespace quorbel {

// Pixels of one decoded grid: 2^25, that is 128 MiB of 32-bit pixels
// (a 4096 x 4096 level needs a quarter of it).
inline constexpr std::uint64_t MaxGridPixels = std::uint64_t{1} << 25;

// Bytes the catalogue may occupy: entries, levels and texts together. A count of 2^20
// textures still gets its room (145 MiB of entries) and the room for its names and
// levels, where a real dictionary has a few hundred textures. The limit also bounds the
// time of a load: a record that the walk reads again in place fills one entry per pass,
// and filling memory is what such a load spends its time on.
inline constexpr std::uint64_t MaxCatalogueBytes = std::uint64_t{320} << 20;

// Reads of the file a stream may make beyond those of a walk that only moves forward
// (one per 64 KiB of the file). Records that send the walk back and forth between
// distant places would otherwise cost a system call each, millions of times.
inline constexpr std::uint64_t MaxScatteredReads = std::uint64_t{1} << 15;

}  // namespace quorbel
