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

inline TPixel PackBGR(const TPaletteColour& colour) {
  TPixel pixel = 0;
  StoreBGR(colour, pixel);
  return pixel;
}

template <bool HasAlpha>
void DecodeBlockRow(const std::uint8_t* row, std::uint32_t cols, std::uint32_t by, TPixelGrid& grid) {
  constexpr std::size_t BlockSize = HasAlpha ? 16 : 8;
  TPixel* out[4];
  for (std::uint32_t r = 0; r < 4; ++r) out[r] = grid.Row(4 * by + r);
  for (std::uint32_t bx = 0; bx < cols; ++bx, row += BlockSize) {
    const std::uint8_t* colour = HasAlpha ? row + 8 : row;
    const TPalette palette = MakePalette(static_cast<std::uint16_t>(colour[0] | colour[1] << 8),
                                         static_cast<std::uint16_t>(colour[2] | colour[3] << 8));
    const TPixel packed[4] = {PackBGR(palette.Colours[0]), PackBGR(palette.Colours[1]),
                              PackBGR(palette.Colours[2]), PackBGR(palette.Colours[3])};
    for (std::uint32_t r = 0; r < 4; ++r) {
      const std::uint32_t indices = colour[4 + r];
      const std::uint32_t alphas = HasAlpha ? (row[2 * r] | row[2 * r + 1] << 8) : 0;
      TPixel* pixel = out[r] + 4 * bx;
      for (std::uint32_t i = 0; i < 4; ++i) {
        const std::uint32_t code = (indices & IndexMasks[i]) >> IndexShifts[i];
        // A 4-bit alpha n becomes n in both halves of the byte: n * 17.
        const std::uint32_t alpha = HasAlpha ? ((alphas >> (4 * i)) & 15u) * 17u : 255u;
        pixel[i] = packed[code] | alpha << 24;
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
