// Rewriting a dictionary through the model with no change against copying its file: both
// read the whole file and write it beside the target, synced and moved into place.
// Target: the rewrite within 2x of the copy, on a dictionary of about 100 MB.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>

#include "dictionary/byte_sink.h"
#include "dictionary/dictionary_source.h"
#include "model/model_reader.h"
#include "model/model_writer.h"
#include "tests/support/dictionary_writer.h"

namespace quorbel {
namespace {

constexpr std::uint16_t Side = 1024;
constexpr int TextureCount = 100;

// A 1024 x 1024 texture with its whole chain, DXT1 (8 bytes a block) or DXT3 (16).
fixtures::TTextureSpec Texture(int i) {
  const bool alpha = i % 2 == 1;
  fixtures::TTextureSpec texture{.Name = "texture" + std::to_string(i), .Width = Side, .Height = Side,
                                 .Compression = static_cast<std::uint8_t>(alpha ? 3 : 1)};
  for (std::uint32_t side = Side; side >= 1; side /= 2) {
    const std::uint32_t blocks = std::max<std::uint32_t>(1, side / 4);
    texture.Levels.emplace_back(std::size_t{blocks} * blocks * (alpha ? 16 : 8), static_cast<std::uint8_t>(i + side));
  }
  return texture;
}

struct TWorkload {
  fixtures::TTempFolder Folder;
  std::string Path = Folder.File("large.txd");
  std::size_t Bytes = 0;
  TWorkload() {
    fixtures::TDictionaryWriter writer;
    for (int i = 0; i < TextureCount; ++i) writer.Add(Texture(i));
    const fixtures::TBytes bytes = writer.Bytes();
    Bytes = bytes.size();
    fixtures::SaveFile(Path, bytes);
  }
};

TWorkload& Workload() {
  static TWorkload workload;
  return workload;
}

void BM_CopyFile(benchmark::State& state) {
  TWorkload& workload = Workload();
  const TFileSource source(workload.Path);
  for (auto _ : state) {
    const std::unique_ptr<TReadStream> stream = source.Open();
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(stream->Size()));
    stream->Read(bytes.data(), bytes.size());
    TFileSink sink(workload.Folder.File("copy.txd"));
    sink.Write(bytes.data(), bytes.size());
    sink.Commit(TDurability::Synced);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(workload.Bytes));
}
BENCHMARK(BM_CopyFile)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RewriteThroughModel(benchmark::State& state) {
  TWorkload& workload = Workload();
  const TFileSource source(workload.Path);
  for (auto _ : state) {
    const TTextureDictionary dictionary = ReadTextureDictionary(source);
    SaveTextureDictionary(dictionary, workload.Folder.File("rewritten.txd"));
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(workload.Bytes));
}
BENCHMARK(BM_RewriteThroughModel)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace quorbel
