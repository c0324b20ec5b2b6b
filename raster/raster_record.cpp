#include "raster_record.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "dictionary/catalogue.h"
#include "dictionary/latin1.h"

namespace quorbel {

namespace {

// Texture header bytes 12 onward count towards the record length.
constexpr std::uint64_t RecordLengthStart = 12;

constexpr std::size_t PlatformOffset = 24;
constexpr std::uint32_t PlatformDirect3D8 = 8, PlatformDirect3D9 = 9, PlatformXbox = 5;
constexpr std::uint32_t PlatformPs2 = 0x00325350;  // "PS2" and a zero byte

// Direct3D 9: offset 100 holds the Direct3D format, offset 111 flags.
constexpr std::size_t Direct3DFormatOffset = 100;
constexpr std::uint8_t FlagAlpha = 1, FlagCubeMap = 2;
constexpr std::uint32_t D3DA8R8G8B8 = 21, D3DX8R8G8B8 = 22, D3DR5G6B5 = 23, D3DX1R5G5B5 = 24, D3DA1R5G5B5 = 25,
                        D3DA4R4G4B4 = 26, D3DA8 = 28, D3DP8 = 41, D3DL8 = 50, D3DA8L8 = 51;

// Xbox: offset 111 holds the compression, 12 to 16 for DXT1 to DXT5; offset 112 the size
// of all levels' data.
constexpr std::uint8_t XboxDxt1 = 12, XboxDxt5 = 16;

std::uint32_t Le32(const std::uint8_t* bytes) {
  return bytes[0] | bytes[1] << 8 | bytes[2] << 16 | std::uint32_t{bytes[3]} << 24;
}

// Level i is max(1, side >> i); a shift by 16 or more leaves 1 of a 16-bit side.
std::uint16_t LevelSide(std::uint16_t side, std::size_t level) {
  return level >= 16 ? std::uint16_t{1} : static_cast<std::uint16_t>(std::max(1, side >> level));
}

// Reads a record's parts in order and refuses the record at the first that does not fit.
class TRecordReader {
public:
  TRecordReader(TReadStream& stream, TRasterRecord& record) : FStream(stream), FRecord(record) {}

  [[noreturn]] void Refuse(const std::string& reason) const {
    throw ERasterError(RasterErrorPrefix(FRecord.Name, FRecord.HeaderOffset) + reason + ".");
  }

  void SetRecordEnd(std::uint64_t end) { FRecordEnd = end; }

  // Why `what`, the bytes [start, start + count), does not lie within the file and the
  // record; "" when it does.
  std::string Outside(const std::string& what, std::uint64_t start, std::uint64_t count) const {
    const std::uint64_t end = start + count;
    const auto fileSize = static_cast<std::uint64_t>(std::max<std::int64_t>(FStream.Size(), 0));
    if (end > fileSize)
      return what + " ends early: it needs " + std::to_string(count) + " bytes from byte " + std::to_string(start) +
             ", and the file ends at byte " + std::to_string(fileSize);
    if (end > FRecordEnd) return what + " runs past the end of the record at byte " + std::to_string(FRecordEnd);
    return {};
  }

  // Reads count bytes at the stream's position when they lie within the file and the
  // record. Returns why it could not, "" when it did.
  std::string ReadWithin(const std::string& what, void* buffer, std::size_t count) const {
    const auto start = static_cast<std::uint64_t>(FStream.Position());
    if (std::string outside = Outside(what, start, count); !outside.empty()) return outside;
    if (FStream.Read(buffer, count) != count)
      return what + " ends early: the file delivers less than its " + std::to_string(count) + " bytes from byte " +
             std::to_string(start);
    return {};
  }

