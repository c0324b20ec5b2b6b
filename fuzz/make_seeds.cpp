// Writes the seed corpora: small dictionaries, sound and damaged, for the scan, the
// whole path, the list --json document and the dictionary model, prefixed block data for
// the decoder, and small archives for the archive reader and writer. Run with the corpus folder as its
// argument; the output is committed under fuzz/corpus.
#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <tuple>
#include <vector>

#include "tests/support/archive_writer.h"
#include "tests/support/block_encoder.h"
#include "tests/support/dds_file.h"
#include "tests/support/dictionary_writer.h"
#include "tests/support/raster_writer.h"

namespace {

using quorbel::fixtures::TArchiveWriter;
using quorbel::fixtures::TBytes;
using quorbel::fixtures::TRgbaImage;
using quorbel::fixtures::TDictionaryWriter;
using quorbel::fixtures::TTextureSpec;

// Block data that is not all one value, so that palettes and indices vary.
TBytes Blocks(std::size_t size, std::uint8_t seed) {
  // The bytes depend on the size and seed alone, so running the program again gives the same
  // files, and a longer run begins with the bytes of a shorter one of the same seed.
  TBytes bytes(size);
  // Unsigned arithmetic wraps modulo 2^32, the same on every machine; the 1 added keeps a seed of
  // 0 from starting at state 0.
  std::uint32_t state = seed * 2654435761u + 1;
  for (auto& b : bytes) {
    state = state * 1103515245u + 12345u;
    // Bits 16 to 23 are used because the low bits of such a generator repeat quickly: with an odd
    // factor and an odd increment, bit 0 merely alternates.
    b = static_cast<std::uint8_t>(state >> 16);
  }
  return bytes;
}

// A picture with distinct colours per channel and a ramp of alpha, so that real palettes
// and every alpha value occur.
TRgbaImage Picture(std::uint32_t width, std::uint32_t height) {
  // At 8 x 8 the first value runs 0, 31, 63 up to 223 across a row, and the last climbs down each
  // column in turn from 0 to 251. The third wraps past 255: in the 12 x 8 picture the far corner
  // has 18 * 16 = 288, stored as 32. With a width or height of 0 the loops do not run, so nothing
  // is divided by zero.
  TRgbaImage image(width, height);
  for (std::uint32_t y = 0; y < height; ++y)
    for (std::uint32_t x = 0; x < width; ++x)
      image.At(x, y) = {static_cast<std::uint8_t>(x * 255 / width), static_cast<std::uint8_t>(y * 255 / height),
                        static_cast<std::uint8_t>((x + y) * 16), static_cast<std::uint8_t>((x * height + y) * 255 / (width * height))};
  return image;
}

// Gives an identical texture on each call, which ExtensionInPlace needs when it measures this
// record apart from the dictionary. Several dictionaries and archives are built on it, so a change
// here alters all their files.
TTextureSpec Opaque8x8() {
  return {.Name = "grass", .Width = 8, .Height = 8, .Compression = 1,
          .Levels = quorbel::fixtures::EncodeMipmapChain(Picture(8, 8), false)};
}

// Not square, and with alpha: level 0 is two blocks side by side, each 16 bytes because the alpha
// half comes before the colours.
TTextureSpec Alpha8x4() {
  return {.Name = "fence", .AlphaName = "fencem", .Width = 8, .Height = 4, .Compression = 3,
          .Levels = quorbel::fixtures::EncodeMipmapChain(Picture(8, 4), true)};
}

// Lets a table entry be written as one chain of writer calls; the writer is this call's own, so no
// state passes from one seed to the next.
TBytes Dictionary(TDictionaryWriter writer) { return writer.Bytes(); }

// As San Andreas files are: a device id beside the 2-byte count, and records of the other
// layouts.
TBytes DeviceIdDictionary() {
  using namespace quorbel::fixtures;
  // The number of records added here must stay in step with the count written over the header
  // below.
  TBytes bytes = TDictionaryWriter()
                     .Add(D3D9Texture({.Name = "sa", .RasterFormat = Format565, .D3DFormat = D3DDxt('1'),
                                       .Flags = D3D9Compressed, .Depth = 16, .Width = 4, .Height = 4,
                                       .Levels = {Blocks(8, 20)}}))
                     .Add(XboxTexture({.Name = "box", .Levels = {Blocks(8, 21)}}))
                     .Bytes();
  // Offset 24 is the count, behind two chunk headers of 12 bytes. The value puts 2 in the low half
  // as the count and 2 in the high half as the device id; read as one 32-bit count it would be
  // 131074.
  PutLe32(bytes, 24, 2 | 2 << 16);
  return bytes;
}

// The dictionary's extension chunk where the game's walk expects its second texture.
TBytes ExtensionInPlace() {
  // The count stays 2 although only one texture chunk is left once the id below is overwritten.
  TBytes bytes = TDictionaryWriter().Add(Opaque8x8()).Add(Alpha8x4()).Bytes();
  // The first record starts at 28: 12 bytes of dictionary header, 12 of struct header and 4 of
  // count. Adding its whole size, headers included, gives the start of the second.
  const std::size_t second = 28 + quorbel::fixtures::TextureRecord(Opaque8x8()).size();
  // Only the id changes. The chunk keeps the length and body of the texture it was, so stepping
  // over it by its length still lands where the record ended.
  quorbel::fixtures::PutLe32(bytes, second, 0x03);
  return bytes;
}

// A file to write, and for the dictionaries also the key that Seed looks up.
struct TSeed {
  // Must be unique within a corpus folder, since Write uses it as the file name. ImportSeeds also
  // takes the extension of image seeds from it.
  std::string Name;
  TBytes Bytes;
};

// Must stay above the archive tables: objects of one source file are initialised in the order of
// their definitions, and those tables call Seed, which reads this one. The damage is in numbers
// that disagree with the data. In level_past_end a 16 x 16 texture needs 16 blocks of 8 bytes, so
// it declares 128 bytes but holds 40; in short_header the bytes end after 26, halfway through the
// count at offset 24.
TSeed DictionarySeeds[] = {
    {"valid.txd", Dictionary(TDictionaryWriter().Add(Opaque8x8()).Add(Alpha8x4()))},
    {"uncompressed.txd",
     Dictionary(TDictionaryWriter().Add({.Name = "sky", .AlphaName = "skya", .AlphaFlag = 1, .Width = 4,
                                         .Height = 2, .Depth = 32, .Compression = 0, .Levels = {Blocks(32, 6)}}))},
    {"count_past_records.txd", Dictionary(TDictionaryWriter().Add(Opaque8x8()).Count(3))},
    {"huge_count.txd", Dictionary(TDictionaryWriter().Add(Alpha8x4()).Count(0xFFFFFFFFu))},
    {"zero_width.txd",
     Dictionary(TDictionaryWriter().Add(Opaque8x8()).Add({.Name = "flat", .Width = 0, .Height = 4,
                                                          .Levels = {Blocks(8, 7)}}))},
    {"record_length_100.txd",
     Dictionary(TDictionaryWriter().Add({.Name = "loop", .Width = 8, .Height = 8, .Compression = 1,
                                         .Levels = {Blocks(32, 8)}, .RecordLength = 100}).Count(1000))},
    {"record_length_backwards.txd",
     Dictionary(TDictionaryWriter().Add({.Name = "back", .Width = 4, .Height = 4, .Compression = 3,
                                         .Levels = {Blocks(16, 9)}, .RecordLength = 20}).Count(50))},
    {"level_past_end.txd",
     Dictionary(TDictionaryWriter().Add({.Name = "cut", .Width = 16, .Height = 16, .Compression = 1,
                                         .Levels = {Blocks(40, 10)}, .RecordLength = 144,
                                         .StoredSizes = {128}}))},
    {"device_id.txd", DeviceIdDictionary()},
    {"extension_in_place.txd", ExtensionInPlace()},
    {"short_header.txd", TBytes{0x16, 0, 0, 0, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 2, 0}},
    {"not_a_dictionary.txd", TBytes{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R', 0, 0, 1, 0,
                                    0, 0, 1, 0, 8, 6, 0, 0, 0, 0x5C, 0x72, 0xA8, 0x66}},
};

// Builds the 5-byte prefix that RunDecode takes off again. The dimensions are not checked against
// the block data, so a seed may hold too few bytes or too many.
TBytes DecodeInput(std::uint16_t width, std::uint16_t height, bool alpha, TBytes blocks) {
  // Low byte first, whatever the machine: a width of 8192 becomes 0x00, 0x20. RunDecode looks at
  // bit 0 of the fifth byte alone.
  TBytes bytes{static_cast<std::uint8_t>(width), static_cast<std::uint8_t>(width >> 8),
               static_cast<std::uint8_t>(height), static_cast<std::uint8_t>(height >> 8),
               static_cast<std::uint8_t>(alpha ? 1 : 0)};
  bytes.insert(bytes.end(), blocks.begin(), blocks.end());
  return bytes;
}

// Each size is there for an edge. 10 x 8 has 2 x 2 whole blocks, 64 bytes with alpha, and two
// pixel columns that no block covers. 16 x 16 needs 128 bytes and gets 37, which is four blocks
// and part of a fifth. 3 x 3 has no whole block, so its 8 bytes stay unread. 8192 x 4096 is 2^25
// cells, exactly what ReplayBounds allows, so a replay does not skip it.
TSeed DecodeSeeds[] = {
    {"one_block", DecodeInput(4, 4, false, Blocks(8, 11))},
    {"encoded_picture_alpha", DecodeInput(12, 8, true, quorbel::fixtures::EncodeBlocks(Picture(12, 8), true))},
    {"one_block_alpha", DecodeInput(4, 4, true, Blocks(16, 12))},
    {"partial_blocks_alpha", DecodeInput(10, 8, true, Blocks(64, 13))},
    {"cut_short", DecodeInput(16, 16, false, Blocks(37, 14))},
    {"below_one_block", DecodeInput(3, 3, false, Blocks(8, 15))},
    {"zero_width", DecodeInput(0, 8, true, Blocks(16, 16))},
    {"at_grid_limit", DecodeInput(8192, 4096, false, Blocks(24, 17))},
    {"beyond_grid_limit", DecodeInput(65535, 65535, true, Blocks(16, 18))},
};

// Dictionaries of the seeds above as entries of archives, sound and damaged.
TBytes Seed(const char* name) {
  // Returns a copy, so that an archive can take the bytes while the table keeps its own.
  for (const TSeed& seed : DictionarySeeds)
    if (std::string(seed.Name) == name) return seed.Bytes;
  // An unknown name gives empty bytes and no error: when a dictionary seed is renamed, its callers
  // must follow, or their entries become empty.
  return {};
}

// Initialised after DictionarySeeds, which Seed reads here. The name that starts with a zero byte
// is given with its length of 7, because a string made from the literal alone would end at that
// byte and be empty. short_v2 stops two bytes into the count that follows the four letters.
TSeed ArchiveSeeds[] = {
    {"valid_v2.img", TArchiveWriter()
                         .Add({.Name = "valid.txd", .Data = Seed("valid.txd")})
                         .Add({.Name = "SKY.TXD", .Data = Seed("uncompressed.txd")})
                         .Add({.Name = "car.dff", .Data = Blocks(100, 19)})
                         .ImageV2()},
    {"damaged_members_v2.img", TArchiveWriter()
                                   .Add({.Name = "count.txd", .Data = Seed("count_past_records.txd")})
                                   .Add({.Name = "past.txd", .Data = Seed("level_past_end.txd")})
                                   .Add({.Name = "back.txd", .Data = Seed("record_length_backwards.txd")})
                                   .ImageV2()},
    {"damaged_entries_v2.img", TArchiveWriter()
                                   .Add({.Name = "far.txd", .Data = Seed("valid.txd"), .OffsetSectors = 4000})
                                   .Add({.Name = std::string("\0noname", 7), .Data = Blocks(10, 20)})
                                   .Add({.Name = "both_sizes.txd", .Data = Seed("valid.txd"), .SizeSectors = 0,
                                         .ArchiveSectors = 1})
                                   .Add({.Name = "twenty-four_characters_x", .Data = Seed("valid.txd")})
                                   .ImageV2()},
    {"huge_count_v2.img", TArchiveWriter().Add({.Name = "valid.txd", .Data = Seed("valid.txd")}).Count(0xFFFFFFFFu).ImageV2()},
    {"directory_v1.dir", TArchiveWriter()
                             .Add({.Name = "a.txd", .Data = {}, .OffsetSectors = 0})
                             .Add({.Name = "b.txd", .Data = Blocks(3000, 21)})
                             .DirectoryV1()},
    {"short_v2.img", TBytes{'V', 'E', 'R', '2', 3, 0}},
};

// Version 1 archives for the archive writer: the .dir's length in 2 bytes, the .dir, the .img.
TBytes PackedV1(const TArchiveWriter& archive) {
  // Both halves come from the same writer, so the directory describes the very image packed behind
  // it.
  const TBytes directory = archive.DirectoryV1(), image = archive.ImageV1();
  // The length tells a reader where the .dir ends and the .img begins. Two bytes hold at most
  // 65535 and the casts drop anything above, so the directory must stay shorter than that; the
  // archives packed here have at most three entries.
  TBytes packed{static_cast<std::uint8_t>(directory.size()), static_cast<std::uint8_t>(directory.size() >> 8)};
  packed.insert(packed.end(), directory.begin(), directory.end());
  packed.insert(packed.end(), image.begin(), image.end());
  return packed;
}

// Also reads DictionarySeeds through Seed while it is initialised, so it too must stay below that
// table.
TSeed ArchiveEditSeeds[] = {
    {"valid_v1.bin", PackedV1(TArchiveWriter()
                                  .Add({.Name = "grass.txd", .Data = Seed("valid.txd")})
                                  .Add({.Name = "past.txd", .Data = Blocks(3000, 21)})
                                  .Add({.Name = "Sky.TXD", .Data = Seed("valid.txd")}))},
    {"cut_v1.bin", [] {
       TBytes packed = PackedV1(TArchiveWriter()
                                    .Add({.Name = "a.txd", .Data = Blocks(3000, 21)})
                                    .Add({.Name = "b.txd", .Data = Seed("valid.txd")}));
       // The .img lies last, so the cut shortens it alone, while the length and the .dir stay
       // whole. The 3000 bytes of the first entry ensure that there are 100 to take away.
       packed.resize(packed.size() - 100);
       return packed;
     }()},
};

// One texture record at offset 0: every raster kind with all its levels, and a few damaged.
std::vector<TSeed> RasterSeeds() {
  using namespace quorbel::fixtures;
  // Made on each call rather than as a table, since loops and conversions build the list.
  std::vector<TSeed> seeds;
  // The texture's own name becomes the file name, so the formats in the list need distinct names.
  for (const TTextureSpec& texture : EveryRasterFormat()) seeds.push_back({texture.Name, TextureRecord(texture)});
  // 16 x 16 is 4 x 4 blocks of 16 bytes, hence 256.
  seeds.push_back({"dxt5_16x16", TextureRecord(RasterTexture({.RasterFormat = Format4444, .Compression = Dxt5,
                                                               .AlphaFlag = 1, .Width = 16, .Height = 16,
                                                               .Levels = {Blocks(256, 19)}}))});
  // 70 x 9: rows of 18 blocks, more than the decoders form together, with partial blocks.
  for (const auto& [name, compression, blockBytes] :
       {std::tuple{"dxt1_wide", Dxt1, 8}, std::tuple{"dxt3_wide", Dxt3, 16}, std::tuple{"dxt5_wide", Dxt5, 16}})
    seeds.push_back({name, TextureRecord(RasterTexture({.RasterFormat = Format4444, .Compression = compression,
                                                        .AlphaFlag = 1, .Width = 70, .Height = 9,
                                                        .Levels = {Blocks(18 * 3 * blockBytes, 24)}}))});
  // A palette of 256 entries of 4 bytes takes 1024 bytes, so this one stops six entries early and
  // no level follows it.
  seeds.push_back({"pal8_cut_short", TextureRecord(RasterTexture({.RasterFormat = FormatPal8 | Format888, .Width = 4,
                                                                   .Height = 4, .Palette = Blocks(1000, 20)}))});
  // The 8 bytes give each of the four pixels two, so it is the format word that sets this record
  // apart, not a lack of data.
  seeds.push_back({"unknown_format", TextureRecord(RasterTexture({.RasterFormat = 0x0700, .Width = 2, .Height = 2,
                                                                   .Levels = {Blocks(8, 21)}}))});
  // With two pixels to a byte and each row rounded up, 3 x 3 takes three rows of 2 bytes, so 7
  // bytes leave one over; with a byte for each pixel it would take 9.
  seeds.push_back({"pal4_byte_to_spare", TextureRecord(RasterTexture({.RasterFormat = FormatPal4 | Format8888, .Width = 3,
                                                                       .Height = 3, .Palette = Blocks(128, 22),
                                                                       .Levels = {Blocks(7, 23)}}))});
  // At a byte for each pixel the levels need 4 bytes and 1 byte, yet both are stored as 8, so a
  // stored size cannot be taken for the size of the pixels.
  seeds.push_back({"pal8_gta3_small_levels", TextureRecord(RasterTexture({.RasterFormat = FormatPal8 | Format8888,
                                                                           .Width = 2, .Height = 2,
                                                                           .Palette = Blocks(1024, 25),
                                                                           .Levels = {Blocks(8, 26), Blocks(8, 27)}}))});
  // Level 1 is 2 x 2 at 4 bytes a pixel, 16 bytes, and gets 15. The levels before and after it
  // have their full 64 and 4 bytes, so the fault lies in the middle of the chain.
  seeds.push_back({"level_1_too_small", TextureRecord(RasterTexture({.RasterFormat = Format8888, .Width = 4, .Height = 4,
                                                                      .Levels = {Blocks(64, 28), Blocks(15, 29),
                                                                                 Blocks(4, 30)}}))});
  // The other layouts: Direct3D 9 (the Direct3D format picks the kind) and Xbox (levels
  // back to back after one size), 5 x 3 with their levels.
  const std::tuple<const char*, std::uint32_t, std::uint32_t, std::size_t> d3d9[] = {
      {"d3d9_a8", D3DA8, 0, 1},          {"d3d9_a8l8", D3DA8L8, 0, 2},   {"d3d9_8888", D3DA8R8G8B8, Format8888, 4},
      {"d3d9_565", D3DR5G6B5, Format565, 2}, {"d3d9_l8", D3DL8, FormatLum8, 1}};
  // Level 0 has 5 x 3 = 15 pixels; halving and rounding down makes level 1 2 x 1, so 2 pixels.
  // Both are multiplied by the pixel size, which must therefore match the format in its row of the
  // table.
  for (const auto& [name, d3dFormat, word, pixelBytes] : d3d9)
    seeds.push_back({name, TextureRecord(D3D9Texture({.Name = name, .RasterFormat = word, .D3DFormat = d3dFormat,
                                                      .Flags = D3D9Alpha, .Width = 5, .Height = 3,
                                                      .Levels = {Blocks(15 * pixelBytes, 31), Blocks(2 * pixelBytes, 32)}}))});
  // Stands apart from the table above, which has no column for a palette. Each of the 15 pixels is
  // one index byte.
  seeds.push_back({"d3d9_p8", TextureRecord(D3D9Texture({.RasterFormat = FormatPal8 | Format8888, .D3DFormat = D3DP8,
                                                         .Width = 5, .Height = 3, .Palette = Blocks(1024, 33),
                                                         .Levels = {Blocks(15, 34)}}))});
  // Blocks cover 4 x 4 pixels and partial ones are stored whole: 5 x 3 takes two blocks, and level
  // 1 at 2 x 1 still takes one.
  for (const auto& [name, digit, blockBytes] : {std::tuple{"d3d9_dxt1", '1', 8}, std::tuple{"d3d9_dxt5", '5', 16}})
    seeds.push_back({name, TextureRecord(D3D9Texture({.RasterFormat = Format4444, .D3DFormat = D3DDxt(digit),
                                                      .Flags = D3D9Alpha | D3D9Compressed, .Width = 5, .Height = 3,
                                                      .Levels = {Blocks(2 * blockBytes, 35), Blocks(blockBytes, 36)}}))});
  // The six entries of Levels are the faces of the cube, one byte each, and not a chain of six
  // levels, so MipCount is set to 1 by hand.
  seeds.push_back({"d3d9_cube", TextureRecord(D3D9Texture({.RasterFormat = 0, .D3DFormat = D3DA8, .Flags = D3D9CubeMap,
                                                           .Levels = {Blocks(1, 37), Blocks(1, 38), Blocks(1, 39),
                                                                      Blocks(1, 40), Blocks(1, 41), Blocks(1, 42)},
                                                           .MipCount = 1}))});
  // The levels 5 x 3, 2 x 1 and 1 x 1 take two, one and one blocks, so the single stored size
  // covers 32 bytes with blocks of 8 and 64 with blocks of 16.
  for (const auto& [name, compression, blockBytes] :
       {std::tuple{"xbox_dxt1", XboxDxt1, 8}, std::tuple{"xbox_dxt4", XboxDxt4, 16}})
    seeds.push_back({name, TextureRecord(XboxTexture({.Compression = compression, .Width = 5, .Height = 3,
                                                      .Levels = {Blocks(2 * blockBytes, 43), Blocks(blockBytes, 44),
                                                                 Blocks(blockBytes, 45)}}))});
  return seeds;
}

// Writes the low byte first by shifting, so the files do not depend on the byte order of the
// machine that makes them.
TBytes Le32(std::uint32_t value) {
  return {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8), static_cast<std::uint8_t>(value >> 16),
          static_cast<std::uint8_t>(value >> 24)};
}

