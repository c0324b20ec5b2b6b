#pragma once
// Builds IMG archives byte by byte for tests, in both versions, damaged directories
// included. Each member's data starts on a 2048-byte sector and is padded to whole sectors.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/dictionary_writer.h"

namespace quorbel::fixtures {

struct TArchiveMember {
  std::string Name;  // copied into the 24-byte field; may hold zero bytes; cut at 24
  TBytes Data;
  // What the directory claims instead of the truth, in sectors.
  std::optional<std::uint32_t> OffsetSectors;
  std::optional<std::uint32_t> SizeSectors;  // version 1's size; version 2's streaming size (16 bits)
  std::uint16_t ArchiveSectors = 0;          // version 2's second size
};

class TArchiveWriter {
public:
  TArchiveWriter& Add(TArchiveMember member);
  TArchiveWriter& Count(std::uint32_t count);  // version 2's declared count; default: the members added

  TBytes ImageV1() const;      // the data alone
  TBytes DirectoryV1() const;  // the .dir file
  TBytes ImageV2() const;      // "VER2", count, directory, data
  // Where member k's data starts in the image of each version, in bytes.
  std::uint64_t DataOffset(std::size_t k, bool version2) const;

  void SaveV1(const std::string& imagePath, const std::string& directoryPath) const;
  void SaveV2(const std::string& imagePath) const;

private:
  TBytes Directory(bool version2) const;
  TBytes Data(std::uint32_t firstSector) const;
  std::uint32_t FirstDataSectorV2() const;

  std::vector<TArchiveMember> FMembers;
  std::optional<std::uint32_t> FCount;
};

}  // namespace quorbel::fixtures
