#include "sample_dictionary.h"

#include <algorithm>

#include "tests/support/block_encoder.h"

namespace quorbel::sample {

namespace {

using fixtures::TRgba;
using fixtures::TRgbaImage;

// A small integer hash, so that the "noise" is the same on every machine.
std::uint32_t Noise(std::uint32_t x, std::uint32_t y, std::uint32_t seed) {
  std::uint32_t h = x * 374761393u + y * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return h ^ (h >> 16);
}

std::uint8_t Clamp(int value) { return static_cast<std::uint8_t>(std::clamp(value, 0, 255)); }

TRgba Shade(TRgba colour, int delta) {
  return {Clamp(colour.Red + delta), Clamp(colour.Green + delta), Clamp(colour.Blue + delta), colour.Alpha};
}

// Integer square root, for soft circle edges without floating point.
int Root(int value) {
  int r = 0;
  while ((r + 1) * (r + 1) <= value) ++r;
  return r;
}

TRgbaImage Brickwall() {
  TRgbaImage image(256, 256);
  for (std::uint32_t y = 0; y < image.Height; ++y) {
    const std::uint32_t course = y / 16;
    for (std::uint32_t x = 0; x < image.Width; ++x) {
      const std::uint32_t shifted = x + (course % 2) * 16;
      const bool mortar = y % 16 < 2 || shifted % 32 < 2;
      const int grain = static_cast<int>(Noise(x, y, 1) % 24) - 12;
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
      const int yy = static_cast<int>(y);
      TRgba sky{Clamp(70 + yy / 2), Clamp(120 + yy / 2), Clamp(230 - yy / 8)};
      int cover = 0;
      for (const TCloud& c : clouds) {
        const int dx = static_cast<int>(x) - c.X;
        const int dy = (yy - c.Y) * 2;
        const int distance = Root(dx * dx + dy * dy);
        if (distance < c.Radius) cover = std::max(cover, 255 * (c.Radius - distance) / c.Radius);
      }
      cover = std::min(255, cover * 2);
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
      TRgba p = bands[((x + y) / 16) % 4];
      const int dx = static_cast<int>(x) - 64;
      const int dy = static_cast<int>(y) - 64;
      const int distance = Root(dx * dx + dy * dy);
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
      const bool ring = (distance / 4) % 2 == 0;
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
      const std::uint32_t line = (y - 8) / 10;
      const bool inLine = y >= 8 && y < 56 && (y - 8) % 10 < 6;
      const std::uint32_t word = (x - 8) / 12;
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
      bytes.insert(bytes.end(), {static_cast<std::uint8_t>(dark ? 90 : 200), static_cast<std::uint8_t>(dark ? 60 : 170),
                                 static_cast<std::uint8_t>(dark ? 20 : 40), static_cast<std::uint8_t>(160 + y)});
    }
  }
  return bytes;
}

fixtures::TTextureSpec Compressed(const char* name, const char* alphaName, const TRgbaImage& image,
                                  bool withAlpha) {
  return {.Name = name,
          .AlphaName = alphaName,
          .Width = static_cast<std::uint16_t>(image.Width),
          .Height = static_cast<std::uint16_t>(image.Height),
          .Depth = 16,
          .Compression = static_cast<std::uint8_t>(withAlpha ? 3 : 1),
          .Levels = fixtures::EncodeMipmapChain(image, withAlpha)};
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
  writer.Add({.Name = "hud_panel",
              .AlphaFlag = 1,
              .Width = 64,
              .Height = 64,
              .Depth = 32,
              .Compression = 0,
              .Levels = {HudPanelPixels(64, 64)}});
  return writer.Bytes();
}

}  // namespace quorbel::sample