// A part may be a braced list of byte values: {0} is then one zero byte, not a length of zero.
// Empty parts add nothing, which lets callers pass an optional tail without a test.
TBytes Join(std::initializer_list<TBytes> parts) {
  TBytes bytes;
  for (const TBytes& part : parts) bytes.insert(bytes.end(), part.begin(), part.end());
  return bytes;
}

// The third word of each header that Chunk writes, so nested chunks agree on it.
constexpr std::uint32_t ViceCity = 0x0C02FFFF;

// The size counts the body without its own 12-byte header, but with the headers of chunks nested
// in it. Chunks are therefore built from the inside out; an empty one is 12 bytes long and states
// a size of 0.
TBytes Chunk(std::uint32_t id, const TBytes& body) {
  return Join({Le32(id), Le32(static_cast<std::uint32_t>(body.size())), Le32(ViceCity), body});
}

// The record of texture with tail at the end of its struct and an extension chunk behind it.
TBytes GameRecord(const TTextureSpec& texture, const TBytes& extension, const TBytes& tail = {}) {
  const TBytes record = quorbel::fixtures::TextureRecord(texture);
  // Drops the texture's and the struct's headers, 12 bytes each, because their sizes would be
  // wrong once a tail is added. This relies on the struct being the last thing in the record.
  const TBytes structBody(record.begin() + 24, record.end());
  // Wrapping anew makes both sizes follow the content: a tail of 3 bytes adds 3 to the struct's
  // size and to the texture's. The extension chunk is written even when it has no body.
  return Chunk(0x15, Join({Chunk(0x01, Join({structBody, tail})), Chunk(0x03, extension)}));
}

