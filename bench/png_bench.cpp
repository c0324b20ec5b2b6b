// PNG export of the 500-texture set of export_bench.cpp (256 x 256, DXT1 and DXT3
// alternating, so opaque RGB and RGBA files alternate): WritePng of each decoded grid to
// its own file, against libspng alone writing the same pixels, already in the PNG's byte
// layout, with the same settings through a plain FILE. Target: within 1.5 times.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>

#include <spng.h>

#include "dictionary/block_decoder.h"
#include "export/png_writer.h"
#include "tests/support/block_encoder.h"
#include "tests/support/dictionary_writer.h"

namespace quorbel {
namespace {

constexpr std::uint32_t Side = 256;
constexpr int TextureCount = 500;

// The picture of export_bench.cpp: detail in every channel.
fixtures::TRgbaImage Picture(int seed) {
  fixtures::TRgbaImage image(Side, Side);
  for (std::uint32_t y = 0; y < Side; ++y)
    for (std::uint32_t x = 0; x < Side; ++x)
      image.At(x, y) = {static_cast<std::uint8_t>(x ^ (y * 3 + seed)), static_cast<std::uint8_t>((x * y) >> 5),
                        static_cast<std::uint8_t>(y + seed * 7), static_cast<std::uint8_t>(x + y)};
  return image;
}

// The set holds two pictures, texture i being picture i % 2: decoded here as the batch
// run decodes them.
struct TWorkload {
  fixtures::TTempFolder Folder;
  TPixelGrid Grids[2];
  std::vector<std::uint8_t> PngLayout[2];  // RGB for the opaque one, RGBA for the other

  TWorkload() {
    for (int i = 0; i < 2; ++i) {
      const bool alpha = i == 1;
      TMemoryStream stream(fixtures::EncodeBlocks(Picture(i + 1), alpha));
      DecodeBlocks(stream, Side, Side, alpha, Grids[i]);
      for (std::uint32_t y = 0; y < Side; ++y)
        for (std::uint32_t x = 0; x < Side; ++x) {
          const TPixel p = Grids[i].At(x, y);
          PngLayout[i].insert(PngLayout[i].end(), {static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 8),
                                                   static_cast<std::uint8_t>(p)});
          if (alpha) PngLayout[i].push_back(static_cast<std::uint8_t>(p >> 24));
        }
    }
  }

  std::string FreshFolder(const std::string& name) {
    const std::string dir = Folder.File(name);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directory(dir);
    return dir + "/";
  }
};

TWorkload& Workload() {
  static TWorkload workload;
  return workload;
}

void BM_WritePng(benchmark::State& state) {
  TWorkload& work = Workload();
  const std::string out = work.FreshFolder("writer");
  for (auto _ : state)
    for (int i = 0; i < TextureCount; ++i) WritePng(out + "texture" + std::to_string(i) + ".png", work.Grids[i % 2]);
  state.counters["textures/s"] = benchmark::Counter(double(state.iterations()) * TextureCount, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_WritePng)->Unit(benchmark::kMillisecond)->UseRealTime();

// libspng alone, with the writer's settings: zlib level 4, the Paeth filter on every row.
bool EncodeAlone(const std::string& path, const std::vector<std::uint8_t>& pixels, bool alpha) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  spng_ctx* context = spng_ctx_new(SPNG_CTX_ENCODER);
  spng_ihdr header{Side, Side, 8, static_cast<std::uint8_t>(alpha ? SPNG_COLOR_TYPE_TRUECOLOR_ALPHA : SPNG_COLOR_TYPE_TRUECOLOR),
                   0, 0, 0};
  spng_set_png_file(context, file);
  spng_set_ihdr(context, &header);
  spng_set_option(context, SPNG_IMG_COMPRESSION_LEVEL, 4);
  spng_set_option(context, SPNG_FILTER_CHOICE, SPNG_FILTER_CHOICE_PAETH);
  const int result = spng_encode_image(context, pixels.data(), pixels.size(), SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE);
  spng_ctx_free(context);
  return std::fclose(file) == 0 && result == 0;
}

void BM_SpngAlone(benchmark::State& state) {
  TWorkload& work = Workload();
  const std::string out = work.FreshFolder("alone");
  for (auto _ : state)
    for (int i = 0; i < TextureCount; ++i)
      if (!EncodeAlone(out + "texture" + std::to_string(i) + ".png", work.PngLayout[i % 2], i % 2 == 1))
        state.SkipWithError("libspng failed");
  state.counters["textures/s"] = benchmark::Counter(double(state.iterations()) * TextureCount, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SpngAlone)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace quorbel