  void ReadExactly(const std::string& what, void* buffer, std::size_t count) const {
    if (const std::string failure = ReadWithin(what, buffer, count); !failure.empty()) Refuse(failure);
  }

private:
  TReadStream& FStream;
  TRasterRecord& FRecord;
  std::uint64_t FRecordEnd = std::numeric_limits<std::uint64_t>::max();
};

TTextureHeader ReadHeader(TReadStream& stream, TRasterRecord& record, TRecordReader& reader) {
  TTextureHeader header;
  stream.SetPosition(record.HeaderOffset);
  const std::size_t delivered = stream.Read(header.Bytes.data(), header.Bytes.size());
  // The name is taken first, from what was delivered, so that even a short header's
  // refusal can name it.
  record.Name = NameFromBytes(header.Bytes.data() + TTextureHeader::NameOffset, TTextureHeader::NameLength);
  if (delivered < header.Bytes.size())
    reader.Refuse("its header ends early: it needs " + std::to_string(header.Bytes.size()) + " bytes from byte " +
                  std::to_string(record.HeaderOffset) + ", and the file ends at byte " +
                  std::to_string(record.HeaderOffset + delivered));
  if (header.RecordLength() < TTextureHeader::Size - RecordLengthStart)
    reader.Refuse("its record length " + std::to_string(header.RecordLength()) + " is shorter than its header");
  reader.SetRecordEnd(record.HeaderOffset + RecordLengthStart + header.RecordLength());
  return header;
}

void ReadPalette(TRasterRecord& record, const TRecordReader& reader) {
  if (record.Format.Palette == TPaletteKind::None) return;
  const std::size_t entries = record.Format.Palette == TPaletteKind::Pal8 ? Palette8Entries : Palette4Entries;
  std::array<std::uint8_t, Palette8Entries * PaletteEntryBytes> bytes{};
  reader.ReadExactly("its palette", bytes.data(), entries * PaletteEntryBytes);
  // 888 colours carry no alpha: their fourth byte is not used.
  const TPixel opaque = record.Format.PixelFormat == TPixelFormat::Format888 ? 0xFF000000u : 0u;
  for (std::size_t i = 0; i < entries; ++i) {
    const std::uint8_t* entry = &bytes[i * PaletteEntryBytes];  // R, G, B, A
    record.Palette[i] = (TPixel{entry[3]} << 24 | TPixel{entry[0]} << 16 | TPixel{entry[1]} << 8 | entry[2]) | opaque;
  }
}

std::string NeededBytes(const TRasterRecord& record, std::uint16_t width, std::uint16_t height) {
  std::string needed = std::to_string(LevelBytes(record.Kind, width, height));
  if (record.Kind == TRasterKind::Pal4) needed += " or " + std::to_string(Pal4PackedBytes(width, height));
  return needed;
}

// The fewest bytes a level may hold: more are left unread, as the game leaves them.
std::uint64_t FewestBytes(const TRasterRecord& record, std::uint16_t width, std::uint16_t height) {
  return record.Kind == TRasterKind::Pal4 ? Pal4PackedBytes(width, height) : LevelBytes(record.Kind, width, height);
}

// Reads the size of the level `info` describes and finds its data, leaving the stream at
// the next level's size. Returns why the level cannot be decoded, "" when it can; sizeRead
// tells whether the next level can be found at all.
std::string ReadLevel(TReadStream& stream, const TRasterRecord& record, const TRecordReader& reader,
                      const std::string& level, TMipmapInfo& info, bool& sizeRead) {
  std::uint8_t sizeBytes[4];
  const std::string unread = reader.ReadWithin("the size of " + level, sizeBytes, sizeof sizeBytes);
  sizeRead = unread.empty();
  if (!sizeRead) return unread;
  const std::uint32_t size = Le32(sizeBytes);
  const auto start = static_cast<std::uint64_t>(stream.Position());
  info.DataOffset = static_cast<std::uint32_t>(std::min<std::uint64_t>(start, std::numeric_limits<std::uint32_t>::max()));
  info.DataSize = size;
  stream.SetPosition(static_cast<std::int64_t>(start + size));
  if (size < FewestBytes(record, info.Width, info.Height))
    return level + " holds " + std::to_string(size) + " bytes, where its " + std::to_string(info.Width) + " x " +
           std::to_string(info.Height) + " pixels need " + NeededBytes(record, info.Width, info.Height);
  if (std::string outside = reader.Outside(level, start, size); !outside.empty()) return outside;
  if (start > std::numeric_limits<std::uint32_t>::max()) return level + " lies beyond 4 GiB";
  return {};
}

// Every level the header counts is kept, damaged ones with their damage, so that level
// numbers stay those of the file and one bad level refuses no other.
void ReadLevels(TReadStream& stream, std::uint8_t count, TRasterRecord& record, const TRecordReader& reader) {
  std::size_t unreadSize = count;  // the first level whose size could not be read
  for (std::size_t i = 0; i < count; ++i) {
    const std::string level = "level " + std::to_string(i);
    TMipmapInfo info{0, 0, LevelSide(record.Width, i), LevelSide(record.Height, i)};
    std::string damage;
    if (unreadSize < i) {
      damage = level + " lies behind level " + std::to_string(unreadSize) + ", whose size cannot be read";
    } else {
      bool sizeRead = false;
      damage = ReadLevel(stream, record, reader, level, info, sizeRead);
      if (!sizeRead) unreadSize = i;
    }
    record.Levels.push_back(info);
    record.LevelDamage.push_back(std::move(damage));
  }
}

std::string PlatformText(std::uint32_t platform) {
  if (platform == PlatformPs2) return "PS2";
  char hex[16];
  std::snprintf(hex, sizeof hex, "0x%08X", platform);
  return std::to_string(platform) + " (" + hex + ")";
}

TRasterPlatform PlatformOf(const TTextureHeader& header, const TRecordReader& reader) {
  const std::uint32_t platform = Le32(header.Bytes.data() + PlatformOffset);
  switch (platform) {
    case 0:
    case PlatformDirect3D8: return TRasterPlatform::Direct3D8;
    case PlatformDirect3D9: return TRasterPlatform::Direct3D9;
    case PlatformXbox: return TRasterPlatform::Xbox;
    default:
      reader.Refuse("its platform is " + PlatformText(platform) +
                    ", where Quorbel decodes Direct3D 8 (8), Direct3D 9 (9) and Xbox (5) textures");
  }
}

// "DXT1" to "DXT5" stored as four characters: 1 to 5; 0 for anything else.
std::uint8_t FourCcCompression(std::uint32_t format) {
  const std::uint32_t digit = format >> 24;
  if ((format & 0x00FFFFFFu) != ('D' | 'X' << 8 | 'T' << 16) || digit < '1' || digit > '5') return 0;
  return static_cast<std::uint8_t>(digit - '0');
}

std::string WordText(std::uint32_t word) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%04X", word);
  return text;
}

std::string Direct3DFormatText(std::uint32_t format) {
  char text[32];
  std::snprintf(text, sizeof text, "%u (0x%08X)", format, format);
  return text;
}

// The Direct3D format picks the kind; the raster format word only says which palette a P8
// texture has and what its colours are.
TRasterFormat Direct3D9Format(const TTextureHeader& header, const TRecordReader& reader) {
  const std::uint32_t word = Le32(header.Bytes.data() + RasterFormatOffset);
  const std::uint32_t d3d = Le32(header.Bytes.data() + Direct3DFormatOffset);
  TRasterFormat format{word, FourCcCompression(d3d), std::nullopt, TPaletteKind::None};
  if (format.Compression != 0) return format;
  switch (d3d) {
    case D3DA8R8G8B8: format.PixelFormat = TPixelFormat::Format8888; break;
    case D3DX8R8G8B8: format.PixelFormat = TPixelFormat::Format888; break;
    case D3DR5G6B5: format.PixelFormat = TPixelFormat::Format565; break;
    case D3DX1R5G5B5: format.PixelFormat = TPixelFormat::Format555; break;
    case D3DA1R5G5B5: format.PixelFormat = TPixelFormat::Format1555; break;
    case D3DA4R4G4B4: format.PixelFormat = TPixelFormat::Format4444; break;
    case D3DA8: format.PixelFormat = TPixelFormat::A8; break;
    case D3DL8: format.PixelFormat = TPixelFormat::Lum8; break;
    case D3DA8L8: format.PixelFormat = TPixelFormat::A8L8; break;
    case D3DP8:
      format = ParseRasterFormat(word, 0);
      if (format.Palette == TPaletteKind::None && !((word & RasterPalette8) && (word & RasterPalette4)))
        reader.Refuse("its Direct3D format is P8, but its raster format " + WordText(word) + " has no palette bit");
      break;
    default: reader.Refuse("its Direct3D format " + Direct3DFormatText(d3d) + " is not one Quorbel decodes");
  }
  return format;
}

TRasterFormat XboxFormat(const TTextureHeader& header, const TRecordReader& reader) {
  const std::uint32_t word = Le32(header.Bytes.data() + RasterFormatOffset);
  const std::uint8_t compression = header.Compression();
  // Uncompressed Xbox pixels lie in the console's swizzled order, which no picture made
  // here could confirm; they are refused rather than shown scrambled.
  if (compression == 0) reader.Refuse("it is an Xbox texture stored swizzled, which Quorbel does not decode");
  if (compression < XboxDxt1 || compression > XboxDxt5)
    reader.Refuse("its Xbox compression " + std::to_string(compression) +
                  " is not one Quorbel knows (12 to 16, DXT1 to DXT5)");
  return TRasterFormat{word, static_cast<std::uint8_t>(compression - XboxDxt1 + 1), std::nullopt, TPaletteKind::None};
}

// Xbox levels lie back to back after one size of all their data, each as long as its
// pixels need.
void ReadXboxLevels(TReadStream& stream, std::uint8_t count, TRasterRecord& record, const TRecordReader& reader) {
  std::uint8_t sizeBytes[4];
  reader.ReadExactly("the size of its levels' data", sizeBytes, sizeof sizeBytes);
  const std::uint64_t start = static_cast<std::uint64_t>(stream.Position());
  const std::uint64_t end = start + Le32(sizeBytes);
  std::uint64_t at = start;
  for (std::size_t i = 0; i < count; ++i) {
    const std::string level = "level " + std::to_string(i);
    TMipmapInfo info{0, 0, LevelSide(record.Width, i), LevelSide(record.Height, i)};
    const std::uint64_t size = LevelBytes(record.Kind, info.Width, info.Height);
    info.DataOffset = static_cast<std::uint32_t>(std::min<std::uint64_t>(at, std::numeric_limits<std::uint32_t>::max()));
    info.DataSize = static_cast<std::uint32_t>(size);
    std::string damage;
    if (at + size > end)
      damage = level + " runs past the " + std::to_string(end - start) + " bytes of level data the record holds";
    else if (std::string outside = reader.Outside(level, at, size); !outside.empty())
      damage = std::move(outside);
    else if (at > std::numeric_limits<std::uint32_t>::max())
      damage = level + " lies beyond 4 GiB";
    record.Levels.push_back(info);
    record.LevelDamage.push_back(std::move(damage));
    at += size;
  }
}

}  // namespace

