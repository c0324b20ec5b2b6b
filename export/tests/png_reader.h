#pragma once
// An independent PNG reader for the tests of the PNG writer: libpng's own decoder.
#include <cstdint>
#include <vector>

namespace quorbel::fixtures {

struct TPngImage {
  std::uint32_t Width = 0;
  std::uint32_t Height = 0;
  bool HasAlphaChannel = false;  // as the file stores it: RGBA or grey-alpha
  std::vector<std::uint8_t> Rgba;  // row by row, top row first; alpha 255 without a channel
};

// Throws std::runtime_error with libpng's message when it cannot decode the bytes.
TPngImage DecodePng(const std::vector<std::uint8_t>& bytes);

}  // namespace quorbel::fixtures
