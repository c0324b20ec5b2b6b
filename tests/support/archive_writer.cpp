/*
 * Lays out IMG archives from the added members, either as separate image and directory or as one
 * image with header and directory in front. Directory computes offsets through DataOffset while
 * Data places the bytes, so both must keep rounding with SectorsFor.
 */
#include "archive_writer.h"

#include <algorithm>

namespace quorbel::fixtures {

namespace {

constexpr std::uint32_t SectorSize = 2048;
constexpr std::size_t EntrySize = 32;
constexpr std::size_t NameLength = 24;

// Rounds up: 2048 bytes take one sector, 2049 take two, and none take zero.
std::uint32_t SectorsFor(std::size_t bytes) { return static_cast<std::uint32_t>((bytes + SectorSize - 1) / SectorSize); }

}  // namespace

TArchiveWriter& TArchiveWriter::Add(TArchiveMember member) {
  FMembers.push_back(std::move(member));
  return *this;
}

TArchiveWriter& TArchiveWriter::Count(std::uint32_t count) {
  FCount = count;
  return *this;
}

std::uint32_t TArchiveWriter::FirstDataSectorV2() const {
  // The header is 8 bytes: 63 members need 2024 bytes and one sector, 64 need 2056 and two.
  return SectorsFor(8 + FMembers.size() * EntrySize);
}

std::uint64_t TArchiveWriter::DataOffset(std::size_t k, bool version2) const {
  std::uint32_t sector = version2 ? FirstDataSectorV2() : 0;
  // Counts the real data, never the claimed sizes, so a false claim does not move later members.
  for (std::size_t i = 0; i < k; ++i) sector += SectorsFor(FMembers[i].Data.size());
  return std::uint64_t{sector} * SectorSize;
}

TBytes TArchiveWriter::Directory(bool version2) const {
  TBytes bytes(FMembers.size() * EntrySize, 0);
  for (std::size_t k = 0; k < FMembers.size(); ++k) {
    const TArchiveMember& member = FMembers[k];
    const std::size_t at = k * EntrySize;
    PutLe32(bytes, at, member.OffsetSectors.value_or(static_cast<std::uint32_t>(DataOffset(k, version2) / SectorSize)));
    const std::uint32_t size = member.SizeSectors.value_or(SectorsFor(member.Data.size()));
    if (version2) {
      // Only the low 16 bits of the size fit here.
      PutLe16(bytes, at + 4, static_cast<std::uint16_t>(size));
      PutLe16(bytes, at + 6, member.ArchiveSectors);
    } else {
      PutLe32(bytes, at + 4, size);
    }
    // Shorter names keep the zero fill behind them; one of 24 bytes or more has no terminating
    // zero.
    std::copy_n(member.Name.begin(), std::min(member.Name.size(), NameLength), bytes.begin() + at + 8);
  }
  return bytes;
}

TBytes TArchiveWriter::Data(std::uint32_t firstSector) const {
  // Reserves zeroed sectors, which ImageV2 overwrites with header and directory.
  TBytes bytes(std::size_t{firstSector} * SectorSize, 0);
  for (const TArchiveMember& member : FMembers) {
    bytes.insert(bytes.end(), member.Data.begin(), member.Data.end());
    bytes.resize(std::size_t{SectorsFor(bytes.size())} * SectorSize, 0);
  }
  return bytes;
}

TBytes TArchiveWriter::ImageV1() const { return Data(0); }

TBytes TArchiveWriter::DirectoryV1() const { return Directory(false); }

TBytes TArchiveWriter::ImageV2() const {
  TBytes bytes = Data(FirstDataSectorV2());
  const TBytes header{'V', 'E', 'R', '2', 0, 0, 0, 0};
  std::copy(header.begin(), header.end(), bytes.begin());
  PutLe32(bytes, 4, FCount.value_or(static_cast<std::uint32_t>(FMembers.size())));
  const TBytes directory = Directory(true);
  std::copy(directory.begin(), directory.end(), bytes.begin() + 8);
  return bytes;
}

void TArchiveWriter::SaveV1(const std::string& imagePath, const std::string& directoryPath) const {
  SaveFile(imagePath, ImageV1());
  SaveFile(directoryPath, DirectoryV1());
}

void TArchiveWriter::SaveV2(const std::string& imagePath) const { SaveFile(imagePath, ImageV2()); }

}  // namespace quorbel::fixtures
