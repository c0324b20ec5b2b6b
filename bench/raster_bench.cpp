// Every raster decoder on a 2048 x 2048 level read from memory into a reused grid, items
// counted as pixels, beside the catalogue's DecodeBlocks on the same number of pixels. Target:
// the DXT decoders as fast as DecodeBlocks.
#include <benchmark/benchmark.h>

#include <random>

#include "dictionary/block_decoder.h"
#include "raster/raster_decoder.h"
#include "tests/support/raster_writer.h"

namespace quorbel {
namespace {

constexpr std::uint16_t Side = 2048;
constexpr std::int64_t Pixels = std::int64_t{Side} * Side;

using namespace fixtures;

// Random bytes serve: every byte pattern is a valid level of every format.
TBytes RandomBytes(std::size_t size) {
  TBytes bytes(size);
  std::mt19937 random(2048);
  for (std::uint8_t& byte : bytes) byte = static_cast<std::uint8_t>(random());
  return bytes;
}

struct TKind {
  const char* Label;
  std::uint32_t RasterFormat;
  std::uint8_t Compression;
  std::uint32_t AlphaFlag;
  std::size_t LevelBytes;
  std::size_t PaletteBytes;
};

const TKind Kinds[] = {
    {"8888", Format8888, 0, 1, Pixels * 4, 0},
    {"888", Format888, 0, 0, Pixels * 4, 0},
    {"1555", Format1555, 0, 1, Pixels * 2, 0},
    {"565", Format565, 0, 0, Pixels * 2, 0},
    {"555", Format555, 0, 0, Pixels * 2, 0},
    {"4444", Format4444, 0, 1, Pixels * 2, 0},
    {"LUM8", FormatLum8, 0, 0, Pixels, 0},
    {"PAL8", FormatPal8 | Format8888, 0, 1, Pixels, 1024},
    {"PAL4 packed", FormatPal4 | Format8888, 0, 1, Pixels / 2, Palette4Entries * 4},
    {"PAL4 bytes", FormatPal4 | Format8888, 0, 1, Pixels, Palette4Entries * 4},
    {"DXT1 alpha flag", Format1555, Dxt1, 1, Pixels / 2, 0},
    {"DXT1 opaque", Format565, Dxt1, 0, Pixels / 2, 0},
    {"DXT3", Format4444, Dxt3, 1, Pixels, 0},
    {"DXT5", Format4444, Dxt5, 1, Pixels, 0},
};

void BM_DecodeRasterLevel(benchmark::State& state) {
  const TKind& kind = Kinds[state.range(0)];
  TMemoryStream stream(TextureRecord(RasterTexture({.RasterFormat = kind.RasterFormat, .Compression = kind.Compression,
                                                    .AlphaFlag = kind.AlphaFlag, .Width = Side, .Height = Side,
                                                    .Palette = RandomBytes(kind.PaletteBytes),
                                                    .Levels = {RandomBytes(kind.LevelBytes)}})));
  const TRasterRecord record = ReadRasterRecord(stream, 0);
  TPixelGrid grid;
  for (auto _ : state) {
    DecodeRasterLevel(stream, record, 0, grid);
    benchmark::DoNotOptimize(grid.Row(0));
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * Pixels);
  state.SetLabel(kind.Label);
}
BENCHMARK(BM_DecodeRasterLevel)->DenseRange(0, std::size(Kinds) - 1)->Unit(benchmark::kMillisecond);

// The other layouts on the same pixels: Direct3D 9 records, whose Direct3D format picks the
// decoder (A8 and A8L8 are theirs alone), and Xbox DXT records, whose levels lie back to
// back. Target: each as fast as the Direct3D 8 kind it shares a decoder with.
struct TLayoutKind {
  const char* Label;
  TTextureSpec Texture;
};

std::vector<TLayoutKind> LayoutKinds() {
  auto d3d9 = [](std::uint32_t word, std::uint32_t d3dFormat, std::uint8_t flags, std::size_t bytes) {
    return D3D9Texture({.RasterFormat = word, .D3DFormat = d3dFormat, .Flags = flags, .Width = Side, .Height = Side,
                        .Levels = {RandomBytes(bytes)}});
  };
  auto xbox = [](std::uint8_t compression, std::size_t bytes) {
    return XboxTexture({.Compression = compression, .Width = Side, .Height = Side, .Levels = {RandomBytes(bytes)}});
  };
  return {
      {"Direct3D 9 8888", d3d9(Format8888, D3DA8R8G8B8, D3D9Alpha, Pixels * 4)},
      {"Direct3D 9 565", d3d9(Format565, D3DR5G6B5, 0, Pixels * 2)},
      {"Direct3D 9 A8", d3d9(0, D3DA8, D3D9Alpha, Pixels)},
      {"Direct3D 9 A8L8", d3d9(0, D3DA8L8, D3D9Alpha, Pixels * 2)},
      {"Direct3D 9 DXT1 alpha flag", d3d9(Format1555, D3DDxt('1'), D3D9Alpha | D3D9Compressed, Pixels / 2)},
      {"Direct3D 9 DXT5", d3d9(Format4444, D3DDxt('5'), D3D9Alpha | D3D9Compressed, Pixels)},
      {"Xbox DXT1", xbox(XboxDxt1, Pixels / 2)},
      {"Xbox DXT5", xbox(XboxDxt5, Pixels)},
  };
}

void BM_DecodeLayoutLevel(benchmark::State& state) {
  const TLayoutKind kind = LayoutKinds()[state.range(0)];
  TMemoryStream stream(TextureRecord(kind.Texture));
  const TRasterRecord record = ReadRasterRecord(stream, 0);
  TPixelGrid grid;
  for (auto _ : state) {
    DecodeRasterLevel(stream, record, 0, grid);
    benchmark::DoNotOptimize(grid.Row(0));
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * Pixels);
  state.SetLabel(kind.Label);
}
BENCHMARK(BM_DecodeLayoutLevel)->DenseRange(0, 7)->Unit(benchmark::kMillisecond);

// The catalogue's own decoder on the same number of pixels, as the yardstick for the DXT kinds.
void BM_DecodeBlocks(benchmark::State& state) {
  const bool withAlpha = state.range(0) != 0;
  TMemoryStream stream(RandomBytes(static_cast<std::size_t>(Pixels / 16 * (withAlpha ? 16 : 8))));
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

}  // namespace
}  // namespace quorbel