// The low half of countAndDevice is the count and the high half the device id. It is not derived
// from chunks, so a seed can declare more textures than it holds or leave chunks of other kinds
// uncounted.
TBytes GameDictionary(std::uint32_t countAndDevice, const std::vector<TBytes>& chunks, const TBytes& structTail = {},
                      const TBytes& trailing = {}) {
  // The tail lies inside the struct, behind the count: two bytes of tail make its size 6 instead
  // of 4.
  TBytes body = Chunk(0x01, Join({Le32(countAndDevice), structTail}));
  // Keeps the order given, so a foreign chunk can stand between two textures.
  for (const TBytes& chunk : chunks) body = Join({body, chunk});
  // The trailing bytes come after the dictionary chunk and are not part of its size, like padding
  // at the end of a file.
  return Join({Chunk(0x16, Join({body, Chunk(0x03, {})})), trailing});
}

// Dictionaries in the full shape of the game's files, for the model: extensions in the
// records and the dictionary, chunks the model keeps as they are, tails and padding, the
// other layouts, and a few damaged ones.
std::vector<TSeed> ModelSeeds() {
  using namespace quorbel::fixtures;
  // A complete chunk of 15 bytes, made to be the body of a record's extension chunk, which then
  // states a size of 15.
  const TBytes plugin = Chunk(0x0253F2F6, {1, 2, 3});
  TBytes loose = Dictionary(TDictionaryWriter().Add(Opaque8x8()));
  // The record starts at 28; its own header takes 12 bytes and the struct's id 4 more, which makes
  // 44 the offset of the struct's size.
  PutLe32(loose, 28 + 16, 0);  // the record's struct length, which the game never reads
  // game_shape declares 2 although three chunks follow, because the one between the textures is
  // not a texture. These seeds also go to the import corpus, so a seed added here appears in both.
  return {
      {"game_shape.txd", GameDictionary(2, {GameRecord(Opaque8x8(), plugin), Chunk(0x50, {7, 7}),
                                            GameRecord(Alpha8x4(), {})}, {}, TBytes(64, 0))},
      {"layouts.txd",
       GameDictionary(3, {GameRecord(D3D9Texture({.Name = "d3d9", .RasterFormat = Format565, .D3DFormat = D3DDxt('1'),
                                                  .Flags = D3D9Compressed, .Depth = 16, .Width = 4, .Height = 4,
                                                  .Levels = {Blocks(8, 50)}}), plugin),
                          GameRecord(D3D9Texture({.Name = "cube", .D3DFormat = D3DA8, .Flags = D3D9CubeMap,
                                                  .Levels = {Blocks(1, 51), Blocks(1, 52), Blocks(1, 53), Blocks(1, 54),
                                                             Blocks(1, 55), Blocks(1, 56)}, .MipCount = 1}), {}),
                          GameRecord(XboxTexture({.Name = "xbox", .Levels = {Blocks(8, 57)}}), {})})},
      {"paletted.txd", GameDictionary(1, {GameRecord(RasterTexture({.Name = "pal4", .RasterFormat = FormatPal4 | Format8888,
                                                                    .Width = 2, .Height = 2, .Palette = Blocks(128, 58),
                                                                    .Levels = {Blocks(4, 59)}}), {})})},
      {"struct_tails.txd", GameDictionary(1, {GameRecord(Opaque8x8(), {}, {4, 5, 6})}, {9, 9})},
      {"device_id.txd", DeviceIdDictionary()},
      {"loose_struct.txd", loose},
      {"empty.txd", GameDictionary(0, {})},
      {"count_beyond_records.txd", GameDictionary(3, {GameRecord(Alpha8x4(), {})})},
      {"level_past_end.txd", Seed("level_past_end.txd")},
      {"not_a_dictionary.txd", Seed("not_a_dictionary.txd")},
  };
}

