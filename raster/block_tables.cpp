#include "block_tables.h"

#include <algorithm>
#include <cstring>

#include "component_scale.h"

#if !defined(QUORBEL_NO_SIMD) && (defined(__SSE2__) || defined(_M_X64))
#define QUORBEL_SSE2_TABLES 1
#include <emmintrin.h>
#endif

namespace quorbel {

namespace {

constexpr std::size_t Dxt1Bytes = 8;
constexpr std::size_t Dxt3Bytes = 16;

// DXT5 alpha code c is (W0[c] * a0 + W1[c] * a1) / 7 when alpha0 > alpha1: codes 0 and 1
// are the endpoints themselves, 2 to 7 the six steps between. Otherwise it is the same
// with fifths, and codes 6 and 7 are 0 and 255. The means have the odd denominators 7 and
// 5, so they never end in a half: adding 3 (or 2) before the division rounds to the
// nearest integer. x div 7 and x div 5 are the high halves of x * 9363 and x * 13108 for
// every sum there can be.
constexpr std::uint16_t FifthsPlus[8] = {0, 0, 0, 0, 0, 0, 0, 255};
constexpr std::uint16_t SeventhMultiplier = 9363;
constexpr std::uint16_t FifthMultiplier = 13108;

constexpr bool DivisionsByMultiplicationHold() {
  for (std::uint32_t x = 0; x <= 7 * 255 + 3; ++x)
    if (HighHalf(Lane(x), SeventhMultiplier) != x / 7) return false;
  for (std::uint32_t x = 0; x <= 5 * 255 + 2; ++x)
    if (HighHalf(Lane(x), FifthMultiplier) != x / 5) return false;
  return true;
}
static_assert(DivisionsByMultiplicationHold());

// The blocks of a batch: BlockBatch of them one after the other, read where they stand, or
// copied with the last one repeated when the batch holds fewer, so that every place of
// the tables can be formed without a test.
template <std::size_t BlockBytes>
class TBatch {
public:
  TBatch(const std::uint8_t* blocks, std::uint32_t count) : FBlocks(blocks) {
    if (count == BlockBatch) return;
    for (std::uint32_t j = 0; j < BlockBatch; ++j)
      std::memcpy(FStaging + j * BlockBytes, blocks + std::min(j, count - 1) * BlockBytes, BlockBytes);
    FBlocks = FStaging;
  }
  const std::uint8_t* Block(std::uint32_t j) const { return FBlocks + j * BlockBytes; }

private:
  const std::uint8_t* FBlocks;
  alignas(16) std::uint8_t FStaging[BlockBatch * BlockBytes];
};

#ifdef QUORBEL_SSE2_TABLES

constexpr std::uint32_t Lanes = 8;

inline __m128i Splat(std::uint16_t value) { return _mm_set1_epi16(static_cast<short>(value)); }

inline __m128i Pick(__m128i mask, __m128i ifSet, __m128i ifClear) {
  return _mm_or_si128(_mm_and_si128(mask, ifSet), _mm_andnot_si128(mask, ifClear));
}

// Eight colours as two 16-bit halves each: blue | green << 8, and red | alpha << 8.
struct TColourLanes {
  __m128i Low;
  __m128i High;
};

// One component of eight colour pairs, in the four mixes of a four-colour block: 3 c0,
// 3 c1 (an endpoint is its own third), 2 c0 + c1 and c0 + 2 c1, each scaled. The sums
// Times * t + Plus are formed from Times * c0 and Times * c1 alone.
struct TMixes {
  __m128i Of[4];
  TMixes(__m128i c0, __m128i c1, TLaneScale scale) {
    const __m128i a = _mm_mullo_epi16(c0, Splat(scale.Times));
    const __m128i b = _mm_mullo_epi16(c1, Splat(scale.Times));
    const __m128i aPlus = _mm_add_epi16(a, Splat(scale.Plus));
    const __m128i bPlus = _mm_add_epi16(b, Splat(scale.Plus));
    const __m128i twiceA = _mm_add_epi16(a, a);
    const __m128i twiceB = _mm_add_epi16(b, b);
    const __m128i multiplier = Splat(scale.HighMultiplier);
    Of[0] = _mm_mulhi_epu16(_mm_add_epi16(twiceA, aPlus), multiplier);
    Of[1] = _mm_mulhi_epu16(_mm_add_epi16(twiceB, bPlus), multiplier);
    Of[2] = _mm_mulhi_epu16(_mm_add_epi16(twiceA, bPlus), multiplier);
    Of[3] = _mm_mulhi_epu16(_mm_add_epi16(twiceB, aPlus), multiplier);
  }
};

// One component of eight colour pairs at the midpoint: c0 + c1, scaled by halves.
inline __m128i Midpoint(__m128i c0, __m128i c1, TLaneScale scale) {
  const __m128i sum = _mm_mullo_epi16(_mm_add_epi16(c0, c1), Splat(scale.Times));
  return _mm_mulhi_epu16(_mm_add_epi16(sum, Splat(scale.Plus)), Splat(scale.HighMultiplier));
}

// The components of eight 5:6:5 colours.
struct TComponentLanes {
  __m128i Red, Green, Blue;
  explicit TComponentLanes(__m128i c)
      : Red(_mm_srli_epi16(c, 11)), Green(_mm_and_si128(_mm_srli_epi16(c, 5), Splat(63))),
        Blue(_mm_and_si128(c, Splat(31))) {}
};

inline TColourLanes Join(__m128i red, __m128i green, __m128i blue, __m128i alphaHigh) {
  return {_mm_or_si128(blue, _mm_slli_epi16(green, 8)), _mm_or_si128(red, alphaHigh)};
}

inline void Store(const TColourLanes& colours, TPixel* target) {
  _mm_store_si128(reinterpret_cast<__m128i*>(target), _mm_unpacklo_epi16(colours.Low, colours.High));
  _mm_store_si128(reinterpret_cast<__m128i*>(target + 4), _mm_unpackhi_epi16(colours.Low, colours.High));
}

inline __m128i Load(const std::uint8_t* bytes) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes)); }

