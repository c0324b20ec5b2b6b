/*
 * Chooses the decoder for an image file's bytes and holds the size checks and the refusal that the
 * decoders share. ReadImage loads the whole file with ReadImageFile and hands it to DecodeImage,
 * which tests the signatures first and the name last. The file size is checked in both steps,
 * because DecodeImage can also be given bytes that ReadImageFile never saw.
 */
#include "image_reader.h"

#include <algorithm>
#include <cstring>

#include "dictionary/catalogue.h"
#include "dictionary/file_stream.h"
#include "encode/encode_errors.h"
#include "encode/image_decoders.h"
#include "encode/image_refusal.h"

namespace quorbel {

namespace {

// The length test comes first, so memcmp never reads past the end of a short or empty file.
bool StartsWith(const TFileBytes& bytes, const char* signature, std::size_t length) {
  return bytes.size() >= length && std::memcmp(bytes.data(), signature, length) == 0;
}

bool HasTargaExtension(const std::string& name) {
  const std::string fileName = FileNamePart(name);
  const auto dot = fileName.rfind('.');
  if (dot == std::string::npos) return false;
  std::string extension = fileName.substr(dot + 1);
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); });
  return extension == "tga";
}

// The shift by 20 rounds down: 1,572,864 bytes read as 1 MiB.
std::string SizeText(std::uint64_t bytes) { return std::to_string(bytes >> 20) + " MiB"; }

void CheckFileSize(const std::string& name, std::uint64_t size) {
  if (size > MaxImageFileBytes)
    RefuseImage(name, "the file holds " + SizeText(size) + ", more than the " + SizeText(MaxImageFileBytes) +
                          " that a texture's picture can need");
}

}  // namespace

void RefuseImage(const std::string& name, const std::string& reason) {
  throw EImageUnreadable("Cannot read image \"" + name + "\": " + reason + ".");
}

// The signed 64-bit parameters let a negative or huge header value arrive unwrapped and fail the
// range test.
void CheckImageSize(const std::string& name, std::int64_t width, std::int64_t height) {
  if (width < 1 || height < 1 || width > MaxImageSide || height > MaxImageSide)
    RefuseImage(name, "it is " + std::to_string(width) + " x " + std::to_string(height) +
                          " pixels, and a texture has 1 to " + std::to_string(MaxImageSide) + " pixels a side");
}

TRgbaImage DecodeImage(const TFileBytes& bytes, const std::string& name) {
  CheckFileSize(name, bytes.size());
  if (StartsWith(bytes, "\x89PNG\r\n\x1A\n", 8)) return DecodePngImage(bytes, name);
  if (StartsWith(bytes, "\xFF\xD8\xFF", 3)) return DecodeJpegImage(bytes, name);
  if (StartsWith(bytes, "BM", 2)) return DecodeBitmapImage(bytes, name);
  // Asked only after the signatures have failed, so a PNG named x.tga is still read as PNG.
  if (HasTargaExtension(name)) return DecodeTargaImage(bytes, name);
  RefuseImage(name, "it is no PNG, JPEG or BMP file, and its name does not end in .tga");
}

std::vector<std::uint8_t> ReadImageFile(const std::string& path) {
  TFileStream stream(path);
  const auto size = static_cast<std::uint64_t>(std::max<std::int64_t>(stream.Size(), 0));
  // Must precede the allocation below, which takes as much memory as the file's size asks for.
  CheckFileSize(path, size);
  TFileBytes bytes(size);
  if (stream.Read(bytes.data(), bytes.size()) != bytes.size())
    throw EInOutError("Cannot read file \"" + path + "\": it delivered fewer bytes than its size.");
  return bytes;
}

TRgbaImage ReadImage(const std::string& path) { return DecodeImage(ReadImageFile(path), path); }

}  // namespace quorbel
