#pragma once
// Dictionaries laid out as the game's files are (every chunk with its id, true length and
// version), built byte by byte so that each test shows its file's shape in a line.
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "model/texture_dictionary.h"
#include "raster/raster_record.h"
#include "tests/support/dictionary_writer.h"

namespace quorbel::modeltest {

TBytes Le32Bytes(std::uint32_t value);
TBytes Concat(std::initializer_list<TBytes> parts);

// A chunk: id, the body's length, version, body.
TBytes Chunk(std::uint32_t id, const TBytes& body, std::uint32_t version = ViceCityVersion);

// The texture as a texture chunk holding a struct chunk of its true length (the
// fields, palette and levels that fixtures::TextureRecord writes, and structTail behind
// them) and an extension chunk with extensionBody.
TBytes GameRecord(const fixtures::TTextureSpec& texture, const TBytes& extensionBody = {}, const TBytes& structTail = {});

// The fields, palette and levels of texture: the struct body without a tail.
TBytes StructBody(const fixtures::TTextureSpec& texture);

struct TDictionaryShape {
  std::uint16_t Count = 0;
  std::uint16_t DeviceId = 0;
  TBytes StructTail;
  std::vector<TBytes> Chunks;  // behind the struct: records and any other chunk
  bool Extension = true;       // an empty extension chunk closes the dictionary
  TBytes Trailing;             // behind the dictionary chunk
  std::uint32_t Version = ViceCityVersion;
};
TBytes GameDictionary(const TDictionaryShape& shape);

// Records of every raster kind the fixtures make: every Direct3D 8 format, Direct3D 9 in
// its own formats (the Direct3D format picking the kind, a P8 palette, DXT, a cube map)
// and Xbox DXT.
std::vector<fixtures::TTextureSpec> EveryFixtureKind();

// A chunk found in written bytes: its header and where its body starts.
struct TChunkAt {
  std::uint32_t Id = 0;
  std::uint32_t Length = 0;
  std::uint32_t Version = 0;
  std::size_t Body = 0;
  std::size_t End() const { return Body + Length; }
};

// The chunks that fill bytes [begin, end) back to back. Throws std::runtime_error when they
// do not fill it exactly.
std::vector<TChunkAt> ChunksWithin(const TBytes& bytes, std::size_t begin, std::size_t end);

// Checks that record holds the level data (all levels' data for Xbox) that raster/ finds
// in bytes.
void ExpectLevelsAsRasterReads(const TBytes& bytes, const TRasterRecord& raster, const TTextureRecord& record);

// Where the first difference of two byte strings lies, for failure messages.
std::string FirstDifference(const TBytes& expected, const TBytes& actual);

}  // namespace quorbel::modeltest
