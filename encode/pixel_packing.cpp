/*
 * Turns an RGBA level into the bytes of an uncompressed texture format. PackLevel asks PackingOf
 * for the format's row packer and pixel size, sizes the buffer from them, and runs the packer once
 * per row. The packers read 4 bytes per pixel and write without row padding, so each one's step
 * through the target must equal the PixelBytes listed beside it.
 */
#include "pixel_packing.h"

namespace quorbel {

namespace {

using TRowPacker = void (*)(const std::uint8_t* rgba, std::uint32_t width, std::uint8_t* target);

// Writes the low 16 bits, low byte first, whatever the byte order of the processor: 0xF800 is
// stored as 00 F8.
void PutWord(std::uint8_t* target, std::uint32_t word) {
  target[0] = static_cast<std::uint8_t>(word);
  target[1] = static_cast<std::uint8_t>(word >> 8);
}

void PackRow8888(const std::uint8_t* rgba, std::uint32_t width, std::uint8_t* target) {
  for (std::uint32_t x = 0; x < width; ++x, rgba += 4, target += 4) {
    target[0] = rgba[2];
    target[1] = rgba[1];
    target[2] = rgba[0];
    target[3] = rgba[3];
  }
}

// Still 4 bytes per pixel; the source's alpha is dropped.
void PackRow888(const std::uint8_t* rgba, std::uint32_t width, std::uint8_t* target) {
  for (std::uint32_t x = 0; x < width; ++x, rgba += 4, target += 4) {
    target[0] = rgba[2];
    target[1] = rgba[1];
    target[2] = rgba[0];
    target[3] = 255;
  }
}

// Red takes bits 11 to 15, green 5 to 10, blue 0 to 4. Components 31, 0, 0 give 0xF800. The tables
// hold bytes, so they are widened before the shift.
void PackRow565(const std::uint8_t* rgba, std::uint32_t width, std::uint8_t* target) {
  for (std::uint32_t x = 0; x < width; ++x, rgba += 4, target += 2)
    PutWord(target, std::uint32_t{Nearest5[rgba[0]]} << 11 | std::uint32_t{Nearest6[rgba[1]]} << 5 | Nearest5[rgba[2]]);
}

// Five bits for each colour leave bit 15 at 0: components 31, 31, 31 give 0x7FFF.
void PackRow555(const std::uint8_t* rgba, std::uint32_t width, std::uint8_t* target) {
  for (std::uint32_t x = 0; x < width; ++x, rgba += 4, target += 2)
    PutWord(target, std::uint32_t{Nearest5[rgba[0]]} << 10 | std::uint32_t{Nearest5[rgba[1]]} << 5 | Nearest5[rgba[2]]);
}

// The 555 layout with alpha in bit 15: components 31, 0, 0 give 0x7C00 at alpha 127 and 0xFC00 at
// alpha 128.
void PackRow1555(const std::uint8_t* rgba, std::uint32_t width, std::uint8_t* target) {
  for (std::uint32_t x = 0; x < width; ++x, rgba += 4, target += 2) {
    const std::uint32_t alpha = rgba[3] >= 128 ? 1 : 0;  // the nearer of 0 and 255
    PutWord(target, alpha << 15 | std::uint32_t{Nearest5[rgba[0]]} << 10 | std::uint32_t{Nearest5[rgba[1]]} << 5 |
                        Nearest5[rgba[2]]);
  }
}

// Alpha sits in the top four bits, above red: components 15, 0, 0 with alpha 15 give 0xFF00.
void PackRow4444(const std::uint8_t* rgba, std::uint32_t width, std::uint8_t* target) {
  for (std::uint32_t x = 0; x < width; ++x, rgba += 4, target += 2)
    PutWord(target, std::uint32_t{Nearest4[rgba[3]]} << 12 | std::uint32_t{Nearest4[rgba[0]]} << 8 |
                        std::uint32_t{Nearest4[rgba[1]]} << 4 | Nearest4[rgba[2]]);
}

// Grey as the weights of ITU-R BT.601 in 256ths, which sum to 256: a grey pixel keeps its value.
std::uint8_t Luma(const std::uint8_t* rgba) {
  // Adding 128 rounds to the nearest value. The largest sum, 255 * 256 + 128 = 65408, shifts down
  // to 255, so the cast loses nothing; pure red gives 19763 >> 8 = 77. The weights apply to the
  // stored sRGB values, not to linear light.
  return static_cast<std::uint8_t>((77 * rgba[0] + 150 * rgba[1] + 29 * rgba[2] + 128) >> 8);
}

void PackRowLum8(const std::uint8_t* rgba, std::uint32_t width, std::uint8_t* target) {
  for (std::uint32_t x = 0; x < width; ++x, rgba += 4) target[x] = Luma(rgba);
}

void PackRowA8(const std::uint8_t* rgba, std::uint32_t width, std::uint8_t* target) {
  for (std::uint32_t x = 0; x < width; ++x, rgba += 4) target[x] = rgba[3];
}

void PackRowA8L8(const std::uint8_t* rgba, std::uint32_t width, std::uint8_t* target) {
  for (std::uint32_t x = 0; x < width; ++x, rgba += 4, target += 2) {
    target[0] = Luma(rgba);
    target[1] = rgba[3];
  }
}

struct TPacking {
  TRowPacker Packer = nullptr;
  std::size_t PixelBytes = 0;
};

// A format without a case here gets a null Packer, which PackLevel answers with an empty result.
TPacking PackingOf(TTextureFormat format) {
  switch (format) {
    case TTextureFormat::Rgba8888: return {PackRow8888, 4};
    case TTextureFormat::Rgb888: return {PackRow888, 4};
    case TTextureFormat::Rgb565: return {PackRow565, 2};
    case TTextureFormat::Rgb555: return {PackRow555, 2};
    case TTextureFormat::Argb1555: return {PackRow1555, 2};
    case TTextureFormat::Argb4444: return {PackRow4444, 2};
    case TTextureFormat::Lum8: return {PackRowLum8, 1};
    case TTextureFormat::A8: return {PackRowA8, 1};
    case TTextureFormat::A8L8: return {PackRowA8L8, 2};
    default: return {};
  }
}

}  // namespace

std::vector<std::uint8_t> PackLevel(const TRgbaImage& level, TTextureFormat format) {
  const TPacking packing = PackingOf(format);
  if (!packing.Packer) return {};
  const std::size_t rowBytes = std::size_t{level.Width} * packing.PixelBytes;
  // The size is exact: a 3 x 2 level in 565 takes 6 bytes per row and 12 in all.
  std::vector<std::uint8_t> bytes(rowBytes * level.Height);
  for (std::uint32_t y = 0; y < level.Height; ++y) packing.Packer(level.Pixel(0, y), level.Width, &bytes[y * rowBytes]);
  return bytes;
}

}  // namespace quorbel