// Indexed BMP files (40-byte header, rows of 4 bytes) with colours palette entries and
// the pixel data offset given, sound and damaged, and a 24-bit one.
TBytes IndexedBitmap(std::uint16_t bits, std::uint32_t colours, std::uint32_t width, std::uint32_t height,
                     std::uint32_t offset = 0) {
  // Rounds a row up to whole 32-bit words: 13 pixels of 1 bit take 4 bytes, 9 pixels of 4 bits
  // take 8, and 5 pixels of 24 bits take 16.
  const std::uint32_t rowBytes = (width * bits + 31) / 32 * 4;
  // 54 is the 14-byte file header and the 40-byte info header; five palette entries of 4 bytes
  // then put the pixels at 74.
  const std::uint32_t trueOffset = 54 + 4 * colours;
  // A given offset changes only that header field, while the pixels stay where they are; 0 stands
  // for the true place. With an offset of 20 PaletteOf finds no entry, since the palette would
  // begin at 54.
  TBytes header = Join({{'B', 'M'}, Le32(trueOffset + rowBytes * height), Le32(0), Le32(offset ? offset : trueOffset),
                        Le32(40), Le32(width), Le32(height), {1, 0, static_cast<std::uint8_t>(bits), 0}, Le32(0),
                        Le32(rowBytes * height), Le32(2835), Le32(2835), Le32(colours), Le32(0)});
  // The seeds depend on the bit depth, so palette and pixels differ from each other and between
  // depths. The fourth byte of an entry is arbitrary too; PaletteOf ignores it and uses 255.
  return Join({header, Blocks(4 * colours, 50 + bits), Blocks(rowBytes * height, 60 + bits)});
}

