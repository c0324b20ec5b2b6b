#include "dictionary_writer.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

#include "dictionary/native_path.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace quorbel::fixtures {

namespace {

// UTF-8 paths of any length, as the program takes them.
std::filesystem::path OpenablePath(const std::string& path) {
#ifdef _WIN32
  return std::filesystem::path(SystemPath(path));
#else
  return path;
#endif
}

}  // namespace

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

namespace {
constexpr std::uint32_t TextureChunk = 0x15, StructChunk = 0x01, ViceCityVersion = 0x0C02FFFF;
}  // namespace

// The record as the game's files hold it: the texture's chunk, and in it the struct chunk
// that holds the header's fields, the palette and the levels.
TBytes TextureRecord(const TTextureSpec& texture) {
  TBytes record(112, 0);
  std::uint32_t length = 100 + static_cast<std::uint32_t>(texture.Palette.size());
  for (const TBytes& level : texture.Levels) length += 4 + static_cast<std::uint32_t>(level.size());
  PutLe32(record, 0, TextureChunk);
  PutLe32(record, 4, texture.RecordLength.value_or(length));
  PutLe32(record, 8, ViceCityVersion);
  PutLe32(record, 12, StructChunk);
  PutLe32(record, 16, length - 12);
  PutLe32(record, 20, ViceCityVersion);
  PutLe32(record, 24, texture.Platform);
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

// The file begins as the game's do: the dictionary chunk (id, size of what follows its
// 12 bytes, version) and its struct chunk of 4 bytes, which holds the count.
TBytes TDictionaryWriter::Bytes() const {
  constexpr std::uint32_t DictionaryChunk = 0x16;
  TBytes bytes(28, 0);
  PutLe32(bytes, 0, DictionaryChunk);
  PutLe32(bytes, 8, ViceCityVersion);
  PutLe32(bytes, 12, StructChunk);
  PutLe32(bytes, 16, 4);
  PutLe32(bytes, 20, ViceCityVersion);
  PutLe32(bytes, 24, FCount.value_or(static_cast<std::uint32_t>(FTextures.size())));
  for (const TTextureSpec& texture : FTextures) {
    const TBytes record = TextureRecord(texture);
    bytes.insert(bytes.end(), record.begin(), record.end());
  }
  PutLe32(bytes, 4, static_cast<std::uint32_t>(bytes.size() - 12));
  return bytes;
}

void SaveFile(const std::string& path, const TBytes& bytes) {
  std::ofstream out(OpenablePath(path), std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path);
}

TBytes LoadFile(const std::string& path) {
  std::ifstream in(OpenablePath(path), std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  return TBytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TTempFolder::TTempFolder() {
  std::random_device seed;
  const auto base = std::filesystem::temp_directory_path();
  for (int attempt = 0; attempt < 100; ++attempt) {
    const auto candidate = base / ("quorbel-test-" + std::to_string(seed()));
    if (std::filesystem::create_directory(candidate)) {
      FPath = Utf8Path(candidate);
      return;
    }
  }
  throw std::runtime_error("cannot make a temporary folder");
}

#ifdef _WIN32
namespace {

// Removes what path holds and then path itself, through the wide API with long paths:
// the C library's remove_all stops at 260 characters. Links are removed, never followed.
void RemoveTree(const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return;
  SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);  // Windows will not delete a read-only file
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
    DeleteFileW(path.c_str());
    return;
  }
  if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) {
    WIN32_FIND_DATAW found{};
    HANDLE search = FindFirstFileW((path + L"\\*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
      do {
        const std::wstring name = found.cFileName;
        if (name != L"." && name != L"..") RemoveTree(path + L"\\" + name);
      } while (FindNextFileW(search, &found));
      FindClose(search);
    }
  }
  RemoveDirectoryW(path.c_str());
}

}  // namespace

TTempFolder::~TTempFolder() {
  std::wstring path = SystemPath(FPath);
  if (!path.starts_with(L"\\\\?\\")) path = L"\\\\?\\" + std::filesystem::absolute(path).wstring();
  RemoveTree(path);
}
#else
namespace {

// Removes what the folder open as fd holds, through descriptors: a test may have made a
// tree deeper than PATH_MAX, which calls that take a path cannot reach. Tests take rights
// away too; each folder gets them back before it is entered. Links are removed, never
// followed.
void RemoveContents(int fd) {
  DIR* folder = ::fdopendir(::dup(fd));
  if (folder == nullptr) return;
  std::vector<std::string> names;
  while (const dirent* item = ::readdir(folder))
    if (std::string name = item->d_name; name != "." && name != "..") names.push_back(std::move(name));
  ::closedir(folder);
  for (const std::string& name : names) {
    struct stat info {};
    if (::fstatat(fd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISDIR(info.st_mode)) {
      ::unlinkat(fd, name.c_str(), 0);
      continue;
    }
    ::fchmodat(fd, name.c_str(), 0700, 0);
    if (const int inner = ::openat(fd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC); inner >= 0) {
      RemoveContents(inner);
      ::close(inner);
    }
    ::unlinkat(fd, name.c_str(), AT_REMOVEDIR);
  }
}

}  // namespace

TTempFolder::~TTempFolder() {
  ::chmod(FPath.c_str(), 0700);
  if (const int fd = ::open(FPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); fd >= 0) {
    RemoveContents(fd);
    ::close(fd);
  }
  ::rmdir(FPath.c_str());
}
#endif

}  // namespace quorbel::fixtures
