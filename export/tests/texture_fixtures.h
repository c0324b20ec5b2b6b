#pragma once
// Small textures for the export tests: 8 x 4, a left block in a chosen colour and a green
// right block, so a flip or a channel swap shows in the written files; and the
// dictionaries of the window's and the core's export tests.
#include <string>
#include <vector>

#include "tests/support/dictionary_writer.h"
#include "tests/support/raster_writer.h"

namespace quorbel::fixtures {

inline constexpr std::uint16_t Red565 = 0xF800;    // decodes to red 248
inline constexpr std::uint16_t Green565 = 0x07E0;  // decodes to green 252
inline constexpr std::uint16_t Blue565 = 0x001F;   // decodes to blue 248

// One colour block whose 16 pixels all take colour0.
inline TBytes ColourBlock(std::uint16_t colour0) {
  return {static_cast<std::uint8_t>(colour0), static_cast<std::uint8_t>(colour0 >> 8), 0, 0, 0, 0, 0, 0};
}

// With alpha the left block has alpha 85 and the right one 170. A second level (4 x 4
// of black) follows.
inline TTextureSpec Texture(std::string name, std::string alphaName, bool alpha, std::uint16_t left = Red565) {
  TBytes level0;
  for (const auto& [colour, alphaByte] : {std::pair{left, std::uint8_t{0x55}}, std::pair{Green565, std::uint8_t{0xAA}}}) {
    if (alpha) level0.insert(level0.end(), 8, alphaByte);
    const TBytes block = ColourBlock(colour);
    level0.insert(level0.end(), block.begin(), block.end());
  }
  return {.Name = std::move(name), .AlphaName = std::move(alphaName), .Width = 8, .Height = 4,
          .Compression = static_cast<std::uint8_t>(alpha ? 3 : 1),
          .Levels = {level0, TBytes(alpha ? 16 : 8, 0)}};
}

// grass (DXT3, alpha name grassm), plain (not block-compressed) and road (DXT1).
inline TDictionaryWriter ThreeTextures() {
  TTextureSpec plain = Texture("plain", "", false);
  plain.Compression = 0;
  return std::move(TDictionaryWriter().Add(Texture("grass", "grassm", true)).Add(plain).Add(Texture("road", "", false)));
}

// grass (DXT3), a 3 x 1 PAL8 whose alpha is in its palette though its alpha flag is 0
// (alpha name palm), and an 8888 texture whose level is a byte short.
inline TDictionaryWriter EveryKindOfTexture() {
  const std::vector<TRgba> colours{{10, 20, 30, 40}, {50, 60, 70, 255}};
  TTextureSpec paletted = RasterTexture({.Name = "pal", .RasterFormat = Format8888 | FormatPal8, .Width = 3,
                                         .Height = 1, .Palette = PackPalette(colours, 256), .Levels = {{1, 0, 1}}});
  paletted.AlphaName = "palm";
  const TTextureSpec shortLevel =
      RasterTexture({.Name = "short", .RasterFormat = Format8888, .Width = 2, .Height = 1, .Levels = {TBytes(7, 9)}});
  return std::move(TDictionaryWriter().Add(Texture("grass", "grassm", true)).Add(paletted).Add(shortLevel));
}

}  // namespace quorbel::fixtures