std::string PlatformName(TRasterPlatform platform) {
  switch (platform) {
    case TRasterPlatform::Direct3D8: return "Direct3D 8";
    case TRasterPlatform::Direct3D9: return "Direct3D 9";
    case TRasterPlatform::Xbox: return "Xbox";
  }
  return "Direct3D 8";
}

std::uint64_t LevelBytes(TRasterKind kind, std::uint32_t width, std::uint32_t height) {
  const std::uint64_t pixels = std::uint64_t{width} * height;
  const std::uint64_t blocks = std::uint64_t{(width + 3) / 4} * ((height + 3) / 4);
  switch (kind) {
    case TRasterKind::Pixels8888:
    case TRasterKind::Pixels888: return 4 * pixels;
    case TRasterKind::Pixels1555:
    case TRasterKind::Pixels565:
    case TRasterKind::Pixels555:
    case TRasterKind::Pixels4444: return 2 * pixels;
    case TRasterKind::A8L8: return 2 * pixels;
    case TRasterKind::Lum8:
    case TRasterKind::A8:
    case TRasterKind::Pal8:
    case TRasterKind::Pal4: return pixels;
    case TRasterKind::Dxt1: return 8 * blocks;
    case TRasterKind::Dxt3:
    case TRasterKind::Dxt5: return 16 * blocks;
  }
  return 0;
}

