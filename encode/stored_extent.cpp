#include "stored_extent.h"

#include <algorithm>

#include "encode/image_refusal.h"

namespace quorbel {

namespace {

constexpr std::size_t BitmapFileHeaderBytes = 14;
constexpr std::size_t TargaHeaderBytes = 18;
constexpr std::uint32_t MaxBitmapCompression = 6;  // colour masks with alpha

std::uint32_t Le16(const TFileBytes& bytes, std::size_t at) { return bytes[at] | bytes[at + 1] << 8; }

std::uint32_t Le32(const TFileBytes& bytes, std::size_t at) {
  return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | std::uint32_t{bytes[at + 3]} << 24;
}

std::int64_t SignedLe32(const TFileBytes& bytes, std::size_t at) {
  return static_cast<std::int32_t>(Le32(bytes, at));
}

void NeedHeader(const TFileBytes& bytes, std::size_t size, const std::string& kind, const std::string& name) {
  if (bytes.size() < size)
    RefuseImage(name, "its " + kind + " header ends early: it needs " + std::to_string(size) + " bytes, and the file holds " +
                          std::to_string(bytes.size()));
}

bool IsBitmapHeaderSize(std::uint32_t size) {
  return size == 12 || size == 40 || size == 56 || size == 108 || size == 124;
}

// Uncompressed rows and rows with colour masks; stb_image refuses the RLE and embedded
// JPEG and PNG kinds itself.
bool HasPlainRows(std::uint32_t compression) { return compression == 0 || compression == 3 || compression == 6; }

struct TTargaHeader {
  std::uint32_t IdBytes, ColourMapped, ImageType, PaletteStart, PaletteEntries, PaletteBits, Width, Height, Bits;
};

TTargaHeader ParseTarga(const TFileBytes& bytes, const std::string& name) {
  NeedHeader(bytes, TargaHeaderBytes, "TGA", name);
  return {bytes[0], bytes[1], bytes[2], Le16(bytes, 3), Le16(bytes, 5), bytes[7], Le16(bytes, 12), Le16(bytes, 14),
          bytes[16]};
}

// As stb_image reads it: a palette only for colour-mapped images, after skipping
// PaletteStart bytes.
std::uint64_t TargaPixelsStart(const TTargaHeader& header) {
  std::uint64_t start = TargaHeaderBytes + header.IdBytes;
  if (header.ColourMapped)
    start += header.PaletteStart + std::uint64_t{header.PaletteEntries} * ((header.PaletteBits + 7) / 8);
  return start;
}

// Follows the RLE packets until they cover every pixel. Each packet is a count byte and
// either one pixel repeated or that many pixels; the last may reach beyond the image.
std::uint64_t RlePixelsEnd(const TFileBytes& bytes, std::uint64_t at, std::uint64_t pixels, std::uint32_t pixelBytes) {
  std::uint64_t covered = 0;
  while (covered < pixels) {
    if (at >= bytes.size()) return bytes.size() + 1;
    const std::uint8_t packet = bytes[at++];
    const std::uint64_t count = (packet & 0x7Fu) + 1;
    const std::uint64_t stored = packet & 0x80u ? 1 : std::min(count, pixels - covered);
    at += stored * pixelBytes;
    covered += count;
  }
  return at;
}

}  // namespace

TStoredExtent BitmapExtent(const TFileBytes& bytes, const std::string& name) {
  NeedHeader(bytes, BitmapFileHeaderBytes + 4, "BMP", name);
  const std::uint32_t infoBytes = Le32(bytes, BitmapFileHeaderBytes);
  if (!IsBitmapHeaderSize(infoBytes))
    RefuseImage(name, "its BMP information header of " + std::to_string(infoBytes) +
                          " bytes is none of the kinds read (12, 40, 56, 108 or 124 bytes)");
  NeedHeader(bytes, BitmapFileHeaderBytes + infoBytes, "BMP", name);
  const std::uint32_t pixelsStart = Le32(bytes, 10);
  TStoredExtent extent;
  std::uint32_t bits = 0, compression = 0;
  if (infoBytes == 12) {
    extent.Width = Le16(bytes, 18);
    extent.Height = Le16(bytes, 20);
    bits = Le16(bytes, 24);
  } else {
    extent.Width = SignedLe32(bytes, 18);
    extent.Height = SignedLe32(bytes, 22);  // negative: rows from the top
    bits = Le16(bytes, 28);
    compression = Le32(bytes, 30);
  }
  // stb_image reads a number of 2^31 or more as a negative one, and so as plain rows that
  // no extent covers: numbers beyond the kinds BMP files use are refused here.
  if (compression > MaxBitmapCompression)
    RefuseImage(name, "its BMP compression number " + std::to_string(compression) +
                          " is none of the kinds BMP files use (0 to " + std::to_string(MaxBitmapCompression) + ")");
  extent.Height = extent.Height < 0 ? -extent.Height : extent.Height;
  if (HasPlainRows(compression) && extent.Width > 0) {
    const std::uint64_t rowBytes = (static_cast<std::uint64_t>(extent.Width) * bits + 31) / 32 * 4;
    extent.PixelsEnd = pixelsStart + rowBytes * static_cast<std::uint64_t>(extent.Height);
  }
  return extent;
}

TStoredExtent TargaSize(const TFileBytes& bytes, const std::string& name) {
  const TTargaHeader header = ParseTarga(bytes, name);
  return {header.Width, header.Height, 0};
}

TStoredExtent TargaExtent(const TFileBytes& bytes, const std::string& name) {
  const TTargaHeader header = ParseTarga(bytes, name);
  const std::uint64_t start = TargaPixelsStart(header);
  const std::uint64_t pixels = std::uint64_t{header.Width} * header.Height;
  const std::uint32_t pixelBytes = (header.Bits + 7) / 8;
  const bool rle = header.ImageType >= 8;
  const std::uint64_t end = rle ? RlePixelsEnd(bytes, start, pixels, pixelBytes) : start + pixels * pixelBytes;
  return {header.Width, header.Height, end};
}

}  // namespace quorbel
