#pragma once
// The texture record as the game reads it, for decoding every raster format. The
// catalogue scan finds the records; this reads one again from its HeaderOffset, with the
// real level sizes (the scan's are right for block-compressed textures alone) and the
// palette that stands between the header and the levels of a paletted texture.
//
// Unlike the scan, this path has no short-read rules: a record that ends early or has an
// unknown format is refused with ERasterError, whose message names the texture. A level
// that cannot be decoded (it ends early, or holds fewer bytes than its pixels need) is
// refused alone, when it is decoded, and names its number too; a level that holds more
// bytes than its pixels need is decoded from the bytes it needs, as the game does.
//
// Typical use, with the catalogue entry `entry` of a dictionary `source`:
//
//   auto stream = source.Open();
//   const TRasterRecord record = ReadRasterRecord(*stream, entry.HeaderOffset);
//   DecodeRasterLevel(*stream, record, level, grid);           // raster_decoder.h
//   label = RasterFormatLabel(record);                         // "8bit; Palette 8888"
//   for (const TMipmapInfo& info : record.Levels) ...          // real sizes for the chooser
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "dictionary/dictionary_source.h"
#include "dictionary/errors.h"
#include "dictionary/pixel_grid.h"
#include "dictionary/read_stream.h"
#include "dictionary/records.h"
#include "raster/raster_format.h"
#include "raster/record_layout.h"

namespace quorbel {

// A texture record that cannot be decoded as it stands. The message starts with
// "Cannot decode texture "NAME": " (UTF-8) and says what is wrong and where.
class ERasterError : public EQuorbelError {
public:
  using EQuorbelError::EQuorbelError;
};

inline constexpr std::size_t Palette8Entries = 256;
// A PC PAL4 record (Direct3D 8 and 9) stores 32 palette entries, as every one of the
// game's files holds them; its indices, 4 bits, reach the first 16 alone.
inline constexpr std::size_t Palette4Entries = 32;
inline constexpr std::size_t PaletteEntryBytes = 4;  // R, G, B, A

struct TRasterRecord {
  std::string Name;  // the texture name, Latin-1 as the catalogue holds it
  std::uint32_t HeaderOffset = 0;
  TRasterPlatform Platform = TRasterPlatform::Direct3D8;
  bool CubeMap = false;  // Direct3D 9 flag bit 1: Levels are those of the first face
  TRasterFormat Format;
  TRasterKind Kind = TRasterKind::Pixels8888;
  // The texture uses alpha: header offset 100 is not zero (Direct3D 8, Xbox), or flag
  // bit 0 at offset 111 is set (Direct3D 9).
  bool AlphaFlag = false;
  std::uint16_t Width = 0;
  std::uint16_t Height = 0;
  std::uint8_t Depth = 0;  // as stored; only the label shows it
  // The palette as pixels, alpha 255 throughout for 888 colours. Entries the texture's
  // palette does not have (beyond 32 for PAL4, all for other kinds) are zero.
  std::array<TPixel, Palette8Entries> Palette{};
  // One per level, level 0 first: Width max(1, W >> i), Height max(1, H >> i), the
  // position of the level's first data byte and its data size as stored (0 and 0 for a
  // level that lies behind a size that cannot be read).
  std::vector<TMipmapInfo> Levels;
  // Beside Levels: why each level cannot be decoded, "" for one that can. Shorter than
  // Levels (or empty) in a record made by hand, where the missing levels count as sound.
  std::vector<std::string> LevelDamage;
};

// Reads the record whose 112-byte header starts at headerOffset, in the layout its platform
// number (offset 24) names: 8 Direct3D 8 (and 0, which older files and tools write), 9
// Direct3D 9, 5 Xbox. Throws ERasterError for any other platform (PS2...), for an
// uncompressed Xbox texture (stored swizzled), when the header or the palette ends early (before the end of the stream or of the record as
// its length gives it), when the width or height is 0, or when the format is unknown. A
// level that ends early or holds fewer bytes than its pixels need is kept with its damage
// in LevelDamage; the levels behind it are still found when its size could be read. The
// level data is not read.
TRasterRecord ReadRasterRecord(TReadStream& stream, std::uint32_t headerOffset);

// Opens the dictionary of source, reads the record at headerOffset and closes the
// dictionary again. Throws what Open and ReadRasterRecord throw.
TRasterRecord ReadRasterRecord(const TDictionarySource& source, std::uint32_t headerOffset);

// The message DecodeRasterLevel refuses a damaged level with, "" for a sound one.
std::string LevelError(const TRasterRecord& record, std::size_t level);

// Bytes of level data that a level of width x height needs in the record's kind. For
// PAL4 this is one byte per pixel; Pal4PackedBytes gives the other size it may hold.
std::uint64_t LevelBytes(TRasterKind kind, std::uint32_t width, std::uint32_t height);
// Two pixels per byte, low nibble first, each row starting on a new byte.
std::uint64_t Pal4PackedBytes(std::uint32_t width, std::uint32_t height);
// Whether a PAL4 level of dataSize bytes holds two pixels per byte: when it holds too few
// bytes for one byte per pixel. (A 1-pixel-wide level needs as many either way and is
// read as one byte per pixel.)
bool IsPal4Packed(std::uint64_t dataSize, std::uint32_t width, std::uint32_t height);

// Whether decoded pixels may have an alpha below 255: 8888, 1555, 4444, a palette of 8888
// colours, DXT2 to DXT5, and DXT1 when the alpha flag is set (its transparent black).
bool RasterHasAlpha(const TRasterRecord& record);

// The detail panel's format label for the decoding of every format: the stored depth,
// "bit; " and RasterFormatText: "8bit; Palette 8888", "32bit; 8888", "16bit; DXT5 Compressed";
// other platforms than Direct3D 8 follow in brackets: "16bit; DXT5 Compressed (Direct3D 9)",
// "32bit; 8888 (Direct3D 9, cube map: first face)", "16bit; DXT1 Compressed (Xbox)".
std::string RasterFormatLabel(const TRasterRecord& record);

// "Cannot decode texture "NAME": " with the name as UTF-8, or "Cannot decode the texture
// at byte N: " when the name is empty. Every ERasterError message starts with it.
std::string RasterErrorPrefix(const std::string& name, std::uint32_t headerOffset);

}  // namespace quorbel
