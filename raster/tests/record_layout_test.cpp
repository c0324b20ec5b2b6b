// The record layouts read what they write: every raster format stored in the fields of
// each platform reads back as the same format, alpha flag and palette; the header fields'
// table covers all 88 bytes, in both directions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "raster/record_layout.h"

namespace quorbel {
namespace {

// The enum value goes into bits 8 to 11 of the word. A value above 0xF has no place there and
// would spill into the higher bits, so the word stays 0 for it.
TRasterFormat Plain(TPixelFormat format) {
  const std::uint32_t word = static_cast<std::uint32_t>(format) <= 0xF ? static_cast<std::uint32_t>(format) << 8 : 0;
  return {word, 0, format, TPaletteKind::None};
}

// The palette flag is merged into the word of Plain, which keeps the colour format beside it.
// Anything but Pal8 gets the 4-bit flag, even None, so pass only the two real palettes.
TRasterFormat Paletted(TPaletteKind palette, TPixelFormat colours) {
  TRasterFormat format = Plain(colours);
  format.Word |= palette == TPaletteKind::Pal8 ? RasterPalette8 : RasterPalette4;
  format.Palette = palette;
  return format;
}

// Shifts without the range check of Plain, so the format passed as word must not exceed 0xF.
TRasterFormat Blocks(std::uint8_t compression, TPixelFormat word) {
  return {static_cast<std::uint32_t>(word) << 8, compression, word, TPaletteKind::None};
}

// Nine plain, four paletted and five compressed formats, 18 in all; a new format is tested only
// once it is added here.
std::vector<TRasterFormat> EveryFormat() {
  std::vector<TRasterFormat> formats;
  for (const TPixelFormat format : {TPixelFormat::Format8888, TPixelFormat::Format888, TPixelFormat::Format1555,
                                    TPixelFormat::Format565, TPixelFormat::Format555, TPixelFormat::Format4444,
                                    TPixelFormat::Lum8, TPixelFormat::A8, TPixelFormat::A8L8})
    formats.push_back(Plain(format));
  for (const TPaletteKind palette : {TPaletteKind::Pal8, TPaletteKind::Pal4})
    for (const TPixelFormat colours : {TPixelFormat::Format8888, TPixelFormat::Format888})
      formats.push_back(Paletted(palette, colours));
  for (std::uint8_t compression = 1; compression <= 5; ++compression)
    formats.push_back(Blocks(compression, compression == 1 ? TPixelFormat::Format565 : TPixelFormat::Format4444));
  return formats;
}

// What the platform cannot hold: Xbox pixels other than DXT, A8 and A8L8 in Direct3D 8.
bool Holds(TRasterPlatform platform, const TRasterFormat& format) {
  // Of the 18 formats this leaves Xbox 5, Direct3D 8 16 and Direct3D 9 all.
  if (platform == TRasterPlatform::Xbox) return format.Compression != 0;
  const bool wordless = format.PixelFormat == TPixelFormat::A8 || format.PixelFormat == TPixelFormat::A8L8;
  return platform != TRasterPlatform::Direct3D8 || format.Compression != 0 || !wordless;
}

TEST(RecordLayout, EveryFormatStoredOnEveryPlatformReadsBackAsItWas) {
  for (const TRasterPlatform platform : {TRasterPlatform::Direct3D8, TRasterPlatform::Direct3D9, TRasterPlatform::Xbox})
    for (const TRasterFormat& format : EveryFormat())
      for (const bool alpha : {false, true}) {
        const std::string what = PlatformName(platform) + " " + RasterFormatText(format) + (alpha ? " alpha" : "");
        SCOPED_TRACE(what);
        TTextureFields fields;
        // Set before storing, so that the check further down can tell a merged word from an
        // overwritten one.
        fields.RasterFormat = RasterMipmaps;
        const std::string refusal = StoreRecordFormat(platform, format, alpha, fields);
        // Refusing a format the platform holds fails as much as accepting one it cannot hold. A
        // failed ASSERT ends the whole test, so later combinations then go unchecked.
        ASSERT_EQ(refusal.empty(), Holds(platform, format)) << refusal;
        if (!refusal.empty()) continue;
        // The fields start out as Direct3D 8, so for the other two this passes only if storing
        // also set the platform.
        EXPECT_EQ(RecordPlatform(fields), platform);
        const TRecordFormat read = RecordRasterFormat(platform, fields);
        ASSERT_EQ(read.Refusal, "");
        EXPECT_EQ(RasterKindOf(read.Format), RasterKindOf(format));
        EXPECT_EQ(RasterFormatText(read.Format), RasterFormatText(format));
        EXPECT_EQ(read.Format.Palette, format.Palette);
        EXPECT_EQ(RecordAlphaFlag(platform, fields), alpha);
        EXPECT_FALSE(RecordCubeMap(platform, fields));
        EXPECT_EQ(fields.RasterFormat & RasterMipmaps, RasterMipmaps);  // the word's other bits stay
        // 256 entries of 4 bytes for PAL8, but 32 entries for PAL4, not 16.
        const std::size_t palette = format.Palette == TPaletteKind::Pal8 ? 1024 : format.Palette == TPaletteKind::Pal4 ? 128 : 0;
        EXPECT_EQ(PaletteBytes(fields), palette);
      }
}

TEST(TextureFields, TheTableCoversEveryByteBothWays) {
  TFieldBytes bytes;
  // 7 is odd, so the 88 values stay distinct even after wrapping at 256, and a misplaced byte
  // shows.
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 7 + 1);
  const TTextureFields fields = ParseTextureFields(bytes.data());
  EXPECT_EQ(TextureFieldBytes(fields), bytes);
  // Both directions walk the same list, so two swapped offsets of equal width would cancel out in
  // the round trip; the fixed values from here on catch that.
  EXPECT_EQ(fields.Platform, 0x16'0F'08'01u);  // bytes 1, 8, 15, 22 little-endian
  EXPECT_EQ(fields.Width, 0x3831);              // bytes 80 and 81, 561 and 568 cut to a byte
  EXPECT_EQ(fields.Compression, static_cast<std::uint8_t>(87 * 7 + 1));
}

}  // namespace
}  // namespace quorbel
