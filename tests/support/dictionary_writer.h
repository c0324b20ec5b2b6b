#pragma once
// Builds texture dictionaries byte by byte for tests, damaged ones included.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quorbel::fixtures {

using TBytes = std::vector<std::uint8_t>;

struct TTextureSpec {
  std::string Name;       // copied into the 32-byte field; may hold zero bytes; cut at 32
  std::string AlphaName;  // likewise
  std::uint32_t AlphaFlag = 0;
  std::uint16_t Width = 4;
  std::uint16_t Height = 4;
  std::uint8_t Depth = 16;
  std::uint8_t Compression = 1;
  std::vector<TBytes> Levels;             // each level's data; its size field is the data's length
  std::optional<std::uint8_t> MipCount;   // default: the number of levels
  std::optional<std::uint32_t> RecordLength;  // default: what the record really holds
  std::vector<std::optional<std::uint32_t>> StoredSizes;  // overrides per level
  std::uint32_t RasterFormat = 0;  // header offset 96
  TBytes Palette;                  // written between the header and the levels
  std::uint32_t Platform = 0;      // header offset 24
};

class TDictionaryWriter {
public:
  TDictionaryWriter& Add(TTextureSpec texture);
  TDictionaryWriter& Count(std::uint32_t count);  // default: the number of textures added
  TBytes Bytes() const;

private:
  std::vector<TTextureSpec> FTextures;
  std::optional<std::uint32_t> FCount;
};

// Record of one texture alone: 112-byte header and its levels.
TBytes TextureRecord(const TTextureSpec& texture);

void PutLe32(TBytes& bytes, std::size_t offset, std::uint32_t value);
void PutLe16(TBytes& bytes, std::size_t offset, std::uint16_t value);

// Writes bytes to path, replacing the file. Throws std::runtime_error on failure.
void SaveFile(const std::string& path, const TBytes& bytes);
TBytes LoadFile(const std::string& path);

// A fresh empty folder under the system's temporary folder, removed by the destructor.
class TTempFolder {
public:
  TTempFolder();
  ~TTempFolder();
  TTempFolder(const TTempFolder&) = delete;
  TTempFolder& operator=(const TTempFolder&) = delete;
  const std::string& Path() const { return FPath; }
  std::string File(const std::string& name) const { return FPath + "/" + name; }

private:
  std::string FPath;
};

}  // namespace quorbel::fixtures
