#pragma once
// Decoding of DXT1-layout colour blocks, with or without the DXT3 explicit-alpha half.
// The palette is not the usual DXT1 one: there is no three-colour mode and the 5- and
// 6-bit components are widened by shifts alone, so no standard decoder may stand in.
#include <cstdint>

#include "pixel_grid.h"
#include "read_stream.h"

namespace quorbel {

// Windows colour value: red in the lowest byte, then green, then blue, top byte 0.
using TColor = std::uint32_t;

// Blue, green, red of a palette colour.
struct TPaletteColour {
  std::uint8_t Blue = 0;
  std::uint8_t Green = 0;
  std::uint8_t Red = 0;
  bool operator==(const TPaletteColour&) const = default;
};

// The four-colour palette of one colour block.
struct TPalette {
  TPaletteColour Colours[4];
};

TPalette MakePalette(std::uint16_t colour0, std::uint16_t colour1);

// Writes blue, green and red into bytes 0, 1 and 2 of the pixel; the alpha byte stays.
inline void StoreBGR(const TPaletteColour& colour, TPixel& pixel) {
  pixel = (pixel & 0xFF000000u) | (TPixel{colour.Red} << 16) | (TPixel{colour.Green} << 8) |
          colour.Blue;
}

inline TColor PixelToColor(TPixel pixel) {
  return ((pixel >> 16) & 0xFFu) | (pixel & 0xFF00u) | ((pixel & 0xFFu) << 16);
}

inline TColor AlphaToGrey(std::uint8_t alpha) { return alpha * 0x010101u; }

inline std::uint8_t AlphaOf(TPixel pixel) { return static_cast<std::uint8_t>(pixel >> 24); }

// Resizes grid to width x height and decodes (height div 4) x (width div 4) blocks from
// stream, 16 bytes each with alpha, 8 without. Cells outside whole blocks keep what the
// resize left. A short read leaves the undelivered bytes of its buffer as the previous
// block left them. Throws EOutOfMemory when the grid would be too large.
void DecodeBlocks(TReadStream& stream, std::uint16_t width, std::uint16_t height, bool hasAlpha,
                  TPixelGrid& grid);

}  // namespace quorbel
