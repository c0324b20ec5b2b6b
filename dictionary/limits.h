#pragma once
// Memory limits that keep hostile files from exhausting memory. Each is far above
// what a real dictionary needs (see README, "Limits").
#include <cstdint>

namespace quorbel {

// Pixels of one decoded grid: 2^25, that is 128 MiB of 32-bit pixels
// (a 4096 x 4096 level needs a quarter of it).
inline constexpr std::uint64_t MaxGridPixels = std::uint64_t{1} << 25;

// Bytes the catalogue may occupy: entries, levels and texts together. Room for about
// 100,000 textures, where a real dictionary has a few hundred. It also bounds the time a
// load takes, since a record that the walk reads again in place fills one entry per pass:
// at 512 MiB a 176-byte file made the load build 3.6 million entries for several seconds.
inline constexpr std::uint64_t MaxCatalogueBytes = std::uint64_t{32} << 20;

}  // namespace quorbel
