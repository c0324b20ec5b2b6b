#pragma once
// Small block-compressed textures whose decoded pixels a test can name, shared by the
// core's tests and the Qt window's.
#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/dictionary_writer.h"
#include "tests/support/raster_writer.h"

namespace quorbel::testing {

using fixtures::TBytes;
using fixtures::TTextureSpec;

// One 8-byte colour block whose 16 pixels all take colour0 (code 0).
inline TBytes SolidBlock(std::uint16_t colour565) {
  return {static_cast<std::uint8_t>(colour565), static_cast<std::uint8_t>(colour565 >> 8), 0, 0, 0, 0, 0, 0};
}

// A 16-byte block with explicit alpha: every pixel has the 4-bit alpha n and colour0.
inline TBytes SolidAlphaBlock(std::uint8_t n, std::uint16_t colour565) {
  const std::uint8_t pair = static_cast<std::uint8_t>(n | n << 4);
  TBytes block(8, pair);
  const TBytes colour = SolidBlock(colour565);
  block.insert(block.end(), colour.begin(), colour.end());
  return block;
}

inline TBytes Repeat(const TBytes& block, std::size_t times) {
  TBytes bytes;
  for (std::size_t k = 0; k < times; ++k) bytes.insert(bytes.end(), block.begin(), block.end());
  return bytes;
}

inline constexpr std::uint16_t Red565 = 0xF800;   // decodes to red 248
inline constexpr std::uint16_t Blue565 = 0x001F;  // decodes to blue 248

// 8 x 8 without alpha, two levels: 8 x 8 red, 4 x 4 blue.
inline TTextureSpec ColourTexture(const std::string& name) {
  return {.Name = name, .Width = 8, .Height = 8, .Compression = 1,
          .Levels = {Repeat(SolidBlock(Red565), 4), SolidBlock(Blue565)}};
}

// 4 x 4 with explicit alpha 5 (85) and a blue colour, one level.
inline TTextureSpec AlphaTexture(const std::string& name, const std::string& alphaName) {
  return {.Name = name, .AlphaName = alphaName, .Width = 4, .Height = 4, .Compression = 3,
          .Levels = {SolidAlphaBlock(5, Blue565)}};
}

// Textures that only the decoding of every raster format shows as they are.

// 3 x 2 PAL8 with two levels; index i is the colour (10 * i, 20 * i, 30 * i), alpha 255 - i.
inline TTextureSpec PalettedTexture() {
  std::vector<fixtures::TRgba> colours;
  for (int i = 0; i < 6; ++i)
    colours.push_back({static_cast<std::uint8_t>(10 * i), static_cast<std::uint8_t>(20 * i),
                       static_cast<std::uint8_t>(30 * i), static_cast<std::uint8_t>(255 - i)});
  return fixtures::RasterTexture({.Name = "pal", .RasterFormat = fixtures::Format8888 | fixtures::FormatPal8,
                                  .Width = 3, .Height = 2, .Palette = fixtures::PackPalette(colours, 256),
                                  .Levels = {{0, 1, 2, 3, 4, 5}, {5}}});
}

// 2 x 1 of 8888: (B, G, R, A) = (1, 2, 3, 40) and (5, 6, 7, 200).
inline TTextureSpec TrueColourTexture() {
  return fixtures::RasterTexture({.Name = "full", .RasterFormat = fixtures::Format8888, .AlphaFlag = 1, .Width = 2,
                                  .Height = 1, .Levels = {{1, 2, 3, 40, 5, 6, 7, 200}}});
}

// 4 x 4 DXT5: alpha 0 and 255 as the endpoints with every index 0, colour0 pure red.
inline TTextureSpec Dxt5Texture() {
  TBytes block{0, 255, 0, 0, 0, 0, 0, 0};
  const TBytes colour = SolidBlock(Red565);
  block.insert(block.end(), colour.begin(), colour.end());
  return fixtures::RasterTexture({.Name = "smooth", .Compression = fixtures::Dxt5, .AlphaFlag = 1, .Width = 4,
                                  .Height = 4, .Levels = {block}});
}

// 8888 whose level holds a byte too few: the reader refuses it.
inline TTextureSpec ShortTexture() {
  return fixtures::RasterTexture(
      {.Name = "short", .RasterFormat = fixtures::Format8888, .Width = 2, .Height = 1, .Levels = {TBytes(7, 9)}});
}

// The display's dictionary: brick (two levels, no alpha), glass (alpha), raw (32-bit, not
// decoded by default) and nolevels (block-compressed without a level).
inline fixtures::TDictionaryWriter DisplayDictionary() {
  return std::move(fixtures::TDictionaryWriter()
                       .Add(ColourTexture("brick"))
                       .Add(AlphaTexture("glass", "glassm"))
                       .Add({.Name = "raw", .Width = 4, .Height = 4, .Depth = 32, .Compression = 0,
                             .Levels = {TBytes(64, 7)}})
                       .Add({.Name = "nolevels", .Width = 4, .Height = 4, .Compression = 1}));
}

// One texture of each kind Decode All Formats shows, brick first and the refused one last.
inline fixtures::TDictionaryWriter FormatsDictionary() {
  return std::move(fixtures::TDictionaryWriter()
                       .Add(ColourTexture("brick"))
                       .Add(PalettedTexture())
                       .Add(TrueColourTexture())
                       .Add(Dxt5Texture())
                       .Add(ShortTexture()));
}

// Writes the dictionary into folder under name; its path.
inline std::string SaveDictionary(const fixtures::TTempFolder& folder, const std::string& name,
                                  const fixtures::TDictionaryWriter& writer) {
  const std::string path = folder.File(name);
  fixtures::SaveFile(path, writer.Bytes());
  return path;
}

}  // namespace quorbel::testing
