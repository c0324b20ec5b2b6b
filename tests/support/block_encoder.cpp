/*
 * Encodes RGBA images for tests as 4x4 colour blocks, with 4-bit alpha in front on request, and
 * builds mipmap chains. For each block two candidate endpoint pairs are compared, the better one
 * is refined in single steps, and each pixel then gets the code of its nearest palette colour.
 * Every error is measured against PaletteOf, so the result is only as good as its match with the
 * decoder's palette.
 */
#include "block_encoder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace quorbel::fixtures {

namespace {

using TBlockPixels = std::array<TRgba, 16>;  // row r, column i at 4r + i

// An endpoint in the stored precision: red and blue 5 bits, green 6 bits.
struct TEndpoint {
  int Red = 0;
  int Green = 0;
  int Blue = 0;
  // Components must be in range, 0 to 31 and for green 0 to 63, or their bits run into the
  // neighbouring field.
  std::uint16_t Packed() const { return static_cast<std::uint16_t>(Red << 11 | Green << 5 | Blue); }
};

// A colour on the 8-bit scale, held in int so that differences can go below zero.
struct TColour {
  int Red = 0;
  int Green = 0;
  int Blue = 0;
};

// The decoder widens by shifts alone and always builds four colours with truncating
// thirds; the encoder must aim at exactly that palette, not the usual DXT1 one.
TColour Widen(const TEndpoint& e) { return {e.Red << 3, e.Green << 2, e.Blue << 3}; }

// The index in the array is the stored code. Red endpoints 31 and 0 widen to 248 and 0, and the
// thirds between them truncate to 165 and 82.
std::array<TColour, 4> PaletteOf(const TEndpoint& e0, const TEndpoint& e1) {
  const TColour c0 = Widen(e0);
  const TColour c1 = Widen(e1);
  auto mix = [](const TColour& a, const TColour& b) {
    return TColour{(2 * a.Red + b.Red) / 3, (2 * a.Green + b.Green) / 3, (2 * a.Blue + b.Blue) / 3};
  };
  return {c0, c1, mix(c0, c1), mix(c1, c0)};
}

// Squared distance without alpha. At most 3 * 255 * 255 = 195075, so a sum over 16 pixels fits a
// 32-bit long.
int Distance(const TColour& c, const TRgba& p) {
  const int r = c.Red - p.Red;
  const int g = c.Green - p.Green;
  const int b = c.Blue - p.Blue;
  return r * r + g * g + b * b;
}

int BestCode(const std::array<TColour, 4>& palette, const TRgba& p, int* error = nullptr) {
  int best = 0;
  int bestError = std::numeric_limits<int>::max();
  for (int code = 0; code < 4; ++code) {
    const int d = Distance(palette[code], p);
    // The strict comparison keeps the lowest code on a tie, so a block whose endpoints are equal
    // uses code 0 throughout.
    if (d < bestError) {
      bestError = d;
      best = code;
    }
  }
  if (error) *error = bestError;
  return best;
}

long BlockError(const TBlockPixels& pixels, const TEndpoint& e0, const TEndpoint& e1) {
  const auto palette = PaletteOf(e0, e1);
  long total = 0;
  for (const TRgba& p : pixels) {
    int error = 0;
    BestCode(palette, p, &error);
    total += error;
  }
  return total;
}

int Quantise(double value, int bits) {
  const int top = (1 << bits) - 1;
  const int shift = 8 - bits;
  // Divides by the step that Widen multiplies with. For 5 bits, 100 / 8 = 12.5 rounds to 13 and
  // widens to 104; 255 / 8 rounds to 32, which the clamp brings back to 31.
  return std::clamp(static_cast<int>(std::lround(value / (1 << shift))), 0, top);
}

TEndpoint EndpointNear(double red, double green, double blue) {
  return {Quantise(red, 5), Quantise(green, 6), Quantise(blue, 5)};
}

// The extremes of the block along its principal colour axis: a good start for the search.
std::array<TEndpoint, 2> PrincipalEndpoints(const TBlockPixels& pixels) {
  double mean[3] = {};
  for (const TRgba& p : pixels) {
    mean[0] += p.Red;
    mean[1] += p.Green;
    mean[2] += p.Blue;
  }
  for (double& m : mean) m /= 16.0;
  // The sums are not divided by 16, because only the direction of the axis is needed and a common
  // factor does not change it.
  double cov[3][3] = {};
  for (const TRgba& p : pixels) {
    const double d[3] = {p.Red - mean[0], p.Green - mean[1], p.Blue - mean[2]};
    for (int a = 0; a < 3; ++a)
      for (int b = 0; b < 3; ++b) cov[a][b] += d[a] * d[b];
  }
  double axis[3] = {1, 1, 1};
  // Power iteration: each multiplication by the matrix turns the vector towards the direction in
  // which the colours spread most.
  for (int step = 0; step < 8; ++step) {
    double next[3] = {};
    for (int a = 0; a < 3; ++a)
      for (int b = 0; b < 3; ++b) next[a] += cov[a][b] * axis[b];
    const double length = std::sqrt(next[0] * next[0] + next[1] * next[1] + next[2] * next[2]);
    // Avoids a division by zero. It happens for a block of one colour, and also when the spread is
    // at right angles to the start axis, as with red rising while green falls equally. All
    // projections are then about zero and both endpoints land on the mean.
    if (length == 0) break;
    for (int a = 0; a < 3; ++a) axis[a] = next[a] / length;
  }
  double low = std::numeric_limits<double>::max();
  double high = std::numeric_limits<double>::lowest();
  for (const TRgba& p : pixels) {
    // Signed distance of the pixel from the mean along the axis; the lowest and highest become the
    // endpoints.
    const double t = (p.Red - mean[0]) * axis[0] + (p.Green - mean[1]) * axis[1] + (p.Blue - mean[2]) * axis[2];
    low = std::min(low, t);
    high = std::max(high, t);
  }
  auto at = [&](double t) {
    return EndpointNear(mean[0] + t * axis[0], mean[1] + t * axis[1], mean[2] + t * axis[2]);
  };
  return {at(high), at(low)};
}

// Takes the minimum and maximum of each component separately, so a corner can be a colour that no
// pixel has.
std::array<TEndpoint, 2> BoxEndpoints(const TBlockPixels& pixels) {
  TRgba low{255, 255, 255}, high{0, 0, 0};
  for (const TRgba& p : pixels) {
    low = {std::min(low.Red, p.Red), std::min(low.Green, p.Green), std::min(low.Blue, p.Blue)};
    high = {std::max(high.Red, p.Red), std::max(high.Green, p.Green), std::max(high.Blue, p.Blue)};
  }
  return {EndpointNear(high.Red, high.Green, high.Blue), EndpointNear(low.Red, low.Green, low.Blue)};
}

// Moves single components of the endpoints one step at a time while the error falls.
void Refine(const TBlockPixels& pixels, std::array<TEndpoint, 2>& ends, long& error) {
  // The error falls strictly with each accepted step, so the search cannot go round in circles;
  // the limit of 32 rounds bounds the work.
  for (int round = 0; round < 32 && error > 0; ++round) {
    bool improved = false;
    for (int e = 0; e < 2; ++e) {
      for (int component = 0; component < 3; ++component) {
        for (int step : {-1, 1}) {
          std::array<TEndpoint, 2> trial = ends;
          // Refers into the trial copy, so a rejected step leaves the current endpoints untouched.
          int& value = component == 0 ? trial[e].Red : component == 1 ? trial[e].Green : trial[e].Blue;
          const int top = component == 1 ? 63 : 31;
          value += step;
          if (value < 0 || value > top) continue;
          const long trialError = BlockError(pixels, trial[0], trial[1]);
          if (trialError < error) {
            // An improvement is taken at once, and the trials after it start from the moved
            // endpoints.
            ends = trial;
            error = trialError;
            improved = true;
          }
        }
      }
    }
    if (!improved) break;
  }
}

void PutColourBlock(const TBlockPixels& pixels, std::uint8_t* out) {
  std::array<TEndpoint, 2> best = PrincipalEndpoints(pixels);
  long bestError = BlockError(pixels, best[0], best[1]);
  const std::array<TEndpoint, 2> box = BoxEndpoints(pixels);
  // The box replaces the principal endpoints only when strictly better.
  if (const long boxError = BlockError(pixels, box[0], box[1]); boxError < bestError) {
    best = box;
    bestError = boxError;
  }
  Refine(pixels, best, bestError);
  const std::uint16_t c0 = best[0].Packed();
  const std::uint16_t c1 = best[1].Packed();
  // Each endpoint is stored low byte first. They are not ordered by value, since the palette has
  // four colours in either order.
  out[0] = static_cast<std::uint8_t>(c0);
  out[1] = static_cast<std::uint8_t>(c0 >> 8);
  out[2] = static_cast<std::uint8_t>(c1);
  out[3] = static_cast<std::uint8_t>(c1 >> 8);
  // Built from the refined endpoints in their stored order; swapping them afterwards would make
  // the codes select the wrong colours.
  const auto palette = PaletteOf(best[0], best[1]);
  for (int r = 0; r < 4; ++r) {
    int indices = 0;
    // The leftmost pixel takes the lowest two bits: codes 1, 0, 0, 3 give 1 + 3 * 64 = 193.
    for (int i = 0; i < 4; ++i) indices |= BestCode(palette, pixels[4 * r + i]) << (2 * i);
    out[4 + r] = static_cast<std::uint8_t>(indices);
  }
}

void PutAlphaBlock(const TBlockPixels& pixels, std::uint8_t* out) {
  for (int r = 0; r < 4; ++r) {
    int word = 0;
    // Rounds to the nearest multiple of 17: alpha 8 gives 0, 9 gives 1, 128 gives 8 and 255 gives
    // 15.
    for (int i = 0; i < 4; ++i) word |= ((pixels[4 * r + i].Alpha + 8) / 17) << (4 * i);
    out[2 * r] = static_cast<std::uint8_t>(word);
    out[2 * r + 1] = static_cast<std::uint8_t>(word >> 8);
  }
}

// Where the block reaches past the image, the last column or row is repeated, so the padding adds
// no new colours to the endpoint search.
TBlockPixels GatherBlock(const TRgbaImage& image, std::uint32_t bx, std::uint32_t by) {
  TBlockPixels pixels;
  for (std::uint32_t r = 0; r < 4; ++r)
    for (std::uint32_t i = 0; i < 4; ++i)
      pixels[4 * r + i] = image.At(std::min(4 * bx + i, image.Width - 1), std::min(4 * by + r, image.Height - 1));
  return pixels;
}

}  // namespace