// Three 16-bit words of each of eight blocks, moved into lanes by interleaving.
struct TBlockWords {
  __m128i Colour0, Colour1;  // the two colours of the colour block
  __m128i AlphaEnds;         // 16-byte blocks: alpha0 | alpha1 << 8
};

// Eight 8-byte blocks, two to a load: words 0 and 1.
TBlockWords WordsOf(const TBatch<Dxt1Bytes>& batch, std::uint32_t first) {
  const auto quarter = [&](std::uint32_t k) {
    const __m128i x = Load(batch.Block(k)), y = Load(batch.Block(k + 2));
    // blocks k, k + 1, k + 2, k + 3: words 0, then words 1
    return _mm_unpacklo_epi16(_mm_unpacklo_epi16(x, y), _mm_unpackhi_epi16(x, y));
  };
  const __m128i low = quarter(first), high = quarter(first + 4);
  return {_mm_unpacklo_epi64(low, high), _mm_unpackhi_epi64(low, high), _mm_setzero_si128()};
}

// Eight 16-byte blocks: words 4 and 5, and word 0.
TBlockWords WordsOf(const TBatch<Dxt3Bytes>& batch, std::uint32_t first) {
  __m128i b[Lanes];
  for (std::uint32_t k = 0; k < Lanes; ++k) b[k] = Load(batch.Block(first + k));
  // blocks k to k + 3: words 4, then words 5 (or words 0, then words 1)
  const auto highWords = [&](std::uint32_t k) {
    return _mm_unpacklo_epi32(_mm_unpackhi_epi16(b[k], b[k + 1]), _mm_unpackhi_epi16(b[k + 2], b[k + 3]));
  };
  const auto lowWords = [&](std::uint32_t k) {
    return _mm_unpacklo_epi32(_mm_unpacklo_epi16(b[k], b[k + 1]), _mm_unpacklo_epi16(b[k + 2], b[k + 3]));
  };
  const __m128i colours0 = highWords(0), colours4 = highWords(4);
  return {_mm_unpacklo_epi64(colours0, colours4), _mm_unpackhi_epi64(colours0, colours4),
          _mm_unpacklo_epi64(lowWords(0), lowWords(4))};
}

