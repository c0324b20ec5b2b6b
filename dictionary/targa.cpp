#include "targa.h"

#include <array>

namespace quorbel {

void WriteTargaTo(TByteSink& sink, const TPixelGrid& pixels) {
  const std::uint32_t width = pixels.Width();
  const std::uint32_t height = pixels.Height();
  // Image type 2 (uncompressed true colour), 32 bits per pixel; descriptor 0x28:
  // 8 alpha bits and the top row stored first.
  std::array<std::uint8_t, TargaHeaderSize> header{0, 0, 2};
  header[12] = static_cast<std::uint8_t>(width);
  header[13] = static_cast<std::uint8_t>(width >> 8);
  header[14] = static_cast<std::uint8_t>(height);
  header[15] = static_cast<std::uint8_t>(height >> 8);
  header[16] = 0x20;
  header[17] = 0x28;
  sink.Write(header.data(), header.size());
  // The grid keeps its rows top first and each pixel in the file's byte order, so the
  // pixels go out as they are.
  if (width != 0 && height != 0) sink.Write(pixels.Row(0), std::size_t{width} * height * sizeof(TPixel));
}

void WriteTarga(const std::string& fileName, const TPixelGrid& pixels) {
  TFileSink sink(fileName);
  WriteTargaTo(sink, pixels);
  sink.Commit();
}

}  // namespace quorbel