std::vector<TSeed> ImageSeeds() {
  // The pixels are arbitrary bytes, so short palettes meet indices beyond their end: with five
  // colours at 4 bits, the values 5 to 15 have no entry. Names must keep their extension, which
  // ImportSeeds reads.
  return {
      {"bmp8_full_palette.bmp", IndexedBitmap(8, 256, 7, 3)},
      {"bmp8_one_colour.bmp", IndexedBitmap(8, 1, 256, 8)},
      {"bmp8_offset_inside_headers.bmp", IndexedBitmap(8, 4, 4, 2, 20)},
      {"bmp4_five_colours.bmp", IndexedBitmap(4, 5, 9, 3)},
      {"bmp1_two_colours.bmp", IndexedBitmap(1, 2, 13, 2)},
      {"bmp24.bmp", IndexedBitmap(24, 0, 5, 3)},
      {"tga32.tga", Join({{0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 0, 2, 0, 32, 0x28}, Blocks(24, 70)})},
  };
}

// DDS files of each kind of pixel format, sound and damaged.
std::vector<TSeed> DdsSeeds() {
  using namespace quorbel::fixtures;
  // 3 x 2 pixels of 4 bytes are 24 bytes, and level 1 is a single pixel.
  const TDdsFixture rgba{.Width = 3, .Height = 2, .PixelFlags = DdsRgbFlag | DdsAlphaPixelsFlag, .FourCc = 0, .BitCount = 32,
                      .Masks = {0xFF0000, 0xFF00, 0xFF, 0xFF000000}, .Levels = {Blocks(24, 30), Blocks(4, 31)}};
  // Two bytes a pixel: the first mask puts the luminance in the low byte and the last the alpha in
  // the high one.
  const TDdsFixture a8l8{.Width = 2, .Height = 2, .PixelFlags = DdsLuminanceFlag | DdsAlphaPixelsFlag, .FourCc = 0,
                      .BitCount = 16, .Masks = {0xFF, 0, 0, 0xFF00}, .Levels = {Blocks(8, 32)}};
  TBytes cut = DdsFile({.Width = 8, .Height = 8, .Levels = {Blocks(32, 33)}});
  // The header still describes four blocks of 8 bytes, of which 27 bytes remain: three blocks and
  // 3 bytes of the last.
  cut.resize(cut.size() - 5);
  // dxt5_odd halves 6 x 3 to 3 x 1 and 1 x 1, which take two, one and one blocks of 16 bytes.
  // too_many_levels states 40 levels and holds one.
  return {
      {"dxt1_mipmaps.dds", DdsFile({.Width = 8, .Height = 8, .Levels = {quorbel::fixtures::EncodeBlocks(Picture(8, 8), false),
                                                                        Blocks(8, 34), Blocks(8, 35), Blocks(8, 36)}})},
      {"dxt1_alpha.dds", DdsFile({.PixelFlags = DdsFourCcFlag | DdsAlphaPixelsFlag, .Levels = {Blocks(8, 37)}})},
      {"dxt5_odd.dds", DdsFile({.Width = 6, .Height = 3, .FourCc = DdsDxt('5'),
                                .Levels = {Blocks(32, 38), Blocks(16, 39), Blocks(16, 40)}})},
      {"rgba_8888.dds", DdsFile(rgba)},
      {"a8l8.dds", DdsFile(a8l8)},
      {"cut_short.dds", cut},
      {"cube_map.dds", DdsFile({.Levels = {Blocks(8, 41)}, .Caps2 = 0xFE00})},
      {"too_many_levels.dds", DdsFile({.Levels = {Blocks(8, 42)}, .MipCountOverride = 40})},
  };
}