// The colours of the eight blocks whose words these are, into the places from `first`.
template <bool WithThreeColourMode>
void PutColours(const TBlockWords& words, std::uint32_t first, std::uint8_t alpha, TPixel codeThree,
                TBlockTables& tables) {
  const __m128i alphaHigh = Splat(Lane(alpha << 8));
  const TComponentLanes e0(words.Colour0), e1(words.Colour1);
  const TMixes red(e0.Red, e1.Red, Thirds5), green(e0.Green, e1.Green, Thirds6), blue(e0.Blue, e1.Blue, Thirds5);
  TColourLanes colours[4];
  for (std::uint32_t code = 0; code < 4; ++code)
    colours[code] = Join(red.Of[code], green.Of[code], blue.Of[code], alphaHigh);
  if constexpr (WithThreeColourMode) {
    // colour0 > colour1 as unsigned words, through the signed comparison.
    const __m128i four =
        _mm_cmpgt_epi16(_mm_xor_si128(words.Colour0, Splat(0x8000)), _mm_xor_si128(words.Colour1, Splat(0x8000)));
    const TColourLanes half = Join(Midpoint(e0.Red, e1.Red, Halves5), Midpoint(e0.Green, e1.Green, Halves6),
                                   Midpoint(e0.Blue, e1.Blue, Halves5), alphaHigh);
    colours[2] = {Pick(four, colours[2].Low, half.Low), Pick(four, colours[2].High, half.High)};
    colours[3] = {Pick(four, colours[3].Low, Splat(Lane(codeThree & 0xFFFF))),
                  Pick(four, colours[3].High, Splat(Lane(codeThree >> 16)))};
  }
  for (std::uint32_t code = 0; code < 4; ++code) Store(colours[code], &tables.Colours[code][first]);
}

// The alphas of eight DXT5 blocks. In either mode the sum of code k + 1 (k = 1 to 6) is
// the sum of code 1 plus k steps of a1 - a0: 7 a0 + 3 + k (a1 - a0) with eight values,
// 5 a0 + 2 + k (a1 - a0) with six, so one running sum and one multiplier per lane serve
// both modes. With six values codes 6 and 7 are 0 and 255 instead.
void PutAlphas(const TBlockWords& words, std::uint32_t first, TBlockTables& tables) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i a0 = _mm_and_si128(words.AlphaEnds, Splat(0xFF));
  const __m128i a1 = _mm_srli_epi16(words.AlphaEnds, 8);
  const __m128i eight = _mm_cmpgt_epi16(a0, a1);
  const __m128i step = _mm_sub_epi16(a1, a0);
  __m128i sum = Pick(eight, _mm_add_epi16(_mm_mullo_epi16(a0, Splat(7)), Splat(3)),
                     _mm_add_epi16(_mm_mullo_epi16(a0, Splat(5)), Splat(2)));
  const __m128i multiplier = Pick(eight, Splat(SeventhMultiplier), Splat(FifthMultiplier));
  // Each alpha goes to the top byte of its pixel: a << 8 in the high half of a zero.
  const auto store = [&](std::uint32_t code, __m128i values) {
    const __m128i shifted = _mm_slli_epi16(values, 8);
    auto* target = reinterpret_cast<__m128i*>(&tables.Alphas[code][first]);
    _mm_store_si128(target, _mm_unpacklo_epi16(zero, shifted));
    _mm_store_si128(target + 1, _mm_unpackhi_epi16(zero, shifted));
  };
  store(0, a0);
  store(1, a1);
  for (std::uint32_t code = 2; code < 8; ++code) {
    sum = _mm_add_epi16(sum, step);
    const __m128i value = _mm_mulhi_epu16(sum, multiplier);
    store(code, code < 6 ? value : Pick(eight, value, Splat(FifthsPlus[code])));
  }
}

#else  // plain loops, one block at a time

constexpr std::uint32_t Lanes = 1;

constexpr std::uint16_t SeventhsOfA0[8] = {7, 0, 6, 5, 4, 3, 2, 1};
constexpr std::uint16_t SeventhsOfA1[8] = {0, 7, 1, 2, 3, 4, 5, 6};
constexpr std::uint16_t FifthsOfA0[8] = {5, 0, 4, 3, 2, 1, 0, 0};
constexpr std::uint16_t FifthsOfA1[8] = {0, 5, 1, 2, 3, 4, 0, 0};

inline std::uint16_t Word16(const std::uint8_t* bytes) {
  return static_cast<std::uint16_t>(bytes[0] | bytes[1] << 8);
}

