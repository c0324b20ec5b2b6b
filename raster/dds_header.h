#pragma once
// The header of a DirectDraw Surface file (.dds) and the pixel formats it can name, as
// plain data: the file's 4-byte magic "DDS " and its 124-byte header, then every level's
// data, level 0 first, each as long as its pixels need. A DDS file carries a texture's
// stored blocks or pixels unchanged, so the formats here are those a texture record stores
// without a palette, each matched to the DDS pixel format that holds the same bytes.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "raster/raster_format.h"

namespace quorbel {

inline constexpr std::size_t DdsHeaderBytes = 128;  // the magic and the header
inline constexpr std::uint32_t DdsMagic = 0x20534444;  // "DDS "
inline constexpr std::uint32_t DdsHeaderSize = 124, DdsPixelFormatSize = 32;

// Header flags: which fields are given.
inline constexpr std::uint32_t DdsdCaps = 0x1, DdsdHeight = 0x2, DdsdWidth = 0x4, DdsdPitch = 0x8,
                               DdsdPixelFormat = 0x1000, DdsdMipMapCount = 0x20000, DdsdLinearSize = 0x80000,
                               DdsdDepth = 0x800000;
// Pixel format flags.
inline constexpr std::uint32_t DdpfAlphaPixels = 0x1, DdpfAlpha = 0x2, DdpfFourCc = 0x4, DdpfRgb = 0x40,
                               DdpfLuminance = 0x20000;
// Caps: a texture, with mipmaps (complex); Caps2: what this reader refuses.
inline constexpr std::uint32_t DdsCapsComplex = 0x8, DdsCapsTexture = 0x1000, DdsCapsMipMap = 0x400000;
inline constexpr std::uint32_t DdsCaps2CubeMap = 0x200, DdsCaps2Volume = 0x200000;

struct TDdsPixelFormat {
  std::uint32_t Size = DdsPixelFormatSize;
  std::uint32_t Flags = 0;
  std::uint32_t FourCc = 0;
  std::uint32_t BitCount = 0;
  std::uint32_t RedMask = 0, GreenMask = 0, BlueMask = 0, AlphaMask = 0;
  bool operator==(const TDdsPixelFormat&) const = default;
};

struct TDdsHeader {
  std::uint32_t Magic = DdsMagic;
  std::uint32_t Size = DdsHeaderSize;
  std::uint32_t Flags = 0;
  std::uint32_t Height = 0;
  std::uint32_t Width = 0;
  std::uint32_t PitchOrLinearSize = 0;
  std::uint32_t Depth = 0;
  std::uint32_t MipMapCount = 0;
  TDdsPixelFormat PixelFormat;
  std::uint32_t Caps = 0, Caps2 = 0;
  bool operator==(const TDdsHeader&) const = default;
};

// Calls visit(offset, field) for each field at its offset from the start of the file;
// header is a TDdsHeader, const or not. The reserved words between lie zero when written.
template <class THeader, class TVisit>
void ForEachDdsField(THeader& header, TVisit&& visit) {
  visit(0, header.Magic);
  visit(4, header.Size);
  visit(8, header.Flags);
  visit(12, header.Height);
  visit(16, header.Width);
  visit(20, header.PitchOrLinearSize);
  visit(24, header.Depth);
  visit(28, header.MipMapCount);
  auto& format = header.PixelFormat;
  visit(76, format.Size);
  visit(80, format.Flags);
  visit(84, format.FourCc);
  visit(88, format.BitCount);
  visit(92, format.RedMask);
  visit(96, format.GreenMask);
  visit(100, format.BlueMask);
  visit(104, format.AlphaMask);
  visit(108, header.Caps);
  visit(112, header.Caps2);
}

TDdsHeader ParseDdsHeader(const std::uint8_t* bytes);  // DdsHeaderBytes of them
std::array<std::uint8_t, DdsHeaderBytes> DdsHeaderBytesOf(const TDdsHeader& header);

// The DDS pixel format that holds the stored bytes of format: a FourCC "DXT1" to "DXT5"
// for compression 1 to 5, bit masks for the uncompressed formats (8888 is A8R8G8B8, 888
// X8R8G8B8, LUM8 an 8-bit luminance, A8L8 luminance and alpha...). Empty for a format
// that no DDS pixel format holds as stored: a palette, or one that RasterKindOf refuses.
// DXT1 with alpha says so with the alpha-pixels flag, as DDS tools mark DXT1 that uses
// its transparent black.
std::optional<TDdsPixelFormat> DdsPixelFormatOf(const TRasterFormat& format, bool alpha);

// The raster format whose stored bytes the pixel format describes: the compression for a
// FourCC, the pixel format (and its bits in Word where the word has some) otherwise; no
// palette. Empty for any other pixel format.
std::optional<TRasterFormat> RasterFormatOfDds(const TDdsPixelFormat& format);

// For messages: "FourCC "ATI2"", or "32-bit RGB with alpha, masks R 0x000000FF G ...".
std::string DdsPixelFormatText(const TDdsPixelFormat& format);

// The header this program writes for a texture of format (one DdsPixelFormatOf takes)
// of width x height and levelCount levels.
TDdsHeader MakeDdsHeader(const TDdsPixelFormat& format, std::uint32_t width, std::uint32_t height,
                         std::uint32_t levelCount, std::uint64_t levelZeroBytes);

}  // namespace quorbel
