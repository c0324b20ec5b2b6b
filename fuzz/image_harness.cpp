// The image readers on arbitrary bytes, BMP and Targa above all: every input is read or
// refused with our own error, and an indexed BMP that is read shows no colour but those of its palette, so
// that an index beyond the palette cannot pick up bytes left in memory.
#include <algorithm>
#include <array>
#include <set>

#include "encode/encode_errors.h"
#include "encode/image_reader.h"
#include "encode/stored_extent.h"
#include "harness.h"

namespace quorbel::fuzz {

namespace {

using TColour = std::array<std::uint8_t, 4>;

std::uint32_t Le(const std::uint8_t* at, int bytes) {
  std::uint32_t value = 0;
  for (int i = bytes - 1; i >= 0; --i) value = value << 8 | at[i];
  return value;
}

// The palette as the file holds it, read literally: entries of B, G, R (and a fourth byte
// for headers other than the 12-byte one) from the end of the headers to the pixel data.
// Empty for files that are not indexed.
std::set<TColour> PaletteOf(const TFileBytes& bytes) {
  std::set<TColour> palette;
  if (bytes.size() < 30) return palette;
  const std::uint32_t infoBytes = Le(&bytes[14], 4);
  const bool small = infoBytes == 12;
  const std::uint32_t bits = Le(&bytes[small ? 24 : 28], 2);
  if (bits != 1 && bits != 4 && bits != 8) return palette;
  const std::size_t entryBytes = small ? 3 : 4;
  const std::size_t end = std::min<std::size_t>(Le(&bytes[10], 4), bytes.size());
  for (std::size_t at = 14 + infoBytes; at + entryBytes <= end; at += entryBytes)
    palette.insert({bytes[at + 2], bytes[at + 1], bytes[at], 255});
  return palette;
}

bool Indexed(const TFileBytes& bytes) {
  if (bytes.size() < 30 || bytes[0] != 'B' || bytes[1] != 'M') return false;
  const std::uint32_t bits = Le(&bytes[Le(&bytes[14], 4) == 12 ? 24 : 28], 2);
  return bits == 1 || bits == 4 || bits == 8;
}

// Pictures beyond the bounds' cells are passed over: a 4096 x 4096 picture alone takes
// longer than the fuzzer's limit under the sanitizers.
bool WithinBounds(const TFileBytes& bytes, const TBounds& bounds) {
  try {
    const bool bitmap = bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M';
    const TStoredExtent extent = bitmap ? BitmapExtent(bytes, "fuzz.bmp") : TargaSize(bytes, "fuzz.tga");
    const auto side = [](std::int64_t value) { return static_cast<std::uint64_t>(value < 0 ? -value : value); };
    return side(extent.Width) * side(extent.Height) <= bounds.MaxGridCells;
  } catch (const EQuorbelError&) {
    return true;  // refused by the reader as well, which is what is tested
  }
}

}  // namespace

void RunImage(const std::uint8_t* data, std::size_t size, const TBounds& bounds) {
  const TFileBytes bytes(data, data + size);
  if (!WithinBounds(bytes, bounds)) return;
  TRgbaImage image;
  try {
    // Files that are no BMP are read as Targa files, which are known by their name alone.
    image = DecodeImage(bytes, "fuzz.tga");
  } catch (const EQuorbelError&) {
    return;
  }
  if (image.Rgba.size() != std::size_t{image.Width} * image.Height * 4) Fail("the picture's size does not match its pixels");
  if (!Indexed(bytes)) return;
  const std::set<TColour> palette = PaletteOf(bytes);
  for (std::size_t at = 0; at < image.Rgba.size(); at += 4) {
    const TColour pixel{image.Rgba[at], image.Rgba[at + 1], image.Rgba[at + 2], image.Rgba[at + 3]};
    if (!palette.contains(pixel)) Fail("an indexed BMP shows a colour its palette does not hold");
  }
}

}  // namespace quorbel::fuzz
