/*
 * Builds the benchmark dictionaries in memory and saves each under a fixed name in one shared
 * folder. Every accessor keeps its path in a function-local static, so the first call pays for
 * building and saving, and later calls only return the stored path.
 */
#include "viewer_files.h"

#include <random>

#include "tests/support/dictionary_writer.h"
#include "tools/sample_dictionary.h"

namespace quorbel::bench {

namespace {

fixtures::TTempFolder& Folder() {
  static fixtures::TTempFolder folder;
  return folder;
}

std::string Saved(const std::string& name, const fixtures::TBytes& bytes) {
  const std::string path = Folder().File(name);
  fixtures::SaveFile(path, bytes);
  return path;
}

// Random blocks: every palette code and endpoint pair occurs, as in a real texture.
fixtures::TBytes RandomLevel(bool withAlpha) {
  // The fixed seed makes the bytes the same in every run, which keeps timings comparable.
  std::mt19937 random(BigSide);
  // A block covers 4 x 4 pixels, so 2048 x 2048 / 16 is 262,144 blocks: 2,097,152 bytes at 8 each,
  // 4,194,304 at 16.
  fixtures::TBytes level(std::size_t{BigSide} * BigSide / 16 * (withAlpha ? 16 : 8));
  for (auto& byte : level) byte = static_cast<std::uint8_t>(random());
  return level;
}

}  // namespace

const std::string& SampleFile() {
  static const std::string path = Saved("demo.txd", sample::MakeSampleDictionary());
  return path;
}

const std::string& BigLevelFile(bool withAlpha) {
  // The array is initialised as a whole: the first call writes both files, whichever it asks for.
  static const std::string paths[2] = {
      Saved("colour.txd", fixtures::TDictionaryWriter()
                              .Add({.Name = "big", .Width = BigSide, .Height = BigSide, .Compression = 1,
                                    .Levels = {RandomLevel(false)}})
                              .Bytes()),
      Saved("alpha.txd", fixtures::TDictionaryWriter()
                             .Add({.Name = "big", .Width = BigSide, .Height = BigSide, .Compression = 3,
                                   .Levels = {RandomLevel(true)}})
                             .Bytes())};
  return paths[withAlpha ? 1 : 0];
}

const std::string& ManyTexturesFile() {
  static const std::string path = [] {
    fixtures::TDictionaryWriter writer;
    const fixtures::TBytes block = {0x00, 0xF8, 0x1F, 0x00, 0xE4, 0xE4, 0xE4, 0xE4};
    // The counter keeps the names distinct, from texture_0 to texture_131074.
    for (std::uint32_t k = 0; k < ManyTextures; ++k)
      writer.Add({.Name = "texture_" + std::to_string(k), .Levels = {block}});
    return Saved("many.txd", writer.Bytes());
  }();
  return path;
}

}  // namespace quorbel::bench
