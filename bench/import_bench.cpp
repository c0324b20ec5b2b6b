// quorbel-cli import of a folder of 100 textures (256 x 256 DXT1, full chains) in which 2
// images were edited, beside the encoding of those 2 alone as a replacement encodes them.
// Target: the import costs little more than the 2 encodes: the 98 others are only read
// and compared. As PNG each of them is decoded twice, the file and the texture; as DDS
// only their stored levels are compared.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "dictionary/catalogue.h"
#include "dictionary/pixel_grid.h"
#include "encode/texture_replacement.h"
#include "export/batch_export.h"
#include "encode/dds_reader.h"
#include "export/dds_writer.h"
#include "export/png_writer.h"
#include "import/folder_import.h"
#include "model/model_reader.h"
#include "model/model_writer.h"
#include "tests/support/block_encoder.h"
#include "tests/support/dictionary_writer.h"
#include "tests/support/null_receiver.h"
#include "tests/support/raster_writer.h"
#include "tests/support/silent_dialogs.h"

namespace quorbel {
namespace {

constexpr std::uint32_t Side = 256;
constexpr int TextureCount = 100;
const std::vector<int> Edited = {17, 60};

// Waves that differ per texture, so that the blocks' fits vary.
fixtures::TRgbaImage Picture(int seed) {
  fixtures::TRgbaImage image(Side, Side);
  for (std::uint32_t y = 0; y < Side; ++y)
    for (std::uint32_t x = 0; x < Side; ++x) {
      const double wave = std::sin((x + 5.0 * seed) / 19.0) * std::cos((y + 3.0 * seed) / 29.0);
      image.At(x, y) = {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(128 + 100 * wave),
                        static_cast<std::uint8_t>((x ^ y) + seed), 255};
    }
  return image;
}

fixtures::TBytes Dictionary() {
  fixtures::TDictionaryWriter writer;
  for (int k = 0; k < TextureCount; ++k)
    writer.Add(fixtures::RasterTexture({.Name = "texture" + std::to_string(k), .RasterFormat = fixtures::Format565,
                                        .Compression = fixtures::Dxt1, .Width = Side, .Height = Side,
                                        .Levels = fixtures::EncodeMipmapChain(Picture(k), false)}));
  return writer.Bytes();
}

constexpr std::uint8_t Png = 3, Dds = 4;

// The dictionary, its folder as extract --all-formats writes it in format, and 2 images
// painted over with other pictures (DDS: other blocks).
struct TImportFolder {
  fixtures::TTempFolder Folder;
  TMemorySource Source{"bench.txd", Dictionary()};
  std::string Dir = Folder.Path() + "/";
  std::uint8_t Format;

  explicit TImportFolder(std::uint8_t format) : Format(format) {
    TCatalogue textures;
    TExportFlags flags;
    fixtures::TNullReceiver receiver;
    LoadDictionary(Source, textures, flags, receiver, TWalk::Chunks);
    flags.assign(flags.size(), true);
    fixtures::TSilentDialogs dialogs;
    TPixelGrid pixels;
    TTextureHeader header;
    ExportTextures({.Format = Format, .Dir = Dir, .AllFormats = true}, flags, textures, Source, pixels, header,
                   dialogs);
    for (const int k : Edited) {
      if (Format == Png) {
        WritePng(EditedImage(k), Painted(k));
        continue;
      }
      TDdsTexture texture = ReadDds(EditedImage(k));
      texture.Levels[0] = fixtures::EncodeBlocks(Picture(1000 + k), false);
      WriteDds(EditedImage(k), texture);
    }
  }
  std::string EditedImage(int k) const {
    return Dir + "texture" + std::to_string(k) + (Format == Png ? ".png" : ".dds");
  }

private:
  static TPixelGrid Painted(int k) {
    const fixtures::TRgbaImage picture = Picture(1000 + k);
    TPixelGrid grid;
    grid.Resize(Side, Side);
    for (std::uint32_t y = 0; y < Side; ++y)
      for (std::uint32_t x = 0; x < Side; ++x) {
        const fixtures::TRgba p = picture.At(x, y);
        grid.At(x, y) = TPixel{p.Alpha} << 24 | TPixel{p.Red} << 16 | TPixel{p.Green} << 8 | p.Blue;
      }
    return grid;
  }
};

const TImportFolder& Folder(std::int64_t format) {
  static const TImportFolder png(Png);
  static const TImportFolder dds(Dds);
  return format == Png ? png : dds;
}

void BM_ImportWithTwoEdited(benchmark::State& state) {
  const TImportFolder& folder = Folder(state.range(0));
  for (auto _ : state) {
    TTextureDictionary dictionary = ReadTextureDictionary(folder.Source);
    const TImportReport report = ImportFolder(dictionary, folder.Source, folder.Dir, {});
    if (report.Replaced != Edited.size()) state.SkipWithError("the edited images were not found");
    benchmark::DoNotOptimize(TextureDictionaryBytes(dictionary));
  }
}
BENCHMARK(BM_ImportWithTwoEdited)->ArgName("format")->Arg(Png)->Arg(Dds)->Unit(benchmark::kMillisecond)->UseRealTime();

// What the import cannot do without: the 2 edited images made into their textures.
void BM_EncodeTheTwoEdited(benchmark::State& state) {
  const TImportFolder& folder = Folder(state.range(0));
  const TTextureDictionary dictionary = ReadTextureDictionary(folder.Source);
  for (auto _ : state)
    for (const int k : Edited)
      benchmark::DoNotOptimize(ReplacementFromImage(dictionary, static_cast<std::size_t>(k), folder.EditedImage(k), {}));
}
BENCHMARK(BM_EncodeTheTwoEdited)->ArgName("format")->Arg(Png)->Arg(Dds)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace quorbel