// For the import path: the model's dictionaries behind a 0, to be extracted and imported
// back; image and DDS files behind a 1 and the choice of texture and extension (texture +
// 3 x extension: .png, .bmp, .tga, .dds, .jpg), to be imported beside a dictionary.
std::vector<TSeed> ImportSeeds() {
  std::vector<TSeed> seeds;
  // The leading 0 makes RunImport take the rest as a dictionary, and the prefix keeps these names
  // apart from those of the image seeds.
  for (const TSeed& seed : ModelSeeds()) seeds.push_back({"dictionary_" + seed.Name, Join({{0}, seed.Bytes})});
  // Every raster format, and the first texture's name twice, which extract numbers.
  TDictionaryWriter every;
  for (const TTextureSpec& texture : quorbel::fixtures::EveryRasterFormat()) every.Add(texture);
  every.Add(quorbel::fixtures::EveryRasterFormat().front());
  seeds.push_back({"dictionary_every_format.txd", Join({{0}, every.Bytes()})});
  std::uint8_t texture = 0;
  // The counter is captured by reference and runs on through both loops below, so successive files
  // go to d3d8, d3d9 and xbox in turn.
  const auto image = [&](const TSeed& seed) {
    const std::string name = seed.Name;
    const std::uint8_t extension = name.ends_with(".bmp") ? 1 : name.ends_with(".tga") ? 2 : name.ends_with(".dds") ? 3 : 0;
    // ImportImage takes this byte apart with % 3 and / 3 % 5. The first DDS file is the eighth
    // image, so its byte is 7 % 3 + 3 * 3 = 10, which gives d3d9 and .dds.
    seeds.push_back({"image_" + name, Join({{1, static_cast<std::uint8_t>(texture++ % 3 + 3 * extension)}, seed.Bytes})});
  };
  // The order matters: a seed inserted here shifts the texture chosen for all that come after it.
  for (const TSeed& seed : ImageSeeds()) image(seed);
  for (const TSeed& seed : DdsSeeds()) image(seed);
  return seeds;
}

