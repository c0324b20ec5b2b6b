#pragma once
// Reads PNG (libspng), JPEG (libjpeg-turbo), BMP and TGA (stb_image) files into RGBA
// images, alpha kept. PNG, JPEG and BMP are known by their first bytes, TGA, which has no
// signature, by the extension .tga.
//
// Hostile files are refused, never followed: a file is read whole into memory only up to
// MaxImageFileBytes, an image beyond MaxImageSide a side is refused before its pixels are
// allocated, and a file that ends before its last pixel is refused rather than padded.
// Every refusal is an EImageUnreadable that names the file.
#include <cstdint>
#include <string>
#include <vector>

#include "encode/rgba_image.h"

namespace quorbel {

// A 4096 x 4096 image takes 64 MiB as a 32-bit bitmap and up to 128 MiB as a 16-bit PNG
// stored without compression; twice that admits every real one.
inline constexpr std::uint64_t MaxImageFileBytes = std::uint64_t{256} << 20;

// Throws EFileOpenError when the file cannot be opened, EInOutError when it cannot be read,
// and EImageUnreadable as above. The image's Name is path.
TRgbaImage ReadImage(const std::string& path);

// The bytes of an image file, refused (EImageUnreadable) beyond MaxImageFileBytes before
// any is read. Throws EFileOpenError and EInOutError as ReadImage does.
std::vector<std::uint8_t> ReadImageFile(const std::string& path);

// The same for a file's bytes already in memory; name stands for the file in messages and
// decides, by its extension, whether bytes of no known signature are read as TGA.
TRgbaImage DecodeImage(const std::vector<std::uint8_t>& bytes, const std::string& name);

}  // namespace quorbel