std::uint64_t Pal4PackedBytes(std::uint32_t width, std::uint32_t height) {
  return std::uint64_t{(width + 1) / 2} * height;
}

bool IsPal4Packed(std::uint64_t dataSize, std::uint32_t width, std::uint32_t height) {
  return dataSize < LevelBytes(TRasterKind::Pal4, width, height);
}

std::string LevelError(const TRasterRecord& record, std::size_t level) {
  if (level >= record.LevelDamage.size() || record.LevelDamage[level].empty()) return {};
  return RasterErrorPrefix(record.Name, record.HeaderOffset) + record.LevelDamage[level] + ".";
}

TRasterRecord ReadRasterRecord(TReadStream& stream, std::uint32_t headerOffset) {
  TRasterRecord record;
  record.HeaderOffset = headerOffset;
  TRecordReader reader(stream, record);
  const TTextureHeader header = ReadHeader(stream, record, reader);
  record.Platform = PlatformOf(header, reader);
  switch (record.Platform) {
    case TRasterPlatform::Direct3D8:
      record.Format = ParseRasterFormat(Le32(header.Bytes.data() + RasterFormatOffset), header.Compression());
      record.AlphaFlag = header.AlphaFlag() != 0;
      break;
    case TRasterPlatform::Direct3D9:
      record.Format = Direct3D9Format(header, reader);
      record.AlphaFlag = (header.Compression() & FlagAlpha) != 0;
      record.CubeMap = (header.Compression() & FlagCubeMap) != 0;
      break;
    case TRasterPlatform::Xbox:
      record.Format = XboxFormat(header, reader);
      record.AlphaFlag = header.AlphaFlag() != 0;
      break;
  }
  const std::optional<TRasterKind> kind = RasterKindOf(record.Format);
  if (!kind) reader.Refuse(RasterFormatRefusal(record.Format));
  record.Kind = *kind;
  record.Width = header.Width();
  record.Height = header.Height();
  record.Depth = header.Depth();
  if (record.Width == 0 || record.Height == 0)
    reader.Refuse("its size " + std::to_string(record.Width) + " x " + std::to_string(record.Height) +
                  " has no pixels");
  stream.SetPosition(std::int64_t{headerOffset} + TTextureHeader::Size);
  if (record.Platform == TRasterPlatform::Xbox) {
    ReadXboxLevels(stream, header.MipCount(), record, reader);
    return record;
  }
  ReadPalette(record, reader);
  // A cube map stores its faces one after another, each with all its levels: the first
  // face's levels are read, and shown.
  ReadLevels(stream, header.MipCount(), record, reader);
  return record;
}

