/*
 * Splits the bytes of a DDS file into its mipmap levels and copies them undecoded. DecodeDds runs
 * the checks from the outside in: magic and length, header layout, pixel format, image size, level
 * count and last the exact file size. The order matters, since each step relies on values that the
 * ones before it have accepted. The helpers either return a usable value or leave through
 * RefuseImage, so nothing is copied from a file that fails a check.
 */
#include "dds_reader.h"

#include <algorithm>
#include <cstring>

#include "encode/image_reader.h"
#include "encode/image_refusal.h"
#include "encode/mipmap_chain.h"
#include "raster/dds_header.h"

namespace quorbel {

namespace {

const char* const StoredFormats =
    "DXT1 to DXT5, A8R8G8B8, X8R8G8B8, R5G6B5, X1R5G5B5, A1R5G5B5, A4R4G4B4, L8, A8 or A8L8";

void CheckLayout(const TDdsHeader& header, const std::string& name) {
  if (header.Size != DdsHeaderSize)
    RefuseImage(name, "its header gives its size as " + std::to_string(header.Size) + ", where a DDS header has " +
                          std::to_string(DdsHeaderSize));
  if (header.PixelFormat.Size != DdsPixelFormatSize)
    RefuseImage(name, "its pixel format gives its size as " + std::to_string(header.PixelFormat.Size) +
                          ", where a DDS pixel format has " + std::to_string(DdsPixelFormatSize));
  if (header.Caps2 & DdsCaps2CubeMap) RefuseImage(name, "it holds a cube map, and a texture takes a single image");
  // A depth of 1 is still a single image, so a header that gives one is accepted unless it also
  // carries the volume flag.
  if ((header.Caps2 & DdsCaps2Volume) || ((header.Flags & DdsdDepth) && header.Depth > 1))
    RefuseImage(name, "it holds a volume texture, and a texture takes a single image");
}

TRasterFormat FormatOf(const TDdsHeader& header, const std::string& name) {
  const std::optional<TRasterFormat> format = RasterFormatOfDds(header.PixelFormat);
  if (!format)
    RefuseImage(name, "its pixel format (" + DdsPixelFormatText(header.PixelFormat) +
                          ") is none a texture stores; DDS files of " + StoredFormats + " are taken");
  return *format;
}

// MipMapCount counts when the header says it is given (some writers say so in the caps
// alone); 0 stands for one level.
std::uint32_t LevelCountOf(const TDdsHeader& header, const std::string& name) {
  const bool given = (header.Flags & DdsdMipMapCount) || (header.Caps & DdsCapsMipMap);
  const std::uint32_t count = given && header.MipMapCount > 0 ? header.MipMapCount : 1;
  // A full chain ends at 1 x 1, so a 256 x 64 texture has at most 9 levels. This cap also bounds
  // the loops and the shifts in Side.
  const std::uint32_t most = FullChainLevels(header.Width, header.Height);
  if (count > most)
    RefuseImage(name, "it gives " + std::to_string(count) + " mipmap levels, where a " + std::to_string(header.Width) +
                          " x " + std::to_string(header.Height) + " texture has at most " + std::to_string(most));
  return count;
}

// The shorter side reaches 1 first and stays there: level 7 of 256 x 64 is 2 x 1, as 64 >> 7 would
// give 0.
std::uint32_t Side(std::uint32_t side, std::uint32_t level) { return std::max<std::uint32_t>(1, side >> level); }

}  // namespace

bool IsDdsFile(const std::vector<std::uint8_t>& bytes) {
  // The length is tested first, because memcmp would read past the end of a shorter file.
  return bytes.size() >= 4 && std::memcmp(bytes.data(), "DDS ", 4) == 0;
}

TDdsTexture DecodeDds(const std::vector<std::uint8_t>& bytes, const std::string& name) {
  if (!IsDdsFile(bytes)) RefuseImage(name, "it does not begin with \"DDS \", as a DDS file does");
  // ParseDdsHeader gets a bare pointer without a length, so the whole header must be present
  // before the call.
  if (bytes.size() < DdsHeaderBytes)
    RefuseImage(name, "it ends after " + std::to_string(bytes.size()) + " bytes, within the " +
                          std::to_string(DdsHeaderBytes) + " bytes of its header");
  const TDdsHeader header = ParseDdsHeader(bytes.data());
  CheckLayout(header, name);
  const TRasterFormat format = FormatOf(header, name);
  CheckImageSize(name, header.Width, header.Height);
  const std::uint32_t count = LevelCountOf(header, name);
  // Dereferenced without a test: each format that FormatOf lets through must have a raster kind.
  const TRasterKind kind = *RasterKindOf(format);
  std::uint64_t needed = DdsHeaderBytes;
  // An 8 x 8 DXT1 file with 4 levels needs 128 bytes of header and 32 + 8 + 8 + 8 of blocks, 184
  // in all; the levels below 4 x 4 still take a whole block.
  for (std::uint32_t i = 0; i < count; ++i) needed += LevelBytes(kind, Side(header.Width, i), Side(header.Height, i));
  if (bytes.size() != needed)
    RefuseImage(name, "it holds " + std::to_string(bytes.size()) + " bytes, where its header and its " +
                          std::to_string(count) + " level(s) take " + std::to_string(needed));
  // DDS tools mark DXT1 that uses its transparent black so; the record keeps it as its alpha flag.
  const bool alpha = format.Compression == 1 && (header.PixelFormat.Flags & DdpfAlphaPixels);
  TDdsTexture texture{format, alpha, header.Width, header.Height, {}};
  std::size_t at = DdsHeaderBytes;
  // The sizes are computed as in the sum above, so the exact match with the file's length keeps
  // each range inside bytes and the last one ends at its end.
  for (std::uint32_t i = 0; i < count; ++i) {
    const auto size = static_cast<std::size_t>(LevelBytes(kind, Side(header.Width, i), Side(header.Height, i)));
    texture.Levels.emplace_back(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                                bytes.begin() + static_cast<std::ptrdiff_t>(at + size));
    at += size;
  }
  return texture;
}

TDdsTexture ReadDds(const std::string& path) { return DecodeDds(ReadImageFile(path), path); }

}  // namespace quorbel
