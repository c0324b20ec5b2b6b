/*
 * Gives a bitmap's pixels their alpha from a second, grey image beside it. TakeAlphaFile lets
 * AlphaFilePath work out that image's path, then reads it and writes only the alpha bytes of the
 * caller's image. An empty result means that the image was left as it was.
 */
#include "alpha_file.h"

#include <filesystem>
#include <system_error>

#include "dictionary/catalogue.h"
#include "dictionary/folders.h"
#include "dictionary/latin1.h"
#include "dictionary/native_path.h"
#include "encode/encode_errors.h"
#include "encode/image_reader.h"

namespace quorbel {

namespace {

bool IsBitmap(const std::vector<std::uint8_t>& bytes) { return bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M'; }

}  // namespace

std::optional<std::string> AlphaFilePath(const std::string& imagePath, const std::string& latin1AlphaName) {
  if (latin1AlphaName.empty()) return std::nullopt;
  const std::size_t start = imagePath.size() - FileNamePart(imagePath).size();
  const std::size_t dot = imagePath.rfind('.');
  // A dot before start belongs to a folder: "out.d/tex" has its dot at 3 and its name at 6, so the
  // extension stays empty.
  const std::string extension = dot == std::string::npos || dot < start ? std::string() : imagePath.substr(dot);
  const std::string path = imagePath.substr(0, start) + Latin1ToUtf8(latin1AlphaName) + extension;
  if (path == imagePath) return std::nullopt;
  return path;
}

std::optional<std::string> TakeAlphaFile(TRgbaImage& image, const std::vector<std::uint8_t>& imageBytes,
                                         const std::string& imagePath, const std::string& latin1AlphaName) {
  if (!IsBitmap(imageBytes)) return std::nullopt;
  const std::optional<std::string> path = AlphaFilePath(imagePath, latin1AlphaName);
  if (!path || !PathExists(*path)) return std::nullopt;
  // A file system that ignores case finds the bitmap itself under an alpha name that
  // differs from the texture's name in case alone.
  std::error_code unknown;
  // With an error code given, a failed comparison yields false instead of throwing, and the file
  // is then read as the alpha.
  if (std::filesystem::equivalent(FileSystemPath(*path), FileSystemPath(imagePath), unknown)) return std::nullopt;
  const TRgbaImage grey = ReadImage(*path);
  // The loop below uses one index for both images, so their sizes must match before any alpha is
  // changed.
  if (grey.Width != image.Width || grey.Height != image.Height)
    throw EEncodeRefused("Cannot take the alpha of image \"" + imagePath + "\" from \"" + *path + "\": it is " +
                         std::to_string(grey.Width) + " x " + std::to_string(grey.Height) + " pixels, the image " +
                         std::to_string(image.Width) + " x " + std::to_string(image.Height) + ".");
  // Adding 1 rounds the mean to the nearest: 10, 11, 11 gives 33 / 3 = 11, and 10, 10, 11 gives 32
  // / 3 = 10. Equal channels keep their value.
  for (std::size_t i = 0; i < image.Rgba.size(); i += RgbaBytes)
    image.Rgba[i + 3] = static_cast<std::uint8_t>((grey.Rgba[i] + grey.Rgba[i + 1] + grey.Rgba[i + 2] + 1) / 3);
  return path;
}

}  // namespace quorbel
