#include "block_decoder.h"

#include <array>
#include <cstring>
#include <vector>

namespace quorbel {

namespace {

constexpr std::uint32_t IndexMasks[4] = {3, 12, 48, 192};
constexpr std::uint32_t IndexShifts[4] = {0, 2, 4, 6};
constexpr std::size_t ReadSize = 8;  // the stream is read 8 bytes at a time

// The two 8-byte buffers of one decode. Reads that deliver nothing leave their bytes as
// the previous block left them; before the first read they are zero.
struct TBlockBuffers {
  std::array<std::uint8_t, ReadSize> Alpha{};
  std::array<std::uint8_t, ReadSize> Colour{};
};

// The blocks of one block row are read in one go. When the stream delivers less than the
// row, the missing bytes are rebuilt as 8-byte reads into the two buffers would have left
// them: a partly delivered read keeps the old tail of its buffer, every later read
// delivers nothing and repeats its buffer.
void RebuildShortRow(std::uint8_t* row, std::size_t rowBytes, std::size_t delivered, bool hasAlpha,
                     TBlockBuffers& buffers) {
  for (std::size_t start = 0; start < rowBytes; start += ReadSize) {
    const bool isAlpha = hasAlpha && (start / ReadSize) % 2 == 0;
    auto& buffer = isAlpha ? buffers.Alpha : buffers.Colour;
    const std::size_t fresh = delivered > start ? std::min(ReadSize, delivered - start) : 0;
    std::memcpy(buffer.data(), row + start, fresh);
    std::memcpy(row + start, buffer.data(), ReadSize);
  }
}

void RememberLastBlock(const std::uint8_t* row, std::size_t rowBytes, bool hasAlpha, TBlockBuffers& buffers) {
  std::memcpy(buffers.Colour.data(), row + rowBytes - ReadSize, ReadSize);
  if (hasAlpha) std::memcpy(buffers.Alpha.data(), row + rowBytes - 2 * ReadSize, ReadSize);
}

// The widened components of a 5:6:5 colour in three 21-bit lanes (blue, green, red), so
// that the palette's sums and thirds are formed for all three at once.
inline std::uint64_t WidenToLanes(std::uint32_t c) {
  return std::uint64_t{(c & 31u) << 3} | std::uint64_t{((c >> 5) & 63u) << 2} << 21 |
         std::uint64_t{(c >> 11) << 3} << 42;
}

// Blue, green and red of three lanes that each hold a value below 256, as a pixel.
inline TPixel LanesToPixel(std::uint64_t lanes) {
  return static_cast<TPixel>((lanes & 0xFFu) | ((lanes >> 13) & 0xFF00u) | ((lanes >> 26) & 0xFF0000u));
}

// (2a + b) div 3 in every lane. Each sum is at most 744, and for sums up to 1023
// x * 683 >> 11 equals x div 3; the products stay below 2^19, so no lane spills into the
// next before the shift, and the mask drops what the next lane shifts in.
inline std::uint64_t ThirdsOf(std::uint64_t sums) {
  constexpr std::uint64_t LaneMask = 0xFFu | std::uint64_t{0xFFu} << 21 | std::uint64_t{0xFFu} << 42;
  return (sums * 683u >> 11) & LaneMask;
}

// The four palette colours as pixels with alpha 0, the same colours MakePalette gives.
inline void PackedPalette(const std::uint8_t* colour, TPixel palette[4]) {
  const std::uint64_t c0 = WidenToLanes(colour[0] | colour[1] << 8);
  const std::uint64_t c1 = WidenToLanes(colour[2] | colour[3] << 8);
  palette[0] = LanesToPixel(c0);
  palette[1] = LanesToPixel(c1);
  palette[2] = LanesToPixel(ThirdsOf(2 * c0 + c1));
  palette[3] = LanesToPixel(ThirdsOf(c0 + 2 * c1));
}

template <bool HasAlpha>
void DecodeBlockRow(const std::uint8_t* row, std::uint32_t cols, std::uint32_t by, TPixelGrid& grid) {
  constexpr std::size_t BlockSize = HasAlpha ? 16 : 8;
  TPixel* out[4];
  for (std::uint32_t r = 0; r < 4; ++r) out[r] = grid.Row(4 * by + r);
  for (std::uint32_t bx = 0; bx < cols; ++bx, row += BlockSize) {
    const std::uint8_t* colour = HasAlpha ? row + 8 : row;
    TPixel palette[4];
    PackedPalette(colour, palette);
    for (std::uint32_t r = 0; r < 4; ++r) {
      const std::uint32_t indices = colour[4 + r];
      const std::uint32_t alphas = HasAlpha ? (row[2 * r] | row[2 * r + 1] << 8) : 0;
      TPixel* pixel = out[r] + 4 * bx;
      for (std::uint32_t i = 0; i < 4; ++i) {
        const std::uint32_t code = (indices & IndexMasks[i]) >> IndexShifts[i];
        // A 4-bit alpha n becomes n in both halves of the byte: n * 17.
        const TPixel alpha = HasAlpha ? ((alphas >> (4 * i)) & 15u) * 0x11000000u : 0xFF000000u;
        pixel[i] = palette[code] | alpha;
      }
    }
  }
}

}  // namespace

TPalette MakePalette(std::uint16_t colour0, std::uint16_t colour1) {
  // Widened by shifts alone: the low bits stay zero (largest values 248, 252, 248).
  auto widen = [](std::uint16_t c) {
    return TPaletteColour{static_cast<std::uint8_t>((c & 31u) << 3),
                          static_cast<std::uint8_t>(((c >> 5) & 63u) << 2),
                          static_cast<std::uint8_t>((c >> 11) << 3)};
  };
  // Always four colours, whatever the order of colour0 and colour1: code 3 is a colour,
  // never transparency. Quotients drop their remainder; nothing exceeds 252.
  auto mix = [](std::uint8_t a, std::uint8_t b) { return static_cast<std::uint8_t>((2u * a + b) / 3u); };
  const TPaletteColour c0 = widen(colour0);
  const TPaletteColour c1 = widen(colour1);
  return TPalette{{c0, c1, {mix(c0.Blue, c1.Blue), mix(c0.Green, c1.Green), mix(c0.Red, c1.Red)},
                   {mix(c1.Blue, c0.Blue), mix(c1.Green, c0.Green), mix(c1.Red, c0.Red)}}};
}

void DecodeBlocks(TReadStream& stream, std::uint16_t width, std::uint16_t height, bool hasAlpha,
                  TPixelGrid& grid) {
  grid.Resize(width, height);
  const std::uint32_t rows = height / 4u;
  const std::uint32_t cols = width / 4u;
  if (rows == 0 || cols == 0) return;
  const std::size_t rowBytes = std::size_t{cols} * (hasAlpha ? 16 : 8);
  std::vector<std::uint8_t> row(rowBytes);
  TBlockBuffers buffers;
  for (std::uint32_t by = 0; by < rows; ++by) {
    const std::size_t delivered = stream.Read(row.data(), rowBytes);
    if (delivered < rowBytes)
      RebuildShortRow(row.data(), rowBytes, delivered, hasAlpha, buffers);
    else
      RememberLastBlock(row.data(), rowBytes, hasAlpha, buffers);
    if (hasAlpha)
      DecodeBlockRow<true>(row.data(), cols, by, grid);
    else
      DecodeBlockRow<false>(row.data(), cols, by, grid);
  }
}

}  // namespace quorbel
