// The DDS reader and the way from a DDS file into a dictionary: the reader refuses with its
// own error alone; what it reads writes back as a file that reads as itself, and goes into
// a new texture and in place of a Direct3D 8, Direct3D 9 and Xbox texture with its levels
// unchanged, in a dictionary that writes and reads back as itself.
#include <vector>

#include "dictionary/byte_sink.h"
#include "encode/dds_reader.h"
#include "encode/dds_textures.h"
#include "encode/encode_errors.h"
#include "export/dds_writer.h"
#include "harness.h"
#include "model/model_reader.h"
#include "model/model_writer.h"
#include "model/texture_edits.h"
#include "tests/support/raster_writer.h"

namespace quorbel::fuzz {

namespace {

bool SameTexture(const TDdsTexture& a, const TDdsTexture& b) {
  return a.Format.Compression == b.Format.Compression && a.Format.PixelFormat == b.Format.PixelFormat &&
         a.AlphaFlag == b.AlphaFlag && a.Width == b.Width && a.Height == b.Height && a.Levels == b.Levels;
}

// A dictionary of one texture of each layout, named "fuzz".
TTextureDictionary Layouts() {
  using namespace fixtures;
  const TBytes bytes = TDictionaryWriter()
                           .Add(RasterTexture({.Name = "fuzz", .RasterFormat = Format565, .Compression = Dxt1,
                                               .Width = 4, .Height = 4, .Levels = {TBytes(8, 1)}}))
                           .Add(D3D9Texture({.Name = "fuzz9", .Levels = {TBytes(4, 2)}}))
                           .Add(XboxTexture({.Name = "fuzzbox", .Levels = {TBytes(8, 3)}}))
                           .Bytes();
  return ReadTextureDictionary(bytes);
}

// The levels as the record stores them: one block of all of them for Xbox.
std::vector<TBytes> StoredLevels(const TDdsTexture& texture, const TTextureRecord& record) {
  if (record.Fields.Platform != TTextureFields::Xbox) return texture.Levels;
  TBytes all;
  for (const TBytes& level : texture.Levels) all.insert(all.end(), level.begin(), level.end());
  return {all};
}

// Every texture the file can become; a record layout that cannot hold the format refuses
// with the encoder's error.
void PutIntoDictionary(const TDdsTexture& texture) {
  TTextureDictionary dictionary = Layouts();
  const std::size_t layouts = dictionary.Textures.size();
  for (std::size_t i = 0; i < layouts; ++i) {
    try {
      const TTextureRecord& old = dictionary.Textures[i];
      TTextureRecord record = TextureFromDds(dictionary, texture, "fuzz.dds", "new" + std::to_string(i), {}, &old);
      if (record.Levels != StoredLevels(texture, record)) Fail("a replaced texture's levels differ from the file's");
      AddTexture(dictionary, std::move(record));
    } catch (const EEncodeRefused&) {
    }
  }
  const TBytes bytes = TextureDictionaryBytes(dictionary);
  if (ReadTextureDictionary(bytes) != dictionary) Fail("the dictionary does not read back as itself");
}

}  // namespace

void RunDds(const std::uint8_t* data, std::size_t size, const TBounds&) {
  const std::vector<std::uint8_t> bytes(data, data + size);
  TDdsTexture texture;
  try {
    texture = DecodeDds(bytes, "fuzz.dds");
  } catch (const EImageUnreadable&) {
    return;
  }
  TMemorySink sink;
  WriteDdsTo(sink, texture);
  if (!SameTexture(DecodeDds(sink.Bytes(), "again.dds"), texture)) Fail("a written DDS file reads back otherwise");
  PutIntoDictionary(texture);
}

}  // namespace quorbel::fuzz
