// The catalogue scan of a 10,000-texture dictionary read from disk. Target: under 20 ms.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "dictionary/catalogue.h"
#include "tests/support/dictionary_writer.h"

namespace quorbel {
namespace {

constexpr std::uint32_t TextureCount = 10000;

// Stores the lines, as a list control would.
struct TLineStore final : TLoadReceiver {
  std::vector<std::string> Lines;
  void Clearing() override { Lines.clear(); }
  void Title(const std::string&, std::uint32_t count) override { Lines.reserve(count); }
  void Line(const std::string& text) override { Lines.push_back(text); }
  void Failure(const std::string&) override {}
  void Finishing(std::uint32_t) override {}
};

// 64 x 64 textures without alpha and with their whole chain of 7 levels, as a real
// dictionary holds them; every fourth has explicit alpha.
fixtures::TBytes LargeDictionary() {
  fixtures::TDictionaryWriter writer;
  for (std::uint32_t i = 0; i < TextureCount; ++i) {
    const bool withAlpha = i % 4 == 3;
    fixtures::TTextureSpec texture{.Name = "texture_" + std::to_string(i),
                                   .AlphaName = withAlpha ? "texture_" + std::to_string(i) + "m" : "",
                                   .Width = 64,
                                   .Height = 64,
                                   .Compression = static_cast<std::uint8_t>(withAlpha ? 3 : 1)};
    for (std::uint32_t size = 64; size >= 1; size /= 2) {
      const std::uint32_t blocks = std::max(1u, size / 4) * std::max(1u, size / 4);
      texture.Levels.emplace_back(blocks * (withAlpha ? 16 : 8), std::uint8_t{0x55});
    }
    writer.Add(std::move(texture));
  }
  return writer.Bytes();
}

void BM_ScanLargeDictionary(benchmark::State& state) {
  fixtures::TTempFolder folder;
  const std::string path = folder.File("large.txd");
  const fixtures::TBytes bytes = LargeDictionary();
  fixtures::SaveFile(path, bytes);
  TLineStore lines;
  for (auto _ : state) {
    TCatalogue textures;
    TExportFlags flags;
    LoadDictionary(path, textures, flags, lines);
    benchmark::DoNotOptimize(textures.data());
  }
  if (lines.Lines.size() != TextureCount) state.SkipWithError("the scan did not list every texture");
  state.SetItemsProcessed(state.iterations() * TextureCount);
  state.counters["file_MiB"] = static_cast<double>(bytes.size()) / (1 << 20);
}
BENCHMARK(BM_ScanLargeDictionary)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quorbel
