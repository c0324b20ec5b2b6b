#include "raster_record.h"

#include <algorithm>
#include <limits>

#include "dictionary/catalogue.h"
#include "dictionary/latin1.h"
#include "dictionary/little_endian.h"

namespace quorbel {

namespace {

// Texture header bytes 12 onward count towards the record length; the fields are its last.
constexpr std::uint64_t RecordLengthStart = 12;
constexpr std::size_t FieldsOffset = TTextureHeader::Size - TTextureFields::Bytes;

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

void ReadPalette(TRasterRecord& record, const TTextureFields& fields, const TRecordReader& reader) {
  const std::size_t entries = PaletteBytes(fields) / PaletteEntryBytes;
  if (entries == 0) return;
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
  const std::uint32_t size = ReadLe32(sizeBytes);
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

// Xbox levels lie back to back after one size of all their data, each as long as its
// pixels need.
void ReadXboxLevels(TReadStream& stream, std::uint8_t count, TRasterRecord& record, const TRecordReader& reader) {
  std::uint8_t sizeBytes[4];
  reader.ReadExactly("the size of its levels' data", sizeBytes, sizeof sizeBytes);
  const std::uint64_t start = static_cast<std::uint64_t>(stream.Position());
  const std::uint64_t end = start + ReadLe32(sizeBytes);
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
  const TTextureFields fields = ParseTextureFields(header.Bytes.data() + FieldsOffset);
  const std::optional<TRasterPlatform> platform = RecordPlatform(fields);
  if (!platform)
    reader.Refuse("its platform is " + PlatformNumberText(fields.Platform) +
                  ", where Quorbel decodes Direct3D 8 (8), Direct3D 9 (9) and Xbox (5) textures");
  record.Platform = *platform;
  const TRecordFormat format = RecordRasterFormat(record.Platform, fields);
  if (!format.Refusal.empty()) reader.Refuse(format.Refusal);
  record.Format = format.Format;
  record.AlphaFlag = RecordAlphaFlag(record.Platform, fields);
  record.CubeMap = RecordCubeMap(record.Platform, fields);
  const std::optional<TRasterKind> kind = RasterKindOf(record.Format);
  if (!kind) reader.Refuse(RasterFormatRefusal(record.Format));
  record.Kind = *kind;
  record.Width = fields.Width;
  record.Height = fields.Height;
  record.Depth = fields.Depth;
  if (record.Width == 0 || record.Height == 0)
    reader.Refuse("its size " + std::to_string(record.Width) + " x " + std::to_string(record.Height) +
                  " has no pixels");
  stream.SetPosition(std::int64_t{headerOffset} + TTextureHeader::Size);
  if (LevelsBackToBack(record.Platform)) {
    ReadXboxLevels(stream, fields.LevelCount, record, reader);
    return record;
  }
  ReadPalette(record, fields, reader);
  // A cube map stores its faces one after another, each with all its levels: the first
  // face's levels are read, and shown.
  ReadLevels(stream, fields.LevelCount, record, reader);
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
