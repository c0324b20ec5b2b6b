// DecodeBlocks of a 2048 x 2048 level from memory into a reused grid. Targets: at least
// 1,000 megapixels per second without alpha and 700 with. libsquish decodes the same
// blocks beside it as the yardstick of a standard decoder (its pixels differ by design).
#include <benchmark/benchmark.h>
#include <omp.h>
#include <squish.h>

#include <random>

#include "dictionary/block_decoder.h"

namespace quorbel {
namespace {

constexpr std::uint16_t Side = 2048;
constexpr std::int64_t Pixels = std::int64_t{Side} * Side;

// The decoder's cost does not depend on the block contents, so random blocks serve.
std::vector<std::uint8_t> RandomBlocks(bool withAlpha) {
  std::vector<std::uint8_t> blocks(static_cast<std::size_t>(Pixels / 16 * (withAlpha ? 16 : 8)));
  std::mt19937 random(2048);
  for (std::uint8_t& byte : blocks) byte = static_cast<std::uint8_t>(random());
  return blocks;
}

void BM_DecodeBlocks(benchmark::State& state) {
  const bool withAlpha = state.range(0) != 0;
  TMemoryStream stream(RandomBlocks(withAlpha));
  TPixelGrid grid;
  for (auto _ : state) {
    stream.SetPosition(0);
    DecodeBlocks(stream, Side, Side, withAlpha, grid);
    benchmark::DoNotOptimize(grid.Row(0));
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * Pixels);
  state.SetLabel(withAlpha ? "DXT3 layout" : "DXT1 layout");
}
BENCHMARK(BM_DecodeBlocks)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_SquishDecompressImage(benchmark::State& state) {
  const bool withAlpha = state.range(0) != 0;
  const std::vector<std::uint8_t> blocks = RandomBlocks(withAlpha);
  std::vector<squish::u8> rgba(static_cast<std::size_t>(Pixels) * 4);
  omp_set_num_threads(1);  // one thread, as DecodeBlocks runs
  for (auto _ : state) {
    squish::DecompressImage(rgba.data(), Side, Side, blocks.data(), withAlpha ? squish::kDxt3 : squish::kDxt1);
    benchmark::DoNotOptimize(rgba.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * Pixels);
  state.SetLabel(withAlpha ? "kDxt3" : "kDxt1");
}
BENCHMARK(BM_SquishDecompressImage)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quorbel
