#pragma once
// The dictionaries the window benchmarks open, the same for the Qt window and the Win32
// window, so that their figures compare: the bundled sample, one 2048 x 2048 level, and a
// dictionary of 131,075 textures.
#include <cstdint>
#include <string>

namespace quorbel::bench {

inline constexpr std::uint16_t BigSide = 2048;
inline constexpr std::uint32_t ManyTextures = 131075;
// Where the big level's data begins: after the dictionary's and the record's headers
// and the level's size field.
inline constexpr std::uint32_t BigLevelDataOffset = 28 + 112 + 4;

// Each written once per process into a temporary folder; the path of the file.
const std::string& SampleFile();
// One texture of BigSide x BigSide with random blocks, DXT3 with alpha or DXT1 without.
const std::string& BigLevelFile(bool withAlpha);
// ManyTextures textures of 4 x 4, DXT1, one level each.
const std::string& ManyTexturesFile();

}  // namespace quorbel::bench
