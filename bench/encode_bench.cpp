// Encoding 100 pictures of 1024 x 1024 as DXT1 at the fast quality, beside libsquish alone
// compressing the same pixels with the same flags into a buffer made beforehand. Target:
// the encoder within 1.5 times libsquish alone. libsquish spreads its blocks over threads
// (OpenMP), so the figures that count are wall times; the process's CPU time shows too.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include <squish.h>

#include "encode/block_compression.h"
#include "encode/mipmap_chain.h"
#include "encode/texture_encoder.h"

namespace quorbel {
namespace {

constexpr std::uint32_t Side = 1024;
constexpr int PictureCount = 100;

// Gradients, waves and noise, different in every picture, so that the fits vary as they
// do on real textures.
TRgbaImage Picture(int seed) {
  TRgbaImage image(Side, Side, "bench.png");
  std::uint32_t noise = 2654435761u * static_cast<std::uint32_t>(seed + 1);
  for (std::uint32_t y = 0; y < Side; ++y)
    for (std::uint32_t x = 0; x < Side; ++x) {
      noise = noise * 1103515245u + 12345u;
      const int n = static_cast<int>((noise >> 16) & 31) - 16;
      const double wave = std::sin((x + 7.0 * seed) / 23.0) * std::cos((y + 3.0 * seed) / 37.0);
      std::uint8_t* p = image.Pixel(x, y);
      p[0] = static_cast<std::uint8_t>(std::clamp(static_cast<int>(x / 4) + n, 0, 255));
      p[1] = static_cast<std::uint8_t>(std::clamp(static_cast<int>(128 + 100 * wave) + n, 0, 255));
      p[2] = static_cast<std::uint8_t>(std::clamp(static_cast<int>((x ^ y) & 255) / 2 + seed, 0, 255));
      p[3] = 255;
    }
  return image;
}

const std::vector<TRgbaImage>& Pictures() {
  static const std::vector<TRgbaImage> pictures = [] {
    std::vector<TRgbaImage> made;
    for (int i = 0; i < PictureCount; ++i) made.push_back(Picture(i));
    return made;
  }();
  return pictures;
}

// Every picture's levels below the first, for libsquish alone with mipmaps.
const std::vector<std::vector<TRgbaImage>>& SmallerLevels() {
  static const std::vector<std::vector<TRgbaImage>> levels = [] {
    std::vector<std::vector<TRgbaImage>> made;
    for (const TRgbaImage& picture : Pictures()) {
      std::vector<TRgbaImage> chain{DownsampleImage(picture)};
      while (chain.back().Width > 1 || chain.back().Height > 1) chain.push_back(DownsampleImage(chain.back()));
      made.push_back(std::move(chain));
    }
    return made;
  }();
  return levels;
}

// Argument: 0 level 0 alone, 1 the full chain.
void BM_EncodeTextureDxt1Fast(benchmark::State& state) {
  const TEncodeOptions options{.Format = TTextureFormat::Dxt1,
                               .Mipmaps = state.range(0) ? TMipmaps::Full : TMipmaps::None,
                               .Quality = TQuality::Fast};
  const TTextureDictionary dictionary;
  Pictures();  // made before the clock starts
  for (auto _ : state)
    for (const TRgbaImage& picture : Pictures()) {
      TTextureRecord record = EncodeTexture(dictionary, picture, options);
      benchmark::DoNotOptimize(record.Levels.data());
    }
  state.SetItemsProcessed(state.iterations() * PictureCount);
}
BENCHMARK(BM_EncodeTextureDxt1Fast)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

void Compress(const TRgbaImage& image, int flags, std::vector<std::uint8_t>& blocks) {
  squish::CompressImage(image.Rgba.data(), static_cast<int>(image.Width), static_cast<int>(image.Height), blocks.data(),
                        flags);
  benchmark::DoNotOptimize(blocks.data());
}

// Argument: 0 level 0 alone, 1 every level, the smaller ones made before the clock starts.
void BM_SquishAloneDxt1Fast(benchmark::State& state) {
  const int flags = SquishFlags(TTextureFormat::Dxt1, TQuality::Fast);
  Pictures();  // made before the clock starts, as are the smaller levels
  if (state.range(0)) SmallerLevels();
  std::vector<std::uint8_t> blocks(static_cast<std::size_t>(squish::GetStorageRequirements(Side, Side, flags)));
  for (auto _ : state)
    for (int i = 0; i < PictureCount; ++i) {
      Compress(Pictures()[i], flags, blocks);
      if (state.range(0))
        for (const TRgbaImage& level : SmallerLevels()[i]) Compress(level, flags, blocks);
    }
  state.SetItemsProcessed(state.iterations() * PictureCount);
}
BENCHMARK(BM_SquishAloneDxt1Fast)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

}  // namespace
}  // namespace quorbel
