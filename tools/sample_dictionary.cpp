/*
 * Draws small pictures with integer arithmetic alone and stores them as three sample dictionaries.
 * Each picture function computes every pixel from its position; the results are then reduced to
 * mipmap levels, encoded, wrapped in a texture spec and added to a dictionary writer, whose bytes
 * are returned. The first dictionary holds varied pictures, while the other two repeat one banded
 * picture across raster formats and across Direct3D 9 and Xbox layouts, so that they can be
 * compared by eye. No state is kept between calls.
 */
#include "sample_dictionary.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "encode/block_compression.h"
#include "tests/support/block_encoder.h"
#include "tests/support/raster_writer.h"

namespace quorbel::sample {

namespace {

using fixtures::TRgba;
using fixtures::TRgbaImage;

// A small integer hash, so that the "noise" is the same on every machine.
std::uint32_t Noise(std::uint32_t x, std::uint32_t y, std::uint32_t seed) {
  // Multiplication carries changes only towards the high bits, so the shifts fold those back down.
  // The last fold matters because callers take small remainders, which depend heavily on the low
  // bits.
  std::uint32_t h = x * 374761393u + y * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return h ^ (h >> 16);
}

std::uint8_t Clamp(int value) { return static_cast<std::uint8_t>(std::clamp(value, 0, 255)); }

// Adds the same delta to each colour, so the tone gets lighter or darker, and leaves alpha alone.
TRgba Shade(TRgba colour, int delta) {
  return {Clamp(colour.Red + delta), Clamp(colour.Green + delta), Clamp(colour.Blue + delta), colour.Alpha};
}

// Integer square root, for soft circle edges without floating point.
int Root(int value) {
  // Rounds down: Root(10) is 3. It counts up one by one, which is fine for picture distances but
  // slow for large values; a negative value gives 0.
  int r = 0;
  while ((r + 1) * (r + 1) <= value) ++r;
  return r;
}

TRgbaImage Brickwall() {
  TRgbaImage image(256, 256);
  for (std::uint32_t y = 0; y < image.Height; ++y) {
    const std::uint32_t course = y / 16;
    for (std::uint32_t x = 0; x < image.Width; ++x) {
      // Every other course is moved by half of a 32-pixel brick: at x = 16 an odd course has
      // shifted = 32 and so a joint, where an even course has its joint at x = 32.
      const std::uint32_t shifted = x + (course % 2) * 16;
      const bool mortar = y % 16 < 2 || shifted % 32 < 2;
      // The remainder is made signed before 12 is subtracted, since an unsigned one would wrap.
      // Grain runs from -12 to 11 for each pixel.
      const int grain = static_cast<int>(Noise(x, y, 1) % 24) - 12;
      // Hashes the brick's number and course instead of the pixel, so a whole brick shares one
      // tone from -20 to 19.
      const int brickTone = static_cast<int>(Noise(shifted / 32, course, 2) % 40) - 20;
      image.At(x, y) = mortar ? Shade(TRgba{170, 165, 150}, grain / 2)
                              : Shade(TRgba{150, 64, 44}, brickTone + grain);
    }
  }
  return image;
}

TRgbaImage Grass() {
  TRgbaImage image(128, 128);
  for (std::uint32_t y = 0; y < image.Height; ++y) {
    for (std::uint32_t x = 0; x < image.Width; ++x) {
      // Blades: noise stretched vertically, so strokes run up and down.
      const int blade = static_cast<int>(Noise(x, y / 6, 3) % 60) - 30;
      const int speck = static_cast<int>(Noise(x, y, 4) % 16);
      // Green takes the full blade value, red half and blue a third, so the strokes vary mostly in
      // green, between 100 and 174.
      image.At(x, y) = {Clamp(60 + blade / 2), Clamp(130 + blade + speck), Clamp(40 + blade / 3)};
    }
  }
  return image;
}

TRgbaImage SkyClouds() {
  TRgbaImage image(256, 128);
  struct TCloud {
    int X, Y, Radius;
  };
  const TCloud clouds[] = {{40, 40, 26}, {70, 34, 30}, {100, 46, 22}, {170, 70, 34}, {210, 62, 24}, {236, 20, 18}};
  for (std::uint32_t y = 0; y < image.Height; ++y) {
    for (std::uint32_t x = 0; x < image.Width; ++x) {
      // Signed, so that the distance to a cloud centre below the pixel can be negative.
      const int yy = static_cast<int>(y);
      TRgba sky{Clamp(70 + yy / 2), Clamp(120 + yy / 2), Clamp(230 - yy / 8)};
      int cover = 0;
      for (const TCloud& c : clouds) {
        const int dx = static_cast<int>(x) - c.X;
        // Doubling the vertical distance flattens each cloud to half its height.
        const int dy = (yy - c.Y) * 2;
        const int distance = Root(dx * dx + dy * dy);
        // Falls from 255 at the centre to 0 at the rim. Overlapping clouds take the larger cover,
        // not the sum, so no bright seams appear where they meet.
        if (distance < c.Radius) cover = std::max(cover, 255 * (c.Radius - distance) / c.Radius);
      }
      // Makes the inner half of a cloud nearly solid and leaves the fade to the outer half: radius
      // 26 at distance 13 gives 127, doubled to 254.
      cover = std::min(255, cover * 2);
      // Cover 0 gives `from` and 255 gives exactly `to`.
      auto blend = [cover](int from, int to) { return Clamp(from + (to - from) * cover / 255); };
      image.At(x, y) = {blend(sky.Red, 245), blend(sky.Green, 245), blend(sky.Blue, 250)};
    }
  }
  return image;
}

// Diagonal colour bands under a soft round alpha mask.
TRgbaImage StripesAlpha() {
  TRgbaImage image(128, 128);
  const TRgba bands[] = {{220, 40, 40}, {240, 200, 30}, {40, 160, 70}, {40, 90, 220}};
  for (std::uint32_t y = 0; y < image.Height; ++y) {
    for (std::uint32_t x = 0; x < image.Width; ++x) {
      // x + y is constant along a diagonal, so each band is 16 steps wide and the four colours
      // repeat every 64.
      TRgba p = bands[((x + y) / 16) % 4];
      const int dx = static_cast<int>(x) - 64;
      const int dy = static_cast<int>(y) - 64;
      const int distance = Root(dx * dx + dy * dy);
      // Opaque up to distance 32 and transparent from 64: distance 48 gives 255 - 16 * 255 / 32 =
      // 128. Clamp catches the negative values in the corners.
      p.Alpha = Clamp(255 - std::max(0, distance - 32) * 255 / 32);
      image.At(x, y) = p;
    }
  }
  return image;
}

// Concentric rings whose alpha fades towards the edge.
TRgbaImage GlowRing() {
  TRgbaImage image(64, 64);
  for (std::uint32_t y = 0; y < image.Height; ++y) {
    for (std::uint32_t x = 0; x < image.Width; ++x) {
      const int dx = static_cast<int>(x) - 32;
      const int dy = static_cast<int>(y) - 32;
      const int distance = Root(dx * dx + dy * dy);
      // Rings are 4 pixels wide, and the even ones are the bright ones.
      const bool ring = (distance / 4) % 2 == 0;
      // The fade starts beyond distance 18 and does not reach zero: the farthest corner, at
      // distance 45, keeps alpha 255 - 8 * 27 = 39.
      image.At(x, y) = {Clamp(ring ? 255 : 255 - 4 * distance), Clamp(ring ? 190 : 80), Clamp(ring ? 60 : 20),
                        Clamp(255 - 8 * std::max(0, distance - 18))};
    }
  }
  return image;
}

// Rows of short bars of varying length, like lines of text on a board.
TRgbaImage Signboard() {
  TRgbaImage image(128, 64);
  for (std::uint32_t y = 0; y < image.Height; ++y) {
    for (std::uint32_t x = 0; x < image.Width; ++x) {
      const bool border = x < 4 || x >= 124 || y < 4 || y >= 60;
      // Above row 8 this unsigned difference wraps, as does the one for word left of column 8. The
      // range tests in inLine and inWord keep such values from being drawn, so they must stay.
      const std::uint32_t line = (y - 8) / 10;
      const bool inLine = y >= 8 && y < 56 && (y - 8) % 10 < 6;
      const std::uint32_t word = (x - 8) / 12;
      // Each 12-pixel cell holds a bar of 4 to 11 pixels, so at least one pixel always separates
      // two words. The length depends on the word and line alone, which keeps all six rows of a
      // bar equal.
      const bool inWord = x >= 8 && x < 120 && (x - 8) % 12 < 4 + Noise(word, line, 5) % 8;
      TRgba p{30, 60, 40};
      if (border) p = {200, 180, 90};
      if (inLine && inWord) p = {235, 235, 220};
      image.At(x, y) = p;
    }
  }
  return image;
}

// A checkered panel stored as 32-bit pixels, blue, green, red, alpha, with no mipmaps.
fixtures::TBytes HudPanelPixels(std::uint32_t width, std::uint32_t height) {
  fixtures::TBytes bytes;
  for (std::uint32_t y = 0; y < height; ++y) {
    for (std::uint32_t x = 0; x < width; ++x) {
      const bool dark = (x / 8 + y / 8) % 2 == 0;
      // Alpha rises by one per row, from 160 to 223 for the 64-row panel; more than 96 rows would
      // wrap past 255.
      bytes.insert(bytes.end(), {static_cast<std::uint8_t>(dark ? 90 : 200), static_cast<std::uint8_t>(dark ? 60 : 170),
                                 static_cast<std::uint8_t>(dark ? 20 : 40), static_cast<std::uint8_t>(160 + y)});
    }
  }
  return bytes;
}

// Four colour bands under a round alpha mask, in alphaSteps levels of alpha, so that a
// palette of 4 x alphaSteps colours holds every pixel.
TRgbaImage Bands(std::uint32_t alphaSteps = 256) {
  TRgbaImage image(64, 64);
  const TRgba bands[] = {{220, 40, 40}, {240, 200, 30}, {40, 160, 70}, {40, 90, 220}};
  for (std::uint32_t y = 0; y < image.Height; ++y) {
    for (std::uint32_t x = 0; x < image.Width; ++x) {
      TRgba p = bands[((x + y) / 8) % 4];
      const int dx = static_cast<int>(x) - 32, dy = static_cast<int>(y) - 32;
      const int alpha = 255 - std::max(0, Root(dx * dx + dy * dy) - 16) * 255 / 16;
      // Rounds alpha down to one of alphaSteps steps, and the next line spreads these over 0 to
      // 255 again. With 4 steps, alpha 128 becomes step 1 and then 85; with 256 it is unchanged.
      // alphaSteps must be at least 2, or the next line divides by zero.
      const int step = std::clamp(alpha, 0, 255) * static_cast<int>(alphaSteps - 1) / 255;
      p.Alpha = Clamp(step * 255 / static_cast<int>(alphaSteps - 1));
      image.At(x, y) = p;
    }
  }
  return image;
}

// Level 0 of the bands with alphaSteps alphas and a palette of exactly its colours; the
// smaller levels are the same picture sampled every 2^k pixels, so they need no new colours.
fixtures::TTextureSpec Paletted(const char* name, std::uint32_t alphaSteps, std::uint32_t format) {
  const TRgbaImage image = Bands(alphaSteps);
  std::vector<TRgba> colours;
  // Returns the colour's place in the palette, appending it when new, so the palette is in order
  // of first use. An index is one byte, so there must be at most 256 colours, or 16 for PAL4.
  auto index = [&colours](const TRgba& colour) {
    const auto found = std::find(colours.begin(), colours.end(), colour);
    if (found != colours.end()) return static_cast<std::uint8_t>(found - colours.begin());
    colours.push_back(colour);
    return static_cast<std::uint8_t>(colours.size() - 1);
  };
  // Compared with the bare flag, so callers pass the palette kind without a colour format; 8888 is
  // added below.
  const bool pal4 = format == fixtures::FormatPal4;
  fixtures::TRasterSpec raster{.Name = name, .RasterFormat = format | fixtures::Format8888, .AlphaFlag = 1,
                               .Width = 64, .Height = 64};
  // Runs through sides 64 to 1 and stops when 1 / 2 gives 0, which makes seven levels. x * step
  // stays below 64 at every level.
  for (std::uint32_t side = 64, step = 1; side >= 1; side /= 2, step *= 2) {
    std::vector<std::uint8_t> indices;
    for (std::uint32_t y = 0; y < side; ++y)
      for (std::uint32_t x = 0; x < side; ++x) indices.push_back(index(image.At(x * step, y * step)));
    raster.Levels.push_back(pal4 ? fixtures::PackPal4(indices, side, side, true) : indices);
  }
  // Must come after the loop, which fills colours as it looks up indices.
  raster.Palette = fixtures::PackPalette(colours, pal4 ? fixtures::Pal4StoredEntries : 256);
  return fixtures::RasterTexture(raster);
}

// The test encoder aims at the design's decoder, which knows the four-colour palette alone,
// and writes the endpoints in either order; the game reads colour0 <= colour1 as DXT1's
// three-colour mode with code 3 black. Every colour block is put in the four-colour mode, as
// the encoder puts its own, so that both decoders show the sample alike within their rounding.
fixtures::TBytes FourColourBlocks(fixtures::TBytes blocks, std::size_t blockBytes) {
  // The colour part is the last 8 bytes of a block: offset 0 in an 8-byte DXT1 block, offset 8
  // after the alpha of a 16-byte one. The data must be whole blocks.
  for (std::size_t at = blockBytes - 8; at < blocks.size(); at += blockBytes) KeepFourColourMode(&blocks[at]);
  return blocks;
}

// DXT5: the colours as DXT1 four-colour blocks encode them, the alpha between the block's
// largest and smallest value in eight steps.
fixtures::TBytes EncodeDxt5(const TRgbaImage& image) {
  const fixtures::TBytes colours = FourColourBlocks(fixtures::EncodeBlocks(image, true), 16);  // 8 alpha, 8 colour bytes
  fixtures::TBytes blocks;
  const std::uint32_t across = (image.Width + 3) / 4, down = (image.Height + 3) / 4;
  for (std::uint32_t by = 0; by < down; ++by) {
    for (std::uint32_t bx = 0; bx < across; ++bx) {
      int values[16];
      int high = 0, low = 255;
      for (int k = 0; k < 16; ++k) {
        // Blocks that reach past the image repeat its last column or row, as happens in the 2 x 2
        // and 1 x 1 levels.
        const std::uint32_t x = std::min(bx * 4 + k % 4, image.Width - 1), y = std::min(by * 4 + k / 4, image.Height - 1);
        values[k] = image.At(x, y).Alpha;
        high = std::max(high, values[k]);
        low = std::min(low, values[k]);
      }
      // A block of one alpha value would divide by zero below, and DXT5 uses its eight-step mode
      // only if the first end is larger. Flat 200 becomes 200 and 199, flat 0 becomes 1 and 0, and
      // the true value stays one of the ends.
      if (high == low) low = std::max(0, high - 1), high = std::max(high, 1);
      std::uint64_t codes = 0;
      for (int k = 0; k < 16; ++k) {
        // Codes 0 and 1 are the ends; 2 to 7 run from the high end to the low one.
        const int t = (std::abs(high - values[k]) * 7 + (high - low) / 2) / (high - low);
        // t counts sevenths down from the high end. With ends 255 and 0, value 128 gives t = 3 and
        // code 4, which decodes to about 145.
        const std::uint64_t code = t == 0 ? 0 : t == 7 ? 1 : static_cast<std::uint64_t>(t + 1);
        // Three bits per pixel with the first pixel lowest: 48 bits, written below as six bytes,
        // low byte first.
        codes |= code << (3 * k);
      }
      blocks.push_back(static_cast<std::uint8_t>(high));
      blocks.push_back(static_cast<std::uint8_t>(low));
      for (int b = 0; b < 6; ++b) blocks.push_back(static_cast<std::uint8_t>(codes >> (8 * b)));
      // Finds the same block in the encoder's output and skips its 8 alpha bytes, which the ones
      // just written replace.
      const std::size_t at = (std::size_t{by} * across + bx) * 16 + 8;
      blocks.insert(blocks.end(), colours.begin() + static_cast<std::ptrdiff_t>(at),
                    colours.begin() + static_cast<std::ptrdiff_t>(at + 8));
    }
  }
  return blocks;
}

fixtures::TTextureSpec Compressed(const char* name, const char* alphaName, const TRgbaImage& image,
                                  bool withAlpha) {
  std::vector<fixtures::TBytes> levels = fixtures::EncodeMipmapChain(image, withAlpha);
  // Without alpha the levels are DXT1, whose 8-byte blocks are all colour.
  if (!withAlpha)
    for (fixtures::TBytes& level : levels) level = FourColourBlocks(std::move(level), 8);
  return {.Name = name,
          .AlphaName = alphaName,
          .Width = static_cast<std::uint16_t>(image.Width),
          .Height = static_cast<std::uint16_t>(image.Height),
          .Depth = 16,
          .Compression = static_cast<std::uint8_t>(withAlpha ? 3 : 1),
          .Levels = std::move(levels)};
}

}  // namespace

fixtures::TBytes MakeSampleDictionary() {
  fixtures::TDictionaryWriter writer;
  writer.Add(Compressed("brickwall", "", Brickwall(), false));
  writer.Add(Compressed("grass", "", Grass(), false));
  writer.Add(Compressed("sky_clouds", "", SkyClouds(), false));
  writer.Add(Compressed("stripes_alpha", "stripes_alpham", StripesAlpha(), true));
  writer.Add(Compressed("glow_ring", "", GlowRing(), true));
  writer.Add(Compressed("signboard", "", Signboard(), false));
  // Listed but not shown by default; its raster format word says 8888, so that Decode
  // All Formats shows it.
  writer.Add({.Name = "hud_panel",
              .AlphaFlag = 1,
              .Width = 64,
              .Height = 64,
              .Depth = 32,
              .Compression = 0,
              .Levels = {HudPanelPixels(64, 64)},
              .RasterFormat = fixtures::Format8888});
  return writer.Bytes();
}

fixtures::TBytes MakeFormatsDictionary() {
  const TRgbaImage image = Bands();
  fixtures::TDictionaryWriter writer;
  const std::pair<const char*, std::uint32_t> plain[] = {
      {"format_8888", fixtures::Format8888}, {"format_888", fixtures::Format888},
      {"format_1555", fixtures::Format1555}, {"format_565", fixtures::Format565},
      {"format_555", fixtures::Format555},   {"format_4444", fixtures::Format4444},
      {"format_lum8", fixtures::FormatLum8}};
  // Every format stores the same mipmap chain, so differences between these textures come from the
  // pixel format alone.
  for (const auto& [name, format] : plain) {
    fixtures::TRasterSpec raster{.Name = name, .RasterFormat = format, .AlphaFlag = 1, .Width = 64, .Height = 64};
    for (const TRgbaImage& level : fixtures::MipmapChain(image)) raster.Levels.push_back(fixtures::PackPixels(level, format));
    writer.Add(fixtures::RasterTexture(raster));
  }
  // Four bands times 64 alphas fill the 256 entries of PAL8 exactly, and four times 4 fill the 16
  // that PAL4 indices reach.
  writer.Add(Paletted("format_pal8", 64, fixtures::FormatPal8));
  writer.Add(Paletted("format_pal4", 4, fixtures::FormatPal4));
  for (const auto& [name, compression] : {std::pair{"format_dxt1", fixtures::Dxt1}, std::pair{"format_dxt3", fixtures::Dxt3},
                                          std::pair{"format_dxt5", fixtures::Dxt5}}) {
    // RasterFormat keeps its default of 8888; the depth still becomes 16, because RasterTexture
    // looks at the compression first.
    fixtures::TRasterSpec raster{.Name = name, .Compression = compression, .AlphaFlag = 1, .Width = 64, .Height = 64};
    // EncodeDxt5 has already put its colour blocks in four-colour mode, so only the other two pass
    // through FourColourBlocks here, with 16-byte blocks for DXT3 and 8-byte ones for DXT1.
    for (const TRgbaImage& level : fixtures::MipmapChain(image))
      raster.Levels.push_back(compression == fixtures::Dxt5 ? EncodeDxt5(level)
                                                            : FourColourBlocks(fixtures::EncodeBlocks(level, compression == fixtures::Dxt3),
                                                                               compression == fixtures::Dxt3 ? 16 : 8));
    writer.Add(fixtures::RasterTexture(raster));
  }
  return writer.Bytes();
}

fixtures::TBytes MakeLayoutsDictionary() {
  // One chain feeds all four textures, so each has the same levels in its own encoding.
  const std::vector<TRgbaImage> chain = fixtures::MipmapChain(Bands());
  fixtures::TD3D9Spec argb{.Name = "d3d9_8888", .RasterFormat = fixtures::Format8888, .D3DFormat = fixtures::D3DA8R8G8B8,
                           .Flags = fixtures::D3D9Alpha, .Depth = 32, .Width = 64, .Height = 64};
  fixtures::TD3D9Spec dxt5{.Name = "d3d9_dxt5", .RasterFormat = fixtures::Format4444, .D3DFormat = fixtures::D3DDxt('5'),
                           .Flags = fixtures::D3D9Alpha | fixtures::D3D9Compressed, .Depth = 16, .Width = 64, .Height = 64};
  // The raster format is 0 here, so the Direct3D format alone names the pixel layout; D3D9Texture
  // still adds the mipmap bit.
  fixtures::TD3D9Spec a8l8{.Name = "d3d9_a8l8", .RasterFormat = 0, .D3DFormat = fixtures::D3DA8L8,
                           .Flags = fixtures::D3D9Alpha, .Depth = 16, .Width = 64, .Height = 64};
  fixtures::TXboxSpec xbox{.Name = "xbox_dxt1", .Compression = fixtures::XboxDxt1, .Width = 64, .Height = 64};
  for (const TRgbaImage& level : chain) {
    argb.Levels.push_back(fixtures::PackPixels(level, fixtures::Format8888));
    dxt5.Levels.push_back(EncodeDxt5(level));
    fixtures::TBytes greyAlpha;  // A8L8 keeps green as its grey
    // Grey goes first because A8L8 is a 16-bit value, stored low byte first, with alpha in its
    // high half.
    for (const TRgba& p : level.Pixels) greyAlpha.insert(greyAlpha.end(), {p.Green, p.Alpha});
    a8l8.Levels.push_back(greyAlpha);
    // Encoded without alpha, which matches the spec's default AlphaFlag of 0. XboxTexture later
    // joins these levels into one run of bytes.
    xbox.Levels.push_back(FourColourBlocks(fixtures::EncodeBlocks(level, false), 8));
  }
  return fixtures::TDictionaryWriter()
      .Add(fixtures::D3D9Texture(argb))
      .Add(fixtures::D3D9Texture(dxt5))
      .Add(fixtures::D3D9Texture(a8l8))
      .Add(fixtures::XboxTexture(xbox))
      .Bytes();
}

}  // namespace quorbel::sample
