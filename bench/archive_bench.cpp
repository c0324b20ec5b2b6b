// Reading a dictionary inside an archive against reading the same bytes as a loose file:
// the catalogue scan, then every level of every texture decoded from a stream opened
// anew, as the display does. Target: the member within 10% of the loose file.
// Also the directory of a large archive, read once per archive.
#include <benchmark/benchmark.h>

#include "archive/img_directory.h"
#include "archive/member_source.h"
#include "dictionary/block_decoder.h"
#include "dictionary/catalogue.h"
#include "tests/support/archive_writer.h"
#include "tests/support/block_encoder.h"
#include "tests/support/dictionary_writer.h"
#include "tests/support/null_receiver.h"

namespace quorbel {
namespace {

constexpr std::uint32_t Side = 256;
constexpr int TextureCount = 64;
constexpr std::uint32_t DirectoryEntries = 16000;

fixtures::TRgbaImage Picture(int seed) {
  fixtures::TRgbaImage image(Side, Side);
  for (std::uint32_t y = 0; y < Side; ++y)
    for (std::uint32_t x = 0; x < Side; ++x)
      image.At(x, y) = {static_cast<std::uint8_t>(x ^ (y * 3 + seed)), static_cast<std::uint8_t>((x * y) >> 5),
                        static_cast<std::uint8_t>(y + seed * 7), static_cast<std::uint8_t>(x + y)};
  return image;
}

// 64 textures of 256 x 256 with their whole chains, DXT1 and DXT3 alternating (4 MiB),
// loose and as the middle entry of a version 2 archive between two other entries.
struct TWorkload {
  fixtures::TTempFolder Folder;
  fixtures::TBytes Dictionary;
  TArchiveDirectory Directory;
  TFileSource Loose{Folder.File("bench.txd")};
  std::unique_ptr<TArchiveMemberSource> Member;

  TWorkload() {
    const std::vector<fixtures::TBytes> plain = fixtures::EncodeMipmapChain(Picture(1), false);
    const std::vector<fixtures::TBytes> withAlpha = fixtures::EncodeMipmapChain(Picture(2), true);
    fixtures::TDictionaryWriter writer;
    for (int i = 0; i < TextureCount; ++i) {
      const bool alpha = i % 2 == 1;
      writer.Add({.Name = "texture" + std::to_string(i), .Width = Side, .Height = Side,
                  .Compression = static_cast<std::uint8_t>(alpha ? 3 : 1), .Levels = alpha ? withAlpha : plain});
    }
    Dictionary = writer.Bytes();
    fixtures::SaveFile(Loose.Path(), Dictionary);
    fixtures::TArchiveWriter archive;
    archive.Add({.Name = "before.dff", .Data = fixtures::TBytes(1 << 20, 1)})
        .Add({.Name = "bench.txd", .Data = Dictionary})
        .Add({.Name = "after.dff", .Data = fixtures::TBytes(1 << 20, 2)});
    archive.SaveV2(Folder.File("bench.img"));
    Directory = ReadArchiveDirectory(Folder.File("bench.img"));
    Member = std::make_unique<TArchiveMemberSource>(Directory, *FindEntry(Directory, "bench.txd"));
  }
};

TWorkload& Workload() {
  static TWorkload workload;
  return workload;
}

// Returns the number of levels decoded.
int LoadAndDecode(const TDictionarySource& source, TPixelGrid& grid) {
  TCatalogue textures;
  TExportFlags flags;
  fixtures::TNullReceiver receiver;
  LoadDictionary(source, textures, flags, receiver);
  int levels = 0;
  for (const TTXDImage& entry : textures)
    for (const TMipmapInfo& level : entry.Mipmaps) {
      const std::unique_ptr<TReadStream> stream = source.Open();
      stream->SetPosition(level.DataOffset);
      DecodeBlocks(*stream, level.Width, level.Height, entry.HasAlpha, grid);
      ++levels;
    }
  return levels;
}

// Range 0: the loose file; range 1: the archive member.
void BM_LoadAndDecodeEveryLevel(benchmark::State& state) {
  TWorkload& work = Workload();
  const TDictionarySource& source = state.range(0) == 0 ? static_cast<const TDictionarySource&>(work.Loose)
                                                        : *work.Member;
  TPixelGrid grid;
  for (auto _ : state)
    if (LoadAndDecode(source, grid) != TextureCount * 9) state.SkipWithError("not every level was decoded");
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(work.Dictionary.size()));
  state.SetLabel(state.range(0) == 0 ? "loose file" : "archive member");
}
BENCHMARK(BM_LoadAndDecodeEveryLevel)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The directory of a version 1 archive of 16,000 entries, about the size of a game's
// largest; read once for each archive that is opened.
void BM_ReadDirectory(benchmark::State& state) {
  fixtures::TTempFolder folder;
  fixtures::TArchiveWriter archive;
  for (std::uint32_t i = 0; i < DirectoryEntries; ++i)
    archive.Add({.Name = "entry" + std::to_string(i) + ".txd", .Data = {}, .OffsetSectors = i, .SizeSectors = 1});
  fixtures::SaveFile(folder.File("big.dir"), archive.DirectoryV1());
  fixtures::SaveFile(folder.File("big.img"), fixtures::TBytes(std::size_t{DirectoryEntries} * 2048, 0));
  for (auto _ : state) {
    const TArchiveDirectory directory = ReadArchiveDirectory(folder.File("big.img"));
    if (DictionaryEntries(directory).size() != DirectoryEntries) state.SkipWithError("entries missing");
  }
  state.SetItemsProcessed(state.iterations() * DirectoryEntries);
}
BENCHMARK(BM_ReadDirectory)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quorbel
