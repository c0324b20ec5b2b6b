// The import path on hostile bytes. The first byte says what the rest is:
// - 0: a dictionary. Whatever the model reads of it is extracted as PNG (every format) and
//   as DDS into a folder, and the folder imported back: every texture must be found
//   unchanged, and the dictionary must write back as the very bytes.
// - otherwise: an image file, put into a folder beside a dictionary of every record layout
//   under the name of one texture with one extension (chosen by the second byte). Import
//   refuses it with an error of ours, or changes that texture alone.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "dictionary/catalogue.h"
#include "dictionary/errors.h"
#include "encode/dds_reader.h"
#include "encode/image_reader.h"
#include "export/batch_export.h"
#include "harness.h"
#include "import/folder_import.h"
#include "model/model_reader.h"
#include "model/model_writer.h"
#include "tests/support/null_receiver.h"
#include "tests/support/raster_writer.h"
#include "tests/support/silent_dialogs.h"

namespace quorbel::fuzz {

namespace {

// Whether every texture's level 0 fits the bounds, so that the export decodes little.
bool SmallEnough(const TTextureDictionary& dictionary, const TBounds& bounds) {
  if (dictionary.Textures.size() > bounds.MaxDecodes) return false;
  for (const TTextureRecord& record : dictionary.Textures)
    if (std::uint64_t{record.Fields.Width} * record.Fields.Height > bounds.MaxGridCells) return false;
  return true;
}

void Extract(const TDictionarySource& source, const std::string& dir, std::uint8_t format) {
  TCatalogue textures;
  TExportFlags flags;
  fixtures::TNullReceiver receiver;
  try {
    LoadDictionary(source, textures, flags, receiver, TWalk::Chunks);
  } catch (const EQuorbelError&) {
  }
  flags.assign(flags.size(), true);
  TExportSettings settings{.Format = format, .Dir = dir + "/", .AllFormats = true};
  fixtures::TSilentDialogs dialogs;
  TPixelGrid pixels;
  TTextureHeader header;
  ExportTextures(settings, flags, textures, source, pixels, header, dialogs, {.Written = [](const auto&) {}});
}

void RoundTrip(const std::vector<std::uint8_t>& bytes, const TBounds& bounds) {
  const TMemorySource source("fuzz.txd", bytes);
  TTextureDictionary dictionary;
  try {
    dictionary = ReadTextureDictionary(source);
  } catch (const EQuorbelError&) {
    return;
  }
  if (!SmallEnough(dictionary, bounds)) return;
  const fixtures::TTempFolder folder;
  try {
    for (const std::uint8_t format : {std::uint8_t{3}, std::uint8_t{4}}) Extract(source, folder.Path(), format);
  } catch (const EQuorbelError&) {
    return;  // a file the export could not write: nothing to compare
  }
  const TImportReport report = ImportFolder(dictionary, source, folder.Path(), {});
  if (report.Replaced != 0 || report.Added != 0 || !report.Unmatched.empty())
    Fail("an extracted folder did not import as unchanged");
  if (TextureDictionaryBytes(dictionary) != bytes) Fail("an unchanged import changed the dictionary's bytes");
}

TTextureDictionary Layouts() {
  using namespace fixtures;
  return ReadTextureDictionary(TDictionaryWriter()
                                   .Add(RasterTexture({.Name = "d3d8", .RasterFormat = Format565, .Compression = Dxt1,
                                                       .Width = 4, .Height = 4, .Levels = {Scrambled(8, 1)}}))
                                   .Add(D3D9Texture({.Name = "d3d9", .Levels = {Scrambled(4, 2)}}))
                                   .Add(XboxTexture({.Name = "xbox", .Levels = {Scrambled(8, 3)}}))
                                   .Bytes());
}

// Whether the image is small enough to encode within the fuzzer's time; refusals of the
// readers are import's to meet.
bool SmallImage(const std::vector<std::uint8_t>& file, const std::string& name) {
  try {
    if (IsDdsFile(file)) return DecodeDds(file, name).Width <= 64;
    const TRgbaImage image = DecodeImage(file, name);
    return image.Width <= 64 && image.Height <= 64;
  } catch (const EQuorbelError&) {
    return true;
  }
}

void ImportImage(std::uint8_t choice, const std::vector<std::uint8_t>& file) {
  static const char* const Names[] = {"d3d8", "d3d9", "xbox"};
  static const char* const Extensions[] = {".png", ".bmp", ".tga", ".dds", ".jpg"};
  const std::string name = std::string(Names[choice % 3]) + Extensions[choice / 3 % 5];
  if (!SmallImage(file, name)) return;
  const TTextureDictionary original = Layouts();
  const TMemorySource source("layouts.txd", TextureDictionaryBytes(original));
  TTextureDictionary dictionary = original;
  const fixtures::TTempFolder folder;
  fixtures::SaveFile(folder.File(name), file);
  try {
    const TImportReport report = ImportFolder(dictionary, source, folder.Path(), {});
    if (report.Replaced > 1 || report.Added != 0) Fail("one image changed more than its texture");
  } catch (const EQuorbelError&) {
    return;
  }
  if (dictionary.Textures.size() != original.Textures.size()) Fail("an import changed the number of textures");
  for (std::size_t k = 0; k < original.Textures.size(); ++k)
    if (k != choice % 3 && dictionary.Textures[k] != original.Textures[k]) Fail("an import changed another texture");
  TextureDictionaryBytes(dictionary);  // whatever import made must be writable
}

}  // namespace

void RunImport(const std::uint8_t* data, std::size_t size, const TBounds& bounds) {
  if (size < 2) return;
  if (data[0] == 0)
    RoundTrip(std::vector<std::uint8_t>(data + 1, data + size), bounds);
  else
    ImportImage(data[1], std::vector<std::uint8_t>(data + 2, data + size));
}

}  // namespace quorbel::fuzz
