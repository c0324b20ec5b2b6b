#include "color_image.h"

#include <new>
#include <string>

#include "dictionary/errors.h"
#include "dictionary/limits.h"

namespace quorbel {

void TColorImage::Resize(std::uint32_t width, std::uint32_t height) {
  const std::uint64_t count = std::uint64_t{width} * height;
  if (count > MaxGridPixels)
    throw EOutOfMemory("Out of memory: an image of " + std::to_string(width) + " x " +
                       std::to_string(height) + " pixels is larger than Quorbel allows.");
  try {
    Pixels.assign(static_cast<std::size_t>(count), TColor{0});
  } catch (const std::bad_alloc&) {
    throw EOutOfMemory("Out of memory: no room for an image of " + std::to_string(width) + " x " +
                       std::to_string(height) + " pixels.");
  }
  Width = width;
  Height = height;
}

// The loops keep the size in locals: a store through a TColor pointer might otherwise
// change image.Width as far as the compiler knows, which forces a reload per pixel and
// keeps the loop from being vectorised.
void FillColourImage(const TPixelGrid& pixels, TColorImage& image) {
  image.Resize(pixels.Width(), pixels.Height());
  const std::uint32_t width = image.Width, height = image.Height;
  for (std::uint32_t y = 0; y < height; ++y) {
    const TPixel* source = pixels.Row(y);
    TColor* target = image.Pixels.data() + std::size_t{y} * width;
    for (std::uint32_t x = 0; x < width; ++x) target[x] = PixelToColor(source[x]);
  }
}

void FillAlphaImage(const TPixelGrid& pixels, TColorImage& image) {
  image.Resize(pixels.Width(), pixels.Height());
  const std::uint32_t width = image.Width, height = image.Height;
  for (std::uint32_t y = 0; y < height; ++y) {
    const TPixel* source = pixels.Row(y);
    TColor* target = image.Pixels.data() + std::size_t{y} * width;
    for (std::uint32_t x = 0; x < width; ++x) target[x] = AlphaToGrey(AlphaOf(source[x]));
  }
}

}  // namespace quorbel
