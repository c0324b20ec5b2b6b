#pragma once
// The pair a bitmap export makes of a texture with alpha: its colours in NAME.bmp and its
// alpha as grey in ALPHANAME.bmp beside it (red, green and blue each the alpha). A bitmap
// put back takes its alpha from the grey one again.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "encode/rgba_image.h"

namespace quorbel {

// The alpha file of the bitmap at imagePath for a texture of the alpha name latin1AlphaName:
// ALPHANAME with the bitmap's extension, in its folder. Empty when the alpha name is empty
// or names the bitmap itself.
std::optional<std::string> AlphaFilePath(const std::string& imagePath, const std::string& latin1AlphaName);

// When imageBytes are a bitmap's and its alpha file exists, image (read from them) takes
// that file's grey as its alpha, the mean of each pixel's red, green and blue. Returns the
// alpha file taken, or empty. Throws EImageUnreadable naming the alpha file when it cannot
// be read, and EEncodeRefused when its size is not the bitmap's.
std::optional<std::string> TakeAlphaFile(TRgbaImage& image, const std::vector<std::uint8_t>& imageBytes,
                                         const std::string& imagePath, const std::string& latin1AlphaName);

}  // namespace quorbel
