#include "block_decoders.h"

#include <algorithm>
#include <cstring>

#include "component_scale.h"

namespace quorbel {

namespace {

constexpr TPixel Opaque = 0xFF000000u;
constexpr TPixel TransparentBlack = 0;
constexpr TPixel OpaqueBlack = Opaque;

inline std::uint32_t Word16(const std::uint8_t* bytes) { return bytes[0] | bytes[1] << 8; }

inline TPixel Rgb(std::uint32_t red, std::uint32_t green, std::uint32_t blue) {
  return red << 16 | green << 8 | blue;
}

// The four colours of a colour block, each with `alpha` in its top byte. With
// ThreeColourMode, colour0 <= colour1 selects three colours, and code 3 becomes codeThree.
// Both palettes are formed and one is picked without a branch: the order of the two
// colours follows no pattern a branch predictor could learn.
template <bool ThreeColourMode>
inline void MakeColours(const std::uint8_t* block, TPixel alpha, TPixel codeThree, TPixel colours[4]) {
  const std::uint32_t c0 = Word16(block);
  const std::uint32_t c1 = Word16(block + 2);
  const std::uint32_t r0 = c0 >> 11, g0 = (c0 >> 5) & 63, b0 = c0 & 31;
  const std::uint32_t r1 = c1 >> 11, g1 = (c1 >> 5) & 63, b1 = c1 & 31;
  const TDxtTables& t = DxtTables;
  colours[0] = alpha | Rgb(t.Scale5[r0], t.Scale6[g0], t.Scale5[b0]);
  colours[1] = alpha | Rgb(t.Scale5[r1], t.Scale6[g1], t.Scale5[b1]);
  const TPixel third = alpha | Rgb(t.Third5[2 * r0 + r1], t.Third6[2 * g0 + g1], t.Third5[2 * b0 + b1]);
  const TPixel twoThirds = alpha | Rgb(t.Third5[r0 + 2 * r1], t.Third6[g0 + 2 * g1], t.Third5[b0 + 2 * b1]);
  if constexpr (ThreeColourMode) {
    const TPixel half = alpha | Rgb(t.Half5[r0 + r1], t.Half6[g0 + g1], t.Half5[b0 + b1]);
    const TPixel four = c0 > c1 ? 0xFFFFFFFFu : 0u;
    colours[2] = (third & four) | (half & ~four);
    colours[3] = (twoThirds & four) | (codeThree & ~four);
  } else {
    colours[2] = third;
    colours[3] = twoThirds;
  }
}

// Writes the 16 pixels of a block: row r's index byte holds the 2-bit colour code of
// column i in bits 2i and 2i + 1, and alphaOf(r, i) gives the alpha bits to add.
template <typename TAlphaOf>
inline void WriteBlock(const std::uint8_t* indices, const TPixel colours[4], TAlphaOf alphaOf, TPixel* target,
                       std::size_t pitch) {
  for (std::uint32_t r = 0; r < 4; ++r, target += pitch) {
    const std::uint32_t codes = indices[r];
    for (std::uint32_t i = 0; i < 4; ++i) target[i] = colours[(codes >> (2 * i)) & 3] | alphaOf(r, i);
  }
}

template <TPixel CodeThree>
inline void DecodeDxt1(const std::uint8_t* block, TPixel* target, std::size_t pitch) {
  TPixel colours[4];
  MakeColours<true>(block, Opaque, CodeThree, colours);
  WriteBlock(block + 4, colours, [](std::uint32_t, std::uint32_t) { return TPixel{0}; }, target, pitch);
}

// The eight alphas of a DXT5 block, in the top byte. The weighted means have the odd
// denominators 7 and 5, so they never end in a half: adding 3 (or 2) before the division
// rounds to the nearest integer. For sums up to 7 * 255 + 3, x * 9363 >> 16 is x div 7,
// and for sums up to 5 * 255 + 2, x * 13108 >> 16 is x div 5. Both sets are formed and
// one is picked without a branch.
constexpr bool DivisionsByMultiplicationHold() {
  for (std::uint32_t x = 0; x <= 7 * 255 + 3; ++x)
    if ((x * 9363) >> 16 != x / 7) return false;
  for (std::uint32_t x = 0; x <= 5 * 255 + 2; ++x)
    if ((x * 13108) >> 16 != x / 5) return false;
  return true;
}
static_assert(DivisionsByMultiplicationHold());

inline void MakeAlphas(const std::uint8_t* block, TPixel alphas[8]) {
  const std::uint32_t a0 = block[0];
  const std::uint32_t a1 = block[1];
  const std::uint32_t eight = a0 > a1 ? 0xFFFFFFFFu : 0u;
  // (7 - k) * a0 + k * a1 and (5 - k) * a0 + k * a1 step by a1 - a0 from k to k + 1.
  const std::uint32_t step = a1 - a0;  // modulo 2^32: every sum of the mode in use is >= 0
  std::uint32_t sumOfEight = 7 * a0 + 3;
  std::uint32_t sumOfSix = 5 * a0 + 2;
  alphas[0] = a0 << 24;
  alphas[1] = a1 << 24;
  for (std::uint32_t k = 1; k <= 4; ++k) {
    sumOfEight += step;
    sumOfSix += step;
    const std::uint32_t ofEight = (sumOfEight * 9363) >> 16;
    const std::uint32_t ofSix = (sumOfSix * 13108) >> 16;
    alphas[k + 1] = ((ofEight & eight) | (ofSix & ~eight)) << 24;
  }
  sumOfEight += step;
  alphas[6] = ((sumOfEight * 9363) >> 16 & eight) << 24;                    // six values: 0
  sumOfEight += step;
  alphas[7] = (((sumOfEight * 9363) >> 16 & eight) | (255 & ~eight)) << 24;  // six values: 255
}

// Writes one row of blocks of the given decoder; partial blocks go through a 4 x 4 cell.
template <void (*Decode)(const std::uint8_t*, TPixel*, std::size_t), std::size_t BlockSize>
void DecodeBlockRowWith(const std::uint8_t* blocks, std::uint32_t width, std::uint32_t rows, TPixel* target,
                        std::size_t pitch) {
  const std::uint32_t whole = rows == 4 ? width / 4 : 0;
  for (std::uint32_t bx = 0; bx < whole; ++bx) Decode(blocks + bx * BlockSize, target + 4 * bx, pitch);
  const std::uint32_t count = (width + 3) / 4;
  for (std::uint32_t bx = whole; bx < count; ++bx) {
    TPixel cell[16];
    Decode(blocks + bx * BlockSize, cell, 4);
    const std::uint32_t columns = std::min(4u, width - 4 * bx);
    for (std::uint32_t r = 0; r < rows; ++r)
      std::memcpy(target + r * pitch + 4 * bx, cell + 4 * r, columns * sizeof(TPixel));
  }
}

}  // namespace

void DecodeDxt1Block(const std::uint8_t* block, TPixel* target, std::size_t pitch) {
  DecodeDxt1<TransparentBlack>(block, target, pitch);
}

void DecodeDxt1OpaqueBlock(const std::uint8_t* block, TPixel* target, std::size_t pitch) {
  DecodeDxt1<OpaqueBlack>(block, target, pitch);
}

void DecodeDxt3Block(const std::uint8_t* block, TPixel* target, std::size_t pitch) {
  TPixel colours[4];
  MakeColours<false>(block + 8, 0, 0, colours);
  // Word r holds the 4-bit alphas of row r, column i in bits 4i to 4i + 3; n widens to n * 17.
  WriteBlock(
      block + 12, colours,
      [block](std::uint32_t r, std::uint32_t i) { return ((Word16(block + 2 * r) >> (4 * i)) & 15u) * 0x11000000u; },
      target, pitch);
}

void DecodeDxt5Block(const std::uint8_t* block, TPixel* target, std::size_t pitch) {
  TPixel colours[4];
  MakeColours<false>(block + 8, 0, 0, colours);
  TPixel alphas[8];
  MakeAlphas(block, alphas);
  // 48 bits of 3-bit codes, pixel 4r + i in bits 3(4r + i) to 3(4r + i) + 2.
  std::uint64_t codes = 0;
  for (int k = 5; k >= 0; --k) codes = codes << 8 | block[2 + k];
  WriteBlock(
      block + 12, colours, [&](std::uint32_t r, std::uint32_t i) { return alphas[(codes >> (3 * (4 * r + i))) & 7]; },
      target, pitch);
}

TBlockRowDecoder BlockRowDecoderFor(TRasterKind kind, bool alphaFlag) {
  switch (kind) {
    case TRasterKind::Dxt1:
      return alphaFlag ? DecodeBlockRowWith<DecodeDxt1Block, Dxt1BlockBytes>
                       : DecodeBlockRowWith<DecodeDxt1OpaqueBlock, Dxt1BlockBytes>;
    case TRasterKind::Dxt3: return DecodeBlockRowWith<DecodeDxt3Block, Dxt3BlockBytes>;
    case TRasterKind::Dxt5: return DecodeBlockRowWith<DecodeDxt5Block, Dxt3BlockBytes>;
    default: return nullptr;
  }
}

std::size_t BlockBytes(TRasterKind kind) { return kind == TRasterKind::Dxt1 ? Dxt1BlockBytes : Dxt3BlockBytes; }

}  // namespace quorbel
