#include "bitmap_writer.h"

#include <array>
#include <vector>

namespace quorbel {

namespace {

void Put16(std::uint8_t* at, std::uint32_t value) {
  at[0] = static_cast<std::uint8_t>(value);
  at[1] = static_cast<std::uint8_t>(value >> 8);
}

void Put32(std::uint8_t* at, std::uint32_t value) {
  Put16(at, value);
  Put16(at + 2, value >> 16);
}

std::array<std::uint8_t, BitmapHeadersSize> MakeHeaders(const TColorImage& image, std::uint32_t rowSize) {
  const std::uint32_t imageSize = rowSize * image.Height;
  std::array<std::uint8_t, BitmapHeadersSize> bytes{'B', 'M'};
  Put32(&bytes[2], BitmapHeadersSize + imageSize);  // file size
  Put32(&bytes[10], BitmapHeadersSize);             // offset of the pixels
  Put32(&bytes[14], 40);                            // BITMAPINFOHEADER
  Put32(&bytes[18], image.Width);
  Put32(&bytes[22], image.Height);  // positive: the bottom row comes first
  Put16(&bytes[26], 1);             // planes
  Put16(&bytes[28], 24);            // bits per pixel
  Put32(&bytes[30], 0);             // BI_RGB
  Put32(&bytes[34], imageSize);
  // Resolution (bytes 38 to 45) and the colour counts stay 0: no resolution is claimed.
  return bytes;
}

}  // namespace

void WriteBitmapTo(TByteSink& sink, const TColorImage& image) {
  const std::uint32_t rowSize = (image.Width * 3 + 3) & ~3u;
  const auto headers = MakeHeaders(image, rowSize);
  sink.Write(headers.data(), headers.size());
  std::vector<std::uint8_t> row(rowSize, 0);  // the padding bytes stay zero
  for (std::uint32_t y = image.Height; y-- > 0;) {
    const TColor* source = image.Row(y);
    std::uint8_t* target = row.data();
    for (std::uint32_t x = 0; x < image.Width; ++x, target += 3) {
      target[0] = BlueOf(source[x]);
      target[1] = GreenOf(source[x]);
      target[2] = RedOf(source[x]);
    }
    sink.Write(row.data(), row.size());
  }
}

void WriteBitmap(const std::string& fileName, const TColorImage& image) {
  TFileSink sink(fileName);
  WriteBitmapTo(sink, image);
  sink.Commit();
}

}  // namespace quorbel