struct TBlockWords {
  std::uint16_t Colour0, Colour1;  // the two colours of the colour block
  std::uint16_t AlphaEnds;         // 16-byte blocks: alpha0 | alpha1 << 8
};

TBlockWords WordsOf(const TBatch<Dxt1Bytes>& batch, std::uint32_t j) {
  const std::uint8_t* block = batch.Block(j);
  return {Word16(block), Word16(block + 2), 0};
}

TBlockWords WordsOf(const TBatch<Dxt3Bytes>& batch, std::uint32_t j) {
  const std::uint8_t* block = batch.Block(j);
  return {Word16(block + 8), Word16(block + 10), Word16(block)};
}

template <bool WithThreeColourMode>
void PutColours(const TBlockWords& words, std::uint32_t j, std::uint8_t alpha, TPixel codeThree,
                TBlockTables& tables) {
  const std::uint16_t c0 = words.Colour0, c1 = words.Colour1;
  const std::uint16_t r0 = c0 >> 11, g0 = (c0 >> 5) & 63, b0 = c0 & 31;
  const std::uint16_t r1 = c1 >> 11, g1 = (c1 >> 5) & 63, b1 = c1 & 31;
  const TPixel top = TPixel{alpha} << 24;
  const auto mix = [&](int w0, int w1, TLaneScale five, TLaneScale six) {
    return top | TPixel{ScaleLane(Lane(w0 * r0 + w1 * r1), five)} << 16 |
           TPixel{ScaleLane(Lane(w0 * g0 + w1 * g1), six)} << 8 | ScaleLane(Lane(w0 * b0 + w1 * b1), five);
  };
  // An endpoint is its own third: 3 * c * 255 / (3 * 31) = c * 255 / 31.
  tables.Colours[0][j] = mix(3, 0, Thirds5, Thirds6);
  tables.Colours[1][j] = mix(0, 3, Thirds5, Thirds6);
  const bool four = !WithThreeColourMode || c0 > c1;
  tables.Colours[2][j] = four ? mix(2, 1, Thirds5, Thirds6) : mix(1, 1, Halves5, Halves6);
  tables.Colours[3][j] = four ? mix(1, 2, Thirds5, Thirds6) : codeThree;
}

void PutAlphas(const TBlockWords& words, std::uint32_t j, TBlockTables& tables) {
  const std::uint32_t a0 = words.AlphaEnds & 0xFF, a1 = words.AlphaEnds >> 8;
  for (std::uint32_t code = 0; code < 8; ++code) {
    const std::uint16_t value =
        a0 > a1 ? HighHalf(Lane(SeventhsOfA0[code] * a0 + SeventhsOfA1[code] * a1 + 3), SeventhMultiplier)
                : HighHalf(Lane(FifthsOfA0[code] * a0 + FifthsOfA1[code] * a1 + 2), FifthMultiplier) |
                      FifthsPlus[code];
    tables.Alphas[code][j] = TPixel{value} << 24;
  }
}

#endif

}  // namespace

void MakeDxt1Colours(const std::uint8_t* blocks, std::uint32_t count, TPixel codeThree, TBlockTables& tables) {
  const TBatch<Dxt1Bytes> batch(blocks, count);
  for (std::uint32_t first = 0; first < BlockBatch; first += Lanes)
    PutColours<true>(WordsOf(batch, first), first, 0xFF, codeThree, tables);
}

void MakeDxt3Colours(const std::uint8_t* blocks, std::uint32_t count, TBlockTables& tables) {
  const TBatch<Dxt3Bytes> batch(blocks, count);
  for (std::uint32_t first = 0; first < BlockBatch; first += Lanes)
    PutColours<false>(WordsOf(batch, first), first, 0, 0, tables);
}

void MakeDxt5Tables(const std::uint8_t* blocks, std::uint32_t count, TBlockTables& tables) {
  const TBatch<Dxt3Bytes> batch(blocks, count);
  for (std::uint32_t first = 0; first < BlockBatch; first += Lanes) {
    const TBlockWords words = WordsOf(batch, first);
    PutColours<false>(words, first, 0, 0, tables);
    PutAlphas(words, first, tables);
  }
}

}  // namespace quorbel
