/*
 * Shrinks an image to its next mipmap level and counts the levels of a full chain. DownsampleImage
 * allocates the target and hands bands of its rows to FilterRows, which finds the source box of
 * each pixel with SpanOf, adds it up in a TBoxSum and stores the mean. Bands share the source and
 * the sRGB tables for reading alone.
 */
#include "mipmap_chain.h"

#include <algorithm>
#include <bit>

#include "encode/row_bands.h"
#include "encode/srgb.h"

namespace quorbel {

namespace {

// The source rows or columns [First, End) that target index i of count covers: the
// whole range is split into count equal parts, rounded down at both ends.
struct TSpan {
  std::uint32_t First = 0;
  std::uint32_t End = 0;
};

// The product is taken in 64 bits so that it cannot wrap. Neighbouring spans meet without gap or
// overlap: 5 columns into 2 give [0, 2) and [2, 5). No span is empty while count is at most
// sourceCount.
TSpan SpanOf(std::uint32_t i, std::uint32_t count, std::uint32_t sourceCount) {
  return {static_cast<std::uint32_t>(std::uint64_t{i} * sourceCount / count),
          static_cast<std::uint32_t>(std::uint64_t{i + 1} * sourceCount / count)};
}

struct TBoxSum {
  float Weighted[3] = {};  // alpha * linear light
  float Plain[3] = {};     // linear light
  std::uint32_t Alpha = 0;
  std::uint32_t Pixels = 0;

  void Add(const std::uint8_t* rgba, const TSrgbTables& tables) {
    for (int c = 0; c < 3; ++c) {
      const float light = tables.Linear[rgba[c]];
      Weighted[c] += light * rgba[3];
      Plain[c] += light;
    }
    Alpha += rgba[3];
    ++Pixels;
  }

  // Needs at least one added pixel, as it divides by Pixels. One opaque white and one transparent
  // black pixel give white with alpha (255 + 1) / 2 = 128.
  void Store(std::uint8_t* rgba, const TSrgbTables& tables) const {
    for (int c = 0; c < 3; ++c) {
      const float light = Alpha > 0 ? Weighted[c] / static_cast<float>(Alpha) : Plain[c] / static_cast<float>(Pixels);
      rgba[c] = LinearToSrgb(tables, light);
    }
    rgba[3] = static_cast<std::uint8_t>((Alpha + Pixels / 2) / Pixels);
  }
};

void FilterRows(const TRgbaImage& image, TRgbaImage& target, std::uint32_t first, std::uint32_t end) {
  const TSrgbTables& tables = SrgbTables();
  for (std::uint32_t y = first; y < end; ++y) {
    const TSpan rows = SpanOf(y, target.Height, image.Height);
    for (std::uint32_t x = 0; x < target.Width; ++x) {
      const TSpan columns = SpanOf(x, target.Width, image.Width);
      TBoxSum sum;
      for (std::uint32_t sy = rows.First; sy < rows.End; ++sy)
        for (std::uint32_t sx = columns.First; sx < columns.End; ++sx) sum.Add(image.Pixel(sx, sy), tables);
      sum.Store(target.Pixel(x, y), tables);
    }
  }
}

}  // namespace

// bit_width is 1 + the rounded-down log2: 256 x 64 gives 9. The 1u keeps a 0 x 0 size at one
// level.
std::uint32_t FullChainLevels(std::uint32_t width, std::uint32_t height) {
  return static_cast<std::uint32_t>(std::bit_width(std::max({width, height, 1u})));
}

TRgbaImage DownsampleImage(const TRgbaImage& image) {
  TRgbaImage target(std::max(1u, image.Width >> 1), std::max(1u, image.Height >> 1), image.Name);
  // The source's pixel count decides on threads, since the filter's cost lies in reading them.
  ForEachRowBand(target.Height, std::uint64_t{image.Width} * image.Height,
                 [&](std::uint32_t first, std::uint32_t end) { FilterRows(image, target, first, end); });
  return target;
}

}  // namespace quorbel
