/*
 * Builds texture records for tests out of small generated pictures. The sample makers pack a
 * picture, palette indices or scrambled blocks into stored bytes, one entry per level, and
 * RasterTexture turns the filled spec into a TTextureSpec, deriving the depth and the mipmap bit.
 * D3D9Texture and XboxTexture do the same for the other two record layouts, and EveryRasterFormat
 * collects one sample per raster kind. There is no shared state, so the same arguments give the
 * same bytes on every run.
 */
#include "raster_writer.h"

#include <algorithm>

namespace quorbel::fixtures {

// A linear congruential generator with unsigned wrap-around. Bits 16 to 23 of the state are taken
// because the low bits of such a generator repeat after very few steps.
TBytes Scrambled(std::size_t size, std::uint32_t seed) {
  TBytes bytes(size);
  std::uint32_t state = seed * 2654435761u + 1;
  for (auto& b : bytes) {
    state = state * 1103515245u + 12345u;
    b = static_cast<std::uint8_t>(state >> 16);
  }
  return bytes;
}

namespace {

// The order of the tests matters: a compressed raster gets 16 whatever its format word says, and
// the palette flags go before the colour format, so FormatPal8 | Format8888 gives 8 and not 32.
std::uint8_t DepthOf(const TRasterSpec& raster) {
  if (raster.Compression != 0) return 16;
  if (raster.RasterFormat & FormatPal8) return 8;
  if (raster.RasterFormat & FormatPal4) return 4;
  // The mask drops the palette and mipmap bits, which lie above the colour format.
  switch (raster.RasterFormat & 0x0F00) {
    case Format8888: case Format888: return 32;
    case FormatLum8: return 8;
    default: return 16;
  }
}

// Low byte first: 0xFE00 is stored as 00 FE. Bits above the sixteenth are dropped.
void PutWord(TBytes& bytes, std::uint32_t word) {
  bytes.push_back(static_cast<std::uint8_t>(word));
  bytes.push_back(static_cast<std::uint8_t>(word >> 8));
}

// Keeps the top bits without rounding: Cut(200, 5) is 200 >> 3 = 25. The shift needs bits between
// 0 and 8.
std::uint32_t Cut(std::uint8_t component, int bits) { return component >> (8 - bits); }


// Distinct per channel and per pixel, with alpha varying too.
TRgbaImage Picture(std::uint32_t width, std::uint32_t height) {
  // The casts wrap modulo 256, which the sample size already reaches: at x = 6, y = 4 the blue sum
  // is 255 - 180 - 80 = -5 and is stored as 251.
  TRgbaImage image(width, height);
  for (std::uint32_t y = 0; y < height; ++y)
    for (std::uint32_t x = 0; x < width; ++x)
      image.At(x, y) = {static_cast<std::uint8_t>(40 * x + 3), static_cast<std::uint8_t>(50 * y + 7),
                        static_cast<std::uint8_t>(255 - 30 * x - 20 * y), static_cast<std::uint8_t>(60 * x + 35 * y)};
  return image;
}

constexpr std::uint16_t SampleWidth = 7;
constexpr std::uint16_t SampleHeight = 5;
constexpr std::uint32_t SampleLevels = 3;  // 7 x 5, 3 x 2, 1 x 1

TTextureSpec Uncompressed(const std::string& name, std::uint32_t format) {
  TRasterSpec raster{.Name = name, .RasterFormat = format, .Width = SampleWidth, .Height = SampleHeight};
  // Each level is drawn afresh at its own size instead of being scaled down from level 0.
  for (std::uint32_t k = 0; k < SampleLevels; ++k)
    raster.Levels.push_back(PackPixels(Picture(LevelSide(SampleWidth, k), LevelSide(SampleHeight, k)), format));
  return RasterTexture(raster);
}

TTextureSpec Paletted(const std::string& name, std::uint32_t format, bool pal4Packed) {
  const bool pal4 = (format & FormatPal4) != 0;
  const std::size_t entries = pal4 ? 16 : 256;  // the colours the indices reach
  // PAL4 stores 16 more, which no index reaches: unlike the first 16, so that a reader that
  // took the wrong ones would show it.
  const std::size_t stored = pal4 ? Pal4StoredEntries : entries;
  std::vector<TRgba> colours;
  // Green, 255 - i, differs for every entry, so no two palette entries are equal even where the
  // other channels wrap.
  for (std::size_t i = 0; i < stored; ++i)
    colours.push_back({static_cast<std::uint8_t>(i * 37), static_cast<std::uint8_t>(255 - i),
                       static_cast<std::uint8_t>(i * 11 + 5), static_cast<std::uint8_t>(i * 16 + 15)});
  TRasterSpec raster{.Name = name, .RasterFormat = format, .Width = SampleWidth, .Height = SampleHeight,
                   .Palette = PackPalette(colours, stored)};
  for (std::uint32_t k = 0; k < SampleLevels; ++k) {
    const std::uint32_t width = LevelSide(SampleWidth, k), height = LevelSide(SampleHeight, k);
    std::vector<std::uint8_t> indices(std::size_t{width} * height);
    // 7 shares no factor with 16 or 256, so the indices step through the entries without early
    // repeats: the 35 pixels of level 0 reach all 16 PAL4 entries. Adding k shifts the pattern
    // from level to level.
    for (std::size_t i = 0; i < indices.size(); ++i) indices[i] = static_cast<std::uint8_t>((i * 7 + k) % entries);
    raster.Levels.push_back(pal4 ? PackPal4(indices, width, height, pal4Packed) : indices);
  }
  return RasterTexture(raster);
}

TTextureSpec Compressed(const std::string& name, std::uint8_t compression, std::uint32_t format,
                        std::uint32_t alphaFlag) {
  TRasterSpec raster{.Name = name, .RasterFormat = format, .Compression = compression, .AlphaFlag = alphaFlag,
                   .Width = SampleWidth, .Height = SampleHeight};
  const std::size_t blockBytes = compression == Dxt1 ? 8 : 16;
  for (std::uint32_t k = 0; k < SampleLevels; ++k) {
    // Partly filled blocks count as whole ones: 7 x 5 takes 2 x 2 blocks, while 3 x 2 and 1 x 1
    // take one each.
    const std::size_t blocks = std::size_t{(LevelSide(SampleWidth, k) + 3) / 4} * ((LevelSide(SampleHeight, k) + 3) / 4);
    // Scrambled bytes can stand in for encoded ones because every bit pattern is a decodable DXT
    // block. The seed includes k, so the levels of one texture differ.
    raster.Levels.push_back(Scrambled(blocks * blockBytes, compression * 10 + k + alphaFlag));
  }
  return RasterTexture(raster);
}

}  // namespace

TTextureSpec RasterTexture(const TRasterSpec& raster) {
  TTextureSpec texture{.Name = raster.Name, .AlphaFlag = raster.AlphaFlag, .Width = raster.Width, .Height = raster.Height,
                       .Depth = DepthOf(raster), .Compression = raster.Compression, .Levels = raster.Levels};
  texture.RasterFormat = raster.RasterFormat | (raster.Levels.size() > 1 ? FormatMipmaps : 0);
  texture.Palette = raster.Palette;
  return texture;
}

// The spec's fields are reused by their place in the record: AlphaFlag carries the Direct3D format
// and Compression the flags. Depth is taken as given, not derived as in RasterTexture.
TTextureSpec D3D9Texture(const TD3D9Spec& raster) {
  TTextureSpec texture{.Name = raster.Name, .AlphaFlag = raster.D3DFormat, .Width = raster.Width,
                       .Height = raster.Height, .Depth = raster.Depth, .Compression = raster.Flags,
                       .Levels = raster.Levels, .MipCount = raster.MipCount};
  // A cube map's entries in Levels include its faces, so having more than one does not show that
  // there are mipmaps.
  texture.RasterFormat = raster.RasterFormat | (raster.Levels.size() > 1 && !(raster.Flags & D3D9CubeMap) ? FormatMipmaps : 0);
  texture.Palette = raster.Palette;
  texture.Platform = PlatformDirect3D9;
  return texture;
}

// All levels are joined into a single entry, so the true level count has to be passed separately
// as MipCount.
TTextureSpec XboxTexture(const TXboxSpec& raster) {
  TBytes data;
  for (const TBytes& level : raster.Levels) data.insert(data.end(), level.begin(), level.end());
  TTextureSpec texture{.Name = raster.Name, .AlphaFlag = raster.AlphaFlag, .Width = raster.Width,
                       .Height = raster.Height, .Depth = 16, .Compression = raster.Compression, .Levels = {data},
                       .MipCount = static_cast<std::uint8_t>(raster.Levels.size())};
  // This tests whether a size was given, not its value, so an explicit 0 is stored too.
  if (raster.DataSize) texture.StoredSizes = {raster.DataSize};
  texture.RasterFormat = raster.RasterFormat | (raster.Levels.size() > 1 ? FormatMipmaps : 0);
  texture.Platform = PlatformXbox;
  return texture;
}

// The switch compares the whole word, so pass a bare colour format: with a palette or mipmap bit
// set no case matches and the result is empty.
TBytes PackPixels(const TRgbaImage& image, std::uint32_t pixelFormat) {
  TBytes bytes;
  for (const TRgba& p : image.Pixels) {
    switch (pixelFormat) {
      case Format8888:
      case Format888: bytes.insert(bytes.end(), {p.Blue, p.Green, p.Red, p.Alpha}); break;  // 888 leaves A unused
      case Format1555:
      // Alpha 200, red 255, green 128, blue 0 gives 0x8000 | 0x7C00 | 0x0200 = 0xFE00. The alpha
      // bit is set from 128 up, and for 555 as well.
      case Format555: PutWord(bytes, Cut(p.Alpha, 1) << 15 | Cut(p.Red, 5) << 10 | Cut(p.Green, 5) << 5 | Cut(p.Blue, 5)); break;
      case Format565: PutWord(bytes, Cut(p.Red, 5) << 11 | Cut(p.Green, 6) << 5 | Cut(p.Blue, 5)); break;
      case Format4444: PutWord(bytes, Cut(p.Alpha, 4) << 12 | Cut(p.Red, 4) << 8 | Cut(p.Green, 4) << 4 | Cut(p.Blue, 4)); break;
      case FormatLum8: bytes.push_back(p.Green); break;
      default: break;
    }
  }
  return bytes;
}

// Red comes first here, unlike the blue-first pixels of PackPixels. Colours beyond `entries` are
// left out.
TBytes PackPalette(const std::vector<TRgba>& colours, std::size_t entries) {
  TBytes bytes(entries * 4, 0);
  for (std::size_t i = 0; i < std::min(entries, colours.size()); ++i) {
    bytes[4 * i] = colours[i].Red;
    bytes[4 * i + 1] = colours[i].Green;
    bytes[4 * i + 2] = colours[i].Blue;
    bytes[4 * i + 3] = colours[i].Alpha;
  }
  return bytes;
}

// Needs width * height indices when packing. Indices 3 and 10 share the byte 0xA3. The nibbles are
// joined with |=, which relies on the buffer starting at zero.
TBytes PackPal4(const std::vector<std::uint8_t>& indices, std::uint32_t width, std::uint32_t height, bool packed) {
  if (!packed) return indices;
  // Rounds up, so a row of 7 pixels takes 4 bytes and its last high nibble stays 0.
  const std::uint32_t rowBytes = (width + 1) / 2;
  TBytes bytes(std::size_t{rowBytes} * height, 0);
  for (std::uint32_t y = 0; y < height; ++y)
    for (std::uint32_t x = 0; x < width; ++x)
      bytes[std::size_t{y} * rowBytes + x / 2] |=
          static_cast<std::uint8_t>((indices[std::size_t{y} * width + x] & 15) << (x % 2 == 0 ? 0 : 4));
  return bytes;
}

// Shifting a 32-bit value by 32 or more is undefined, hence the separate case. A side of 5 gives
// 5, 2, 1 and then stays at 1.
std::uint32_t LevelSide(std::uint32_t side, std::uint32_t level) {
  return level >= 32 ? 1 : std::max<std::uint32_t>(1, side >> level);
}

std::vector<TTextureSpec> EveryRasterFormat() {
  return {
      Uncompressed("c8888", Format8888),
      Uncompressed("c888", Format888),
      Uncompressed("c1555", Format1555),
      Uncompressed("c565", Format565),
      Uncompressed("c555", Format555),
      Uncompressed("c4444", Format4444),
      Uncompressed("lum8", FormatLum8),
      Paletted("pal8_8888", FormatPal8 | Format8888, false),
      Paletted("pal8_888", FormatPal8 | Format888, false),
      Paletted("pal4_8888_packed", FormatPal4 | Format8888, true),
      Paletted("pal4_888_bytes", FormatPal4 | Format888, false),
      Compressed("dxt1_alpha", Dxt1, Format1555, 1),
      Compressed("dxt1_opaque", Dxt1, Format565, 0),
      Compressed("dxt2", Dxt2, Format4444, 1),
      Compressed("dxt3", Dxt3, Format4444, 1),
      Compressed("dxt4", Dxt4, Format4444, 1),
      Compressed("dxt5", Dxt5, Format4444, 1),
  };
}

}  // namespace quorbel::fixtures
