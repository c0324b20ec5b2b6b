/*
 * Decodes PNG bytes with libpng's simplified interface: the first call reads the header, the
 * second fills the RGBA pixels, and a failure of either becomes an exception.
 */
#include "png_reader.h"

#include <stdexcept>
#include <string>

#include <png.h>

namespace quorbel::fixtures {

TPngImage DecodePng(const std::vector<std::uint8_t>& bytes) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()))
    throw std::runtime_error(std::string("libpng cannot read the PNG: ") + image.message);
  TPngImage result;
  result.Width = image.width;
  result.Height = image.height;
  // Must be read before the format is replaced by RGBA below, or every file would seem to have
  // alpha.
  result.HasAlphaChannel = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
  image.format = PNG_FORMAT_RGBA;
  result.Rgba.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, result.Rgba.data(), 0, nullptr)) {
    const std::string message = image.message;
    png_image_free(&image);
    throw std::runtime_error("libpng cannot decode the PNG: " + message);
  }
  return result;
}

}  // namespace quorbel::fixtures