TRasterRecord ReadRasterRecord(const TDictionarySource& source, std::uint32_t headerOffset) {
  const std::unique_ptr<TReadStream> stream = source.Open();
  return ReadRasterRecord(*stream, headerOffset);
}

bool RasterHasAlpha(const TRasterRecord& record) {
  switch (record.Kind) {
    case TRasterKind::Pixels8888:
    case TRasterKind::Pixels1555:
    case TRasterKind::Pixels4444:
    case TRasterKind::A8:
    case TRasterKind::A8L8:
    case TRasterKind::Dxt3:
    case TRasterKind::Dxt5: return true;
    case TRasterKind::Pal8:
    case TRasterKind::Pal4: return record.Format.PixelFormat == TPixelFormat::Format8888;
    case TRasterKind::Dxt1: return record.AlphaFlag;
    case TRasterKind::Pixels888:
    case TRasterKind::Pixels565:
    case TRasterKind::Pixels555:
    case TRasterKind::Lum8: return false;
  }
  return false;
}

std::string RasterFormatLabel(const TRasterRecord& record) {
  std::string label = std::to_string(record.Depth) + "bit; " + RasterFormatText(record.Format);
  if (record.Platform != TRasterPlatform::Direct3D8) {
    label += " (" + PlatformName(record.Platform);
    if (record.CubeMap) label += ", cube map: first face";
    label += ")";
  }
  return label;
}

std::string RasterErrorPrefix(const std::string& name, std::uint32_t headerOffset) {
  if (name.empty()) return "Cannot decode the texture at byte " + std::to_string(headerOffset) + ": ";
  return "Cannot decode texture \"" + Latin1ToUtf8(name) + "\": ";
}

}  // namespace quorbel
