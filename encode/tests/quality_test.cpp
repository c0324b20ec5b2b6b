// DXT1 quality: the peak signal-to-noise ratio of what the game decodes, over generated
// pictures of the kinds textures hold, against libsquish's default (cluster fit). Opaque
// DXT1 keeps to the four-colour mode (four_colour_test.cpp), so the yardstick is libsquish's
// default fit in that mode; what the mode costs against libsquish's free choice is bounded.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iostream>

#include <squish.h>

#include "encode/texture_encoder.h"
#include "image_files.h"

namespace quorbel {
namespace {

constexpr std::uint32_t Side = 64;

std::uint8_t Byte(double value) { return static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L)); }

// Smooth gradients, a sum of waves, hard-edged shapes and noise over a gradient.
std::vector<TRgbaImage> Pictures() {
  std::vector<TRgbaImage> pictures(4, TRgbaImage(Side, Side, "quality.png"));
  std::uint32_t noise = 12345;
  for (std::uint32_t y = 0; y < Side; ++y)
    for (std::uint32_t x = 0; x < Side; ++x) {
      noise = noise * 1103515245u + 12345u;
      const double n = static_cast<double>((noise >> 16) & 63) - 32;
      const double fx = x / double(Side), fy = y / double(Side);
      const std::uint8_t rows[4][3] = {
          {Byte(255 * fx), Byte(255 * fy), Byte(128 + 100 * (fx - fy))},
          {Byte(128 + 120 * std::sin(9 * fx + 2 * fy)), Byte(128 + 120 * std::cos(5 * fy)),
           Byte(128 + 120 * std::sin(7 * (fx + fy)))},
          {Byte((x / 8 + y / 8) % 2 ? 230 : 20), Byte((x - 32) * (x - 32) + (y - 30) * (y - 30) < 300 ? 200 : 40),
           Byte(x > y ? 180 : 60)},
          {Byte(200 * fx + n), Byte(150 + n), Byte(100 * fy + 2 * n)},
      };
      for (int p = 0; p < 4; ++p) {
        std::copy_n(rows[p], 3, pictures[p].Pixel(x, y));
        pictures[p].Pixel(x, y)[3] = 255;
      }
    }
  return pictures;
}

double Psnr(const std::vector<std::uint8_t>& decoded, const TRgbaImage& image) {
  double squares = 0;
  std::size_t count = 0;
  for (std::size_t i = 0; i < decoded.size(); ++i) {
    if (i % 4 == 3) continue;
    const double d = double(decoded[i]) - image.Rgba[i];
    squares += d * d;
    ++count;
  }
  return 10 * std::log10(255.0 * 255.0 / (squares / double(count)));
}

// The mean over the pictures, each decoded by raster/ from a record holding its blocks.
double MeanPsnr(const std::vector<TRgbaImage>& pictures, const std::function<TBytes(const TRgbaImage&)>& blocks) {
  double sum = 0;
  for (const TRgbaImage& picture : pictures) {
    TTextureRecord record = EncodeTexture(TTextureDictionary{}, picture,
                                          {.Format = TTextureFormat::Dxt1, .Mipmaps = TMipmaps::None});
    record.Levels[0] = blocks(picture);
    sum += Psnr(encodetest::GridRgba(encodetest::DecodeRecordLevel(record, 0)), picture);
  }
  return sum / double(pictures.size());
}

TBytes EncoderBlocks(const TRgbaImage& picture, TQuality quality) {
  return EncodeTexture(TTextureDictionary{}, picture,
                       {.Format = TTextureFormat::Dxt1, .Mipmaps = TMipmaps::None, .Quality = quality})
      .Levels[0];
}

TBytes SquishDefaultBlocks(const TRgbaImage& picture) {
  TBytes blocks(static_cast<std::size_t>(squish::GetStorageRequirements(Side, Side, squish::kDxt1)));
  squish::CompressImage(picture.Rgba.data(), Side, Side, blocks.data(), squish::kDxt1);
  return blocks;
}

// The colour halves of libsquish's DXT3 blocks: its default fit in the four-colour mode.
TBytes SquishFourColourBlocks(const TRgbaImage& picture) {
  TBytes dxt3(static_cast<std::size_t>(squish::GetStorageRequirements(Side, Side, squish::kDxt3)));
  squish::CompressImage(picture.Rgba.data(), Side, Side, dxt3.data(), squish::kDxt3);
  TBytes blocks;
  for (std::size_t at = 8; at < dxt3.size(); at += 16) blocks.insert(blocks.end(), &dxt3[at], &dxt3[at + 8]);
  return blocks;
}

TEST(Dxt1Quality, BestIsAtLeastLibsquishsDefault) {
  const std::vector<TRgbaImage> pictures = Pictures();
  const double best = MeanPsnr(pictures, [](const TRgbaImage& p) { return EncoderBlocks(p, TQuality::Best); });
  const double fast = MeanPsnr(pictures, [](const TRgbaImage& p) { return EncoderBlocks(p, TQuality::Fast); });
  const double squishDefault = MeanPsnr(pictures, SquishDefaultBlocks);
  const double squishFourColour = MeanPsnr(pictures, SquishFourColourBlocks);
  std::cout << "DXT1 mean PSNR: best " << best << " dB, fast " << fast << " dB, libsquish default " << squishDefault
            << " dB (four-colour mode " << squishFourColour << " dB)\n";
  RecordProperty("best_db", std::to_string(best));
  RecordProperty("fast_db", std::to_string(fast));
  RecordProperty("libsquish_default_db", std::to_string(squishDefault));
  EXPECT_GE(best, squishFourColour);
  EXPECT_GE(best, squishDefault - 0.25);  // the four-colour mode's cost: 0.11 dB here
  EXPECT_GT(best, 30.0);  // far below that, the decoded pictures would not be the pictures
  EXPECT_GT(fast, 25.0);
}

}  // namespace
}  // namespace quorbel
