#pragma once
// The game a new dictionary is made for: the version stamp its chunks carry and the record
// layout its textures take. GTA III's files carry 0x0401FFFF, Vice City's 0x0C02FFFF and
// San Andreas' 0x1803FFFF. San Andreas reads Direct3D 8 records too, but its own files all
// hold Direct3D 9 ones, so a dictionary made for it holds those, as the game's tools write.
#include <cstdint>
#include <string>
#include <string_view>

#include "model/texture_dictionary.h"
#include "raster/record_layout.h"

namespace quorbel {

inline constexpr std::uint32_t GtaThreeVersion = 0x0401FFFF;
inline constexpr std::uint32_t SanAndreasVersion = 0x1803FFFF;

struct TTargetGame {
  std::string_view Name;  // "gta3", "vc", "sa"
  std::uint32_t Version = ViceCityVersion;
  TRasterPlatform Platform = TRasterPlatform::Direct3D8;
};

// The game of that name, in any case. Throws EEncodeRefused naming the text and the games.
const TTargetGame& TargetGame(std::string_view name);

// A new empty dictionary for game: every chunk it holds stamped with the game's version.
TTextureDictionary NewDictionaryFor(const TTargetGame& game);

// Moves a record the encoder made (Direct3D 8) into the layout of platform, its format,
// alpha flag and levels kept. Throws EEncodeRefused, naming the texture, when the platform
// cannot hold the format or lays its levels out otherwise (Xbox and the others).
void StoreInPlatform(TTextureRecord& record, TRasterPlatform platform);

}  // namespace quorbel