void Write(const std::filesystem::path& folder, const TSeed& seed) {
  // Makes missing parents as well and accepts a folder that is already there, so the corpus folder
  // need not exist beforehand.
  std::filesystem::create_directories(folder);
  quorbel::fixtures::SaveFile((folder / seed.Name).string(), seed.Bytes);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s CORPUS_FOLDER\n", argv[0]);
    return 2;
  }
  const std::filesystem::path corpus = argv[1];
  // Files are only written, not removed, so one whose seed is renamed or dropped stays in the
  // corpus until it is deleted by hand.
  for (const TSeed& seed : DictionarySeeds) {
    Write(corpus / "scan", seed);
    Write(corpus / "whole_path", seed);
    Write(corpus / "list_json", seed);
  }
  for (const TSeed& seed : DecodeSeeds) Write(corpus / "decode", seed);
  for (const TSeed& seed : ArchiveSeeds) {
    Write(corpus / "archive", seed);
    Write(corpus / "archive_edit", seed);
  }
  // These share a folder with the archives written just above, so their names must differ from
  // those too.
  for (const TSeed& seed : ArchiveEditSeeds) Write(corpus / "archive_edit", seed);
  for (const TSeed& seed : RasterSeeds()) Write(corpus / "raster", seed);
  for (const TSeed& seed : ModelSeeds()) Write(corpus / "model", seed);
  for (const TSeed& seed : ImageSeeds()) Write(corpus / "image", seed);
  for (const TSeed& seed : DdsSeeds()) Write(corpus / "dds", seed);
  for (const TSeed& seed : ImportSeeds()) Write(corpus / "import", seed);
  return 0;
}
