#include "bitmap_palette.h"

#include <cstdint>
#include <limits>

#include "encode/image_refusal.h"

namespace quorbel {

namespace {

constexpr std::int64_t FileHeaderBytes = 14;

std::uint32_t Le16(const TFileBytes& bytes, std::size_t at) { return bytes[at] | bytes[at + 1] << 8; }

std::uint32_t Le32(const TFileBytes& bytes, std::size_t at) {
  return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | std::uint32_t{bytes[at + 3]} << 24;
}

struct TIndexedLayout {
  std::int64_t Offset = 0;  // of the pixel data
  std::int64_t HeadersEnd = 0;
  std::int64_t Entries = 0;  // of the palette, counted as stb_image counts them
  std::uint32_t Bits = 0;
  std::int64_t Width = 0;
  std::int64_t Height = 0;
  bool Indexed = false;  // uncompressed indices that stb_image reads
};

// The information header is whole: BitmapExtent has checked its size.
TIndexedLayout LayoutOf(const TFileBytes& bytes) {
  TIndexedLayout layout;
  const std::uint32_t infoBytes = Le32(bytes, 14);
  layout.Offset = Le32(bytes, 10);
  layout.HeadersEnd = FileHeaderBytes + infoBytes;
  std::uint32_t compression = 0;
  if (infoBytes == 12) {
    layout.Width = Le16(bytes, 18);
    layout.Height = Le16(bytes, 20);
    layout.Bits = Le16(bytes, 24);
    // stb_image's own count for these headers, three bytes an entry from byte 38 on.
    layout.Entries = (layout.Offset - FileHeaderBytes - 24) / 3;
  } else {
    layout.Width = static_cast<std::int32_t>(Le32(bytes, 18));
    layout.Height = static_cast<std::int32_t>(Le32(bytes, 22));
    layout.Bits = Le16(bytes, 28);
    compression = Le32(bytes, 30);
    layout.Entries = (layout.Offset - layout.HeadersEnd) / 4;
  }
  layout.Height = layout.Height < 0 ? -layout.Height : layout.Height;
  const bool knownBits = layout.Bits == 1 || layout.Bits == 4 || layout.Bits == 8;
  // An offset beyond 2 GiB, run-length rows (1 and 2), other bit counts and palettes of no
  // or more than 256 entries are refused by stb_image itself, numbers beyond the known kinds
  // by BitmapExtent; it reads indices under any other compression number as plain rows, so
  // those are checked too.
  const bool runLength = compression == 1 || compression == 2;
  layout.Indexed = knownBits && !runLength && layout.Offset <= std::numeric_limits<std::int32_t>::max();
  return layout;
}

std::uint32_t IndexAt(const std::uint8_t* row, std::int64_t x, std::uint32_t bits) {
  const std::uint8_t byte = row[x * bits / 8];
  if (bits == 8) return byte;
  const auto shift = static_cast<std::uint32_t>(8 - bits - (x * bits % 8));
  return (byte >> shift) & ((1u << bits) - 1);
}

[[noreturn]] void RefuseIndex(const std::string& name, std::uint32_t index, std::int64_t entries) {
  RefuseImage(name, "its pixels use colour " + std::to_string(index) + " of its palette, which holds " +
                        std::to_string(entries) + (entries == 1 ? " colour" : " colours"));
}

void CheckIndices(const TFileBytes& bytes, const TIndexedLayout& layout, const std::string& name) {
  if (layout.Entries >= (std::int64_t{1} << layout.Bits)) return;  // every index has its colour
  const std::int64_t rowBytes = (layout.Width * layout.Bits + 31) / 32 * 4;
  for (std::int64_t y = 0; y < layout.Height; ++y) {
    const std::int64_t start = layout.Offset + y * rowBytes;
    if (start + rowBytes > static_cast<std::int64_t>(bytes.size())) return;  // refused as cut short before
    const std::uint8_t* row = bytes.data() + start;
    for (std::int64_t x = 0; x < layout.Width; ++x)
      if (const std::uint32_t index = IndexAt(row, x, layout.Bits); index >= layout.Entries)
        RefuseIndex(name, index, layout.Entries);
  }
}

}  // namespace

void CheckBitmapPalette(const TFileBytes& bytes, const std::string& name) {
  const TIndexedLayout layout = LayoutOf(bytes);
  if (!layout.Indexed) return;
  if (layout.Offset < layout.HeadersEnd)
    RefuseImage(name, "its pixel data start at byte " + std::to_string(layout.Offset) + ", inside its headers, which end at byte " +
                          std::to_string(layout.HeadersEnd));
  // stb_image refuses a count of none and of more than 256 itself, but reads a count
  // below none as a palette of nothing.
  if (layout.Entries < 0) RefuseImage(name, "its palette holds no colours");
  if (layout.Entries == 0 || layout.Entries > 256) return;
  CheckIndices(bytes, layout, name);
}

}  // namespace quorbel