std::uint16_t ToRgb565(TRgba colour) { return EndpointNear(colour.Red, colour.Green, colour.Blue).Packed(); }

TBytes EncodeBlocks(const TRgbaImage& image, bool withAlpha) {
  if (image.Width == 0 || image.Height == 0) return {};
  // Partial blocks count as whole ones: a width of 5 gives two columns, and a 1x1 level still
  // takes a full block.
  const std::uint32_t cols = (image.Width + 3) / 4;
  const std::uint32_t rows = (image.Height + 3) / 4;
  const std::size_t blockSize = withAlpha ? 16 : 8;
  TBytes bytes(std::size_t{cols} * rows * blockSize);
  std::uint8_t* out = bytes.data();
  for (std::uint32_t by = 0; by < rows; ++by) {
    for (std::uint32_t bx = 0; bx < cols; ++bx, out += blockSize) {
      const TBlockPixels pixels = GatherBlock(image, bx, by);
      if (withAlpha) PutAlphaBlock(pixels, out);
      // The colour half follows the 8 bytes of alpha, when there are any.
      PutColourBlock(pixels, withAlpha ? out + 8 : out);
    }
  }
  return bytes;
}

TRgbaImage HalveImage(const TRgbaImage& image) {
  // Halving rounds down but stops at 1. From a width of 5 the result has 2 columns, and the fifth
  // source column is not used.
  TRgbaImage half(std::max(1u, image.Width / 2), std::max(1u, image.Height / 2));
  // A side that is already 1 has no second pixel to average, so a 4x1 image averages pairs and not
  // squares.
  const std::uint32_t spanX = image.Width > 1 ? 2 : 1;
  const std::uint32_t spanY = image.Height > 1 ? 2 : 1;
  for (std::uint32_t y = 0; y < half.Height; ++y) {
    for (std::uint32_t x = 0; x < half.Width; ++x) {
      int sum[4] = {};
      for (std::uint32_t dy = 0; dy < spanY; ++dy) {
        for (std::uint32_t dx = 0; dx < spanX; ++dx) {
          const TRgba& p = image.At(x * spanX + dx, y * spanY + dy);
          sum[0] += p.Red;
          sum[1] += p.Green;
          sum[2] += p.Blue;
          sum[3] += p.Alpha;
        }
      }
      const int n = static_cast<int>(spanX * spanY);
      // Adding half the count rounds to nearest: a sum of 6 over 4 pixels gives 2, not 1.
      auto mean = [n](int s) { return static_cast<std::uint8_t>((s + n / 2) / n); };
      half.At(x, y) = {mean(sum[0]), mean(sum[1]), mean(sum[2]), mean(sum[3])};
    }
  }
  return half;
}

// Starts with the image itself and halves the level before, down to 1x1: 8x2 is followed by 4x1,
// 2x1 and 1x1.
std::vector<TRgbaImage> MipmapChain(const TRgbaImage& image) {
  std::vector<TRgbaImage> chain{image};
  while (chain.back().Width > 1 || chain.back().Height > 1) chain.push_back(HalveImage(chain.back()));
  return chain;
}

std::vector<TBytes> EncodeMipmapChain(const TRgbaImage& image, bool withAlpha) {
  std::vector<TBytes> levels;
  for (const TRgbaImage& level : MipmapChain(image)) levels.push_back(EncodeBlocks(level, withAlpha));
  return levels;
}

}  // namespace quorbel::fixtures
