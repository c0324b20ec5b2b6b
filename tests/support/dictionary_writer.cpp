#include "dictionary_writer.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

namespace quorbel::fixtures {

void PutLe32(TBytes& bytes, std::size_t offset, std::uint32_t value) {
  for (int k = 0; k < 4; ++k) bytes.at(offset + k) = static_cast<std::uint8_t>(value >> (8 * k));
}

void PutLe16(TBytes& bytes, std::size_t offset, std::uint16_t value) {
  bytes.at(offset) = static_cast<std::uint8_t>(value);
  bytes.at(offset + 1) = static_cast<std::uint8_t>(value >> 8);
}

namespace {
void PutName(TBytes& bytes, std::size_t offset, const std::string& name) {
  std::copy_n(name.begin(), std::min<std::size_t>(name.size(), 32), bytes.begin() + offset);
}
}  // namespace

TBytes TextureRecord(const TTextureSpec& texture) {
  TBytes record(112, 0);
  std::uint32_t length = 100 + static_cast<std::uint32_t>(texture.Palette.size());
  for (const TBytes& level : texture.Levels) length += 4 + static_cast<std::uint32_t>(level.size());
  PutLe32(record, 4, texture.RecordLength.value_or(length));
  PutName(record, 32, texture.Name);
  PutName(record, 64, texture.AlphaName);
  PutLe32(record, 96, texture.RasterFormat);
  PutLe32(record, 100, texture.AlphaFlag);
  PutLe16(record, 104, texture.Width);
  PutLe16(record, 106, texture.Height);
  record[108] = texture.Depth;
  record[109] = texture.MipCount.value_or(static_cast<std::uint8_t>(texture.Levels.size()));
  record[111] = texture.Compression;
  record.insert(record.end(), texture.Palette.begin(), texture.Palette.end());
  for (std::size_t k = 0; k < texture.Levels.size(); ++k) {
    const TBytes& level = texture.Levels[k];
    std::uint32_t stored = static_cast<std::uint32_t>(level.size());
    if (k < texture.StoredSizes.size() && texture.StoredSizes[k]) stored = *texture.StoredSizes[k];
    const std::size_t at = record.size();
    record.resize(at + 4);
    PutLe32(record, at, stored);
    record.insert(record.end(), level.begin(), level.end());
  }
  return record;
}

TDictionaryWriter& TDictionaryWriter::Add(TTextureSpec texture) {
  FTextures.push_back(std::move(texture));
  return *this;
}

TDictionaryWriter& TDictionaryWriter::Count(std::uint32_t count) {
  FCount = count;
  return *this;
}

TBytes TDictionaryWriter::Bytes() const {
  TBytes bytes(28, 0);
  PutLe32(bytes, 24, FCount.value_or(static_cast<std::uint32_t>(FTextures.size())));
  for (const TTextureSpec& texture : FTextures) {
    const TBytes record = TextureRecord(texture);
    bytes.insert(bytes.end(), record.begin(), record.end());
  }
  return bytes;
}

void SaveFile(const std::string& path, const TBytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path);
}

TBytes LoadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  return TBytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TTempFolder::TTempFolder() {
  std::random_device seed;
  const auto base = std::filesystem::temp_directory_path();
  for (int attempt = 0; attempt < 100; ++attempt) {
    const auto candidate = base / ("quorbel-test-" + std::to_string(seed()));
    if (std::filesystem::create_directory(candidate)) {
      FPath = candidate.string();
      return;
    }
  }
  throw std::runtime_error("cannot make a temporary folder");
}

TTempFolder::~TTempFolder() {
  // Tests take rights away; Windows will not delete a read-only file.
  std::error_code ignored;
  const auto writable = [&ignored](const std::filesystem::path& path) {
    std::filesystem::permissions(path, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ignored);
  };
  writable(FPath);
  for (auto item = std::filesystem::recursive_directory_iterator(FPath, ignored);
       item != std::filesystem::recursive_directory_iterator(); item.increment(ignored))
    if (!item->is_symlink(ignored)) writable(item->path());  // never a file outside the folder
  std::filesystem::remove_all(FPath, ignored);
}

}  // namespace quorbel::fixtures
