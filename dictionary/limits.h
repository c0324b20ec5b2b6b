#pragma once
// Memory limits that keep hostile files from exhausting memory. Each is far above
// what a real dictionary needs (see README, "Limits").
#include <cstdint>

namespace quorbel {

// Pixels of one decoded grid: 2^25, that is 128 MiB of 32-bit pixels
// (a 4096 x 4096 level needs a quarter of it).
inline constexpr std::uint64_t MaxGridPixels = std::uint64_t{1} << 25;

// Bytes the catalogue may occupy: entries, levels and texts together.
inline constexpr std::uint64_t MaxCatalogueBytes = std::uint64_t{512} << 20;

}  // namespace quorbel
