/*
 * Turns image files into plain RGB pixels for the tests, JPEG through libjpeg and other formats
 * through ImageMagick's PPM output, and throws std::runtime_error when either fails.
 */
#include "image_readers.h"

#include <csetjmp>
#include <cstdio>
#include <memory>
#include <sstream>
#include <stdexcept>

#include <jpeglib.h>

namespace quorbel::fixtures {

namespace {

// Manager must stay the first member: JumpOut casts libjpeg's pointer to it back to the whole
// struct.
struct TDecodeError {
  jpeg_error_mgr Manager;
  std::jmp_buf Jump;
};

// libjpeg requires that error_exit never returns, and its default ends the process.
void JumpOut(j_common_ptr info) { std::longjmp(reinterpret_cast<TDecodeError*>(info->err)->Jump, 1); }

// Kept free of C++ objects with destructors, since the error path jumps back into it.
bool DecodeInto(const std::vector<std::uint8_t>& bytes, TRgbImage& image, jpeg_decompress_struct& info,
                TDecodeError& error) {
  // Must come before the first libjpeg call that can fail; a jump arrives here again with 1.
  if (setjmp(error.Jump)) return false;
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&info, TRUE);
  // Set after the header is read, which chooses a default, and before decompression starts.
  info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&info);
  image.Width = info.output_width;
  image.Height = info.output_height;
  image.Rgb.resize(std::size_t{image.Width} * image.Height * 3);
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = &image.Rgb[std::size_t{info.output_scanline} * image.Width * 3];
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  return true;
}

}  // namespace

TRgbImage DecodeJpeg(const std::vector<std::uint8_t>& bytes) {
  TRgbImage image;
  jpeg_decompress_struct info{};
  TDecodeError error{};
  info.err = jpeg_std_error(&error.Manager);
  error.Manager.error_exit = JumpOut;
  const bool decoded = DecodeInto(bytes, image, info, error);
  // Runs on success and failure alike, before the throw.
  jpeg_destroy_decompress(&info);
  if (!decoded) throw std::runtime_error("libjpeg cannot decode the data");
  return image;
}

TRgbImage ReadWithImageMagick(const std::string& path) {
  const std::string command = "convert '" + path + "' -depth 8 ppm:- 2>/dev/null";
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  if (!pipe) throw std::runtime_error("cannot run ImageMagick");
  std::string output;
  char chunk[65536];
  for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, pipe.get())) > 0;) output.append(chunk, n);
  std::istringstream header(output);
  std::string magic;
  unsigned maxValue = 0;
  TRgbImage image;
  header >> magic >> image.Width >> image.Height >> maxValue;
  // A failed command prints nothing, so it is caught here by the missing P6.
  if (magic != "P6" || maxValue != 255) throw std::runtime_error("ImageMagick cannot read " + path);
  // One whitespace byte separates header and pixels: after "P6 8 4 255" reading stops at 10, so
  // pixels start at 11.
  const std::size_t start = static_cast<std::size_t>(header.tellg()) + 1;
  image.Rgb.assign(output.begin() + static_cast<std::ptrdiff_t>(start), output.end());
  if (image.Rgb.size() != std::size_t{image.Width} * image.Height * 3)
    throw std::runtime_error("ImageMagick gave a short image for " + path);
  return image;
}

}  // namespace quorbel::fixtures
