#include "block_decoders.h"

#include <algorithm>
#include <cstring>

#include "block_tables.h"

namespace quorbel {

namespace {

constexpr TPixel TransparentBlack = 0;
constexpr TPixel OpaqueBlack = 0xFF000000u;

inline std::uint32_t Word32(const std::uint8_t* bytes) {
  std::uint32_t word;
  std::memcpy(&word, bytes, sizeof word);  // little-endian, as pixel_grid.cpp asserts
  return word;
}

inline std::uint64_t Word64(const std::uint8_t* bytes) {
  std::uint64_t word;
  std::memcpy(&word, bytes, sizeof word);
  return word;
}

// Writes the 16 pixels of block j of a batch, row by row, pixel 0 first: each takes its
// 2-bit colour code from the low end of colourCodes (the block's four index bytes,
// little-endian) and adds the alpha bits that alphas.Next() gives. The codes are shifted
// along rather than picked by their position, which costs a pixel one shift less.
template <typename TAlphas>
inline void WriteBlock(std::uint32_t colourCodes, const TBlockTables& tables, std::uint32_t j, TAlphas alphas,
                       TPixel* target, std::size_t pitch) {
  const TPixel* colours = &tables.Colours[0][j];
  for (std::uint32_t r = 0; r < 4; ++r, target += pitch)
    for (std::uint32_t i = 0; i < 4; ++i, colourCodes >>= 2)
      target[i] = colours[(colourCodes & 3) * BlockBatch] | alphas.Next();
}

// DXT1: the alpha is in the colours.
struct TNoAlpha {
  TPixel Next() { return 0; }
};

// DXT3: 64 bits of 4-bit alphas, pixel 0 in the lowest; n widens to n * 17.
struct TExplicitAlpha {
  std::uint64_t Bits;
  TPixel Next() {
    const auto alpha = static_cast<TPixel>(Bits & 15) * 0x11000000u;
    Bits >>= 4;
    return alpha;
  }
};

// DXT5: 48 bits of 3-bit codes behind the two alpha endpoints, pixel 0 in the lowest, each
// picking from the block's eight alphas.
struct TInterpolatedAlpha {
  std::uint64_t Codes;
  const TPixel* Alphas;  // alpha 0 of the block; alpha c lies BlockBatch entries on per code
  TPixel Next() {
    const TPixel alpha = Alphas[(Codes & 7) * BlockBatch];
    Codes >>= 3;
    return alpha;
  }
};

template <TPixel CodeThree>
struct TDxt1 {
  static constexpr std::size_t BlockBytes = Dxt1BlockBytes;
  static void MakeTables(const std::uint8_t* blocks, std::uint32_t count, TBlockTables& tables) {
    MakeDxt1Colours(blocks, count, CodeThree, tables);
  }
  static void Write(const std::uint8_t* block, const TBlockTables& tables, std::uint32_t j, TPixel* target,
                    std::size_t pitch) {
    WriteBlock(Word32(block + 4), tables, j, TNoAlpha{}, target, pitch);
  }
};

// An explicit alpha block, then a colour block always in four-colour mode.
struct TDxt3 {
  static constexpr std::size_t BlockBytes = Dxt3BlockBytes;
  static void MakeTables(const std::uint8_t* blocks, std::uint32_t count, TBlockTables& tables) {
    MakeDxt3Colours(blocks, count, tables);
  }
  static void Write(const std::uint8_t* block, const TBlockTables& tables, std::uint32_t j, TPixel* target,
                    std::size_t pitch) {
    WriteBlock(Word32(block + 12), tables, j, TExplicitAlpha{Word64(block)}, target, pitch);
  }
};

// An interpolated alpha block, then a colour block always in four-colour mode.
struct TDxt5 {
  static constexpr std::size_t BlockBytes = Dxt3BlockBytes;
  static void MakeTables(const std::uint8_t* blocks, std::uint32_t count, TBlockTables& tables) {
    MakeDxt5Tables(blocks, count, tables);
  }
  static void Write(const std::uint8_t* block, const TBlockTables& tables, std::uint32_t j, TPixel* target,
                    std::size_t pitch) {
    WriteBlock(Word32(block + 12), tables, j, TInterpolatedAlpha{Word64(block) >> 16, &tables.Alphas[0][j]}, target,
               pitch);
  }
};

// One block alone, through a batch of one.
template <typename TKind>
void DecodeOneBlock(const std::uint8_t* block, TPixel* target, std::size_t pitch) {
  TBlockTables tables;
  TKind::MakeTables(block, 1, tables);
  TKind::Write(block, tables, 0, target, pitch);
}

// Writes one row of blocks batch by batch. Partial blocks (at the right edge of a width
// that is not a multiple of 4, or in a last row of blocks covering fewer than 4 rows) go
// through a 4 x 4 cell, and only the pixels they cover are copied out.
template <typename TKind>
void DecodeBlockRow(const std::uint8_t* blocks, std::uint32_t width, std::uint32_t rows, TPixel* target,
                    std::size_t pitch) {
  const std::uint32_t count = (width + 3) / 4;
  const std::uint32_t whole = rows == 4 ? width / 4 : 0;
  TBlockTables tables;
  for (std::uint32_t first = 0; first < count; first += BlockBatch) {
    const std::uint32_t inBatch = std::min(BlockBatch, count - first);
    TKind::MakeTables(blocks + first * TKind::BlockBytes, inBatch, tables);
    for (std::uint32_t j = 0; j < inBatch; ++j) {
      const std::uint32_t bx = first + j;
      const std::uint8_t* block = blocks + bx * TKind::BlockBytes;
      if (bx < whole) {
        TKind::Write(block, tables, j, target + 4 * bx, pitch);
        continue;
      }
      TPixel cell[16];
      TKind::Write(block, tables, j, cell, 4);
      const std::uint32_t columns = std::min(4u, width - 4 * bx);
      for (std::uint32_t r = 0; r < rows; ++r)
        std::memcpy(target + r * pitch + 4 * bx, cell + 4 * r, columns * sizeof(TPixel));
    }
  }
}

}  // namespace

void DecodeDxt1Block(const std::uint8_t* block, TPixel* target, std::size_t pitch) {
  DecodeOneBlock<TDxt1<TransparentBlack>>(block, target, pitch);
}

void DecodeDxt1OpaqueBlock(const std::uint8_t* block, TPixel* target, std::size_t pitch) {
  DecodeOneBlock<TDxt1<OpaqueBlack>>(block, target, pitch);
}

void DecodeDxt3Block(const std::uint8_t* block, TPixel* target, std::size_t pitch) {
  DecodeOneBlock<TDxt3>(block, target, pitch);
}

void DecodeDxt5Block(const std::uint8_t* block, TPixel* target, std::size_t pitch) {
  DecodeOneBlock<TDxt5>(block, target, pitch);
}

TBlockRowDecoder BlockRowDecoderFor(TRasterKind kind, bool alphaFlag) {
  switch (kind) {
    case TRasterKind::Dxt1:
      return alphaFlag ? DecodeBlockRow<TDxt1<TransparentBlack>> : DecodeBlockRow<TDxt1<OpaqueBlack>>;
    case TRasterKind::Dxt3: return DecodeBlockRow<TDxt3>;
    case TRasterKind::Dxt5: return DecodeBlockRow<TDxt5>;
    default: return nullptr;
  }
}

std::size_t BlockBytes(TRasterKind kind) { return kind == TRasterKind::Dxt1 ? Dxt1BlockBytes : Dxt3BlockBytes; }

}  // namespace quorbel
