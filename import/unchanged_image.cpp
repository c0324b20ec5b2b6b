#include "unchanged_image.h"

#include <functional>
#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

#include "dictionary/byte_sink.h"
#include "encode/dds_reader.h"
#include "encode/image_reader.h"
#include "export/color_image.h"
#include "export/jpeg_writer.h"
#include "export/texture_content.h"

namespace quorbel {

namespace {

std::string LowerExtension(const std::string& path) {
  const auto dot = path.rfind('.');
  std::string extension = dot == std::string::npos ? std::string() : path.substr(dot);
  for (char& c : extension) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c);
  return extension;
}

// Level 0 as each mode of extract decodes it, handed to same one at a time until it says
// yes: the default path for the textures it shows, then the every-format reader. A mode
// that cannot read the texture writes no file of it, so no image can be its picture.
bool AnyDecodedPicture(const TDictionarySource& dictionary, const TTXDImage& entry,
                       const std::function<bool(const TPixelGrid&)>& same) {
  TPixelGrid grid;
  TTextureHeader header;
  try {
    if (IsBlockCompressed(entry)) {
      DecodeLevelZero(dictionary, entry, grid, header);
      if (same(grid)) return true;
    }
  } catch (const EQuorbelError&) {
  }
  try {
    DecodeRasterLevelZero(dictionary, entry, grid, header);
    return same(grid);
  } catch (const EQuorbelError&) {
    return false;
  }
}

// channel: 0 blue, 1 green, 2 red, 3 alpha, as a pixel holds them.
std::uint8_t Channel(TPixel pixel, int channel) { return static_cast<std::uint8_t>(pixel >> (8 * channel)); }

// Whether each pair's grid channel equals the image's byte at its index (R, G, B, A).
bool SameChannels(const TPixelGrid& grid, const TRgbaImage& image, std::initializer_list<std::pair<int, int>> pairs) {
  if (grid.Width() != image.Width || grid.Height() != image.Height) return false;
  for (std::uint32_t y = 0; y < image.Height; ++y) {
    const TPixel* row = grid.Row(y);
    for (std::uint32_t x = 0; x < image.Width; ++x) {
      const std::uint8_t* rgba = image.Pixel(x, y);
      for (const auto& [gridChannel, imageIndex] : pairs)
        if (Channel(row[x], gridChannel) != rgba[imageIndex]) return false;
    }
  }
  return true;
}

bool SameRgba(const TPixelGrid& grid, const TRgbaImage& image) {
  return SameChannels(grid, image, {{2, 0}, {1, 1}, {0, 2}, {3, 3}});
}

bool SameColours(const TPixelGrid& grid, const TRgbaImage& image) {
  return SameChannels(grid, image, {{2, 0}, {1, 1}, {0, 2}});
}

// The alpha image is grey: each of its colours is the alpha.
bool SameAlpha(const TPixelGrid& grid, const TRgbaImage& image) {
  return SameChannels(grid, image, {{3, 0}, {3, 1}, {3, 2}});
}

bool SamePictures(const TDictionarySource& dictionary, const TTXDImage& entry, const TFolderImage& image,
                  bool bitmap) {
  const TRgbaImage colour = ReadImage(image.Path);
  std::optional<TRgbaImage> alpha;
  if (bitmap && !image.AlphaPath.empty()) alpha = ReadImage(image.AlphaPath);
  return AnyDecodedPicture(dictionary, entry, [&](const TPixelGrid& grid) {
    return bitmap ? SameColours(grid, colour) && (!alpha || SameAlpha(grid, *alpha)) : SameRgba(grid, colour);
  });
}

std::vector<std::uint8_t> JpegBytes(const TColorImage& image) {
  TMemorySink sink;
  WriteJpegTo(sink, image);
  return sink.Bytes();
}

bool SameJpegs(const TDictionarySource& dictionary, const TTXDImage& entry, const TFolderImage& image) {
  const std::vector<std::uint8_t> colour = ReadImageFile(image.Path);
  std::vector<std::uint8_t> alpha;
  if (!image.AlphaPath.empty()) alpha = ReadImageFile(image.AlphaPath);
  TColorImage written;
  return AnyDecodedPicture(dictionary, entry, [&](const TPixelGrid& grid) {
    if (grid.Width() == 0 || grid.Height() == 0) return false;
    FillColourImage(grid, written);
    if (JpegBytes(written) != colour) return false;
    if (image.AlphaPath.empty()) return true;
    FillAlphaImage(grid, written);
    return JpegBytes(written) == alpha;
  });
}

bool SameStoredLevels(const TDictionarySource& dictionary, const TTXDImage& entry, const TFolderImage& image) {
  const TDdsTexture file = ReadDds(image.Path);
  TDdsTexture stored;
  try {
    TTextureHeader header;
    stored = ReadStoredLevels(dictionary, entry, header);
  } catch (const EQuorbelError&) {
    return false;
  }
  return RasterKindOf(file.Format) == RasterKindOf(stored.Format) && file.Width == stored.Width &&
         file.Height == stored.Height && file.Levels == stored.Levels;
}

}  // namespace

bool HoldsExtractedTexture(const TDictionarySource& dictionary, const TTXDImage& entry, const TFolderImage& image) {
  const std::string extension = LowerExtension(image.Path);
  if (extension == ".dds") return SameStoredLevels(dictionary, entry, image);
  if (extension == ".jpg") return SameJpegs(dictionary, entry, image);
  return SamePictures(dictionary, entry, image, extension == ".bmp");
}

}  // namespace quorbel
