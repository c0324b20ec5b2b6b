/*
 * Reads, builds and changes directory records as raw bytes, and joins them into a finished
 * directory. Records come from ReadDirectoryRecords for stored entries or from NewDirectoryRecord
 * for added ones; the two setters overwrite only the offset and size fields, and DirectoryBytes
 * puts the records out in the order given. FirstDataSector also sets the padded length of the
 * version 2 head, so the head ends just where data may begin.
 */
#include "directory_records.h"

#include <algorithm>

#include "archive/archive_edits.h"
#include "dictionary/file_stream.h"

namespace quorbel {

namespace {

constexpr std::size_t Version2HeadSize = 8;  // "VER2" and the entry count

void PutLe32(std::uint8_t* at, std::uint32_t value) {
  for (int k = 0; k < 4; ++k) at[k] = static_cast<std::uint8_t>(value >> (8 * k));
}

void PutLe16(std::uint8_t* at, std::uint16_t value) {
  at[0] = static_cast<std::uint8_t>(value);
  at[1] = static_cast<std::uint8_t>(value >> 8);
}

}  // namespace

std::vector<TDirectoryRecord> ReadDirectoryRecords(const TArchiveDirectory& directory,
                                                   const std::string& directoryFile) {
  TFileStream stream(directoryFile);
  stream.SetPosition(directory.Version == TArchiveVersion::Two ? Version2HeadSize : 0);
  std::vector<TDirectoryRecord> records(directory.Entries.size());
  const std::size_t wanted = records.size() * ArchiveEntrySize;
  if (wanted > 0 && stream.Read(records.data(), wanted) != wanted)
    throw EDamagedArchive("The directory of \"" + directory.Path + "\" changed while it was read.");
  return records;
}

TDirectoryRecord NewDirectoryRecord(std::string_view name) {
  TDirectoryRecord record{};
  // The copy stops at least one byte short of the field, so a zero from the initialisation ends
  // the name.
  std::copy_n(name.begin(), std::min(name.size(), ArchiveNameLength - 1), record.begin() + 8);
  return record;
}

void SetRecordOffset(TDirectoryRecord& record, std::uint32_t sectors) { PutLe32(record.data(), sectors); }

void SetRecordSize(TDirectoryRecord& record, TArchiveVersion version, std::uint32_t sectors) {
  if (version == TArchiveVersion::One) {
    PutLe32(record.data() + 4, sectors);
    return;
  }
  // Only the low 16 bits are kept; MemberFileSize has already refused a version 2 file of more
  // than 65535 sectors.
  PutLe16(record.data() + 4, static_cast<std::uint16_t>(sectors));
  PutLe16(record.data() + 6, 0);
}

std::uint64_t FirstDataSector(TArchiveVersion version, std::size_t entries) {
  if (version == TArchiveVersion::One) return 0;
  // Rounds up to whole sectors: at 2048 bytes each, 63 records need 8 + 2016 = 2024 bytes, one
  // sector, and 64 need 2056, two.
  return (Version2HeadSize + entries * ArchiveEntrySize + ArchiveSectorSize - 1) / ArchiveSectorSize;
}

std::vector<std::uint8_t> DirectoryBytes(const std::vector<TDirectoryRecord>& records, TArchiveVersion version) {
  std::vector<std::uint8_t> bytes;
  if (version == TArchiveVersion::Two) {
    bytes = {'V', 'E', 'R', '2', 0, 0, 0, 0};
    PutLe32(bytes.data() + 4, static_cast<std::uint32_t>(records.size()));
  }
  for (const TDirectoryRecord& record : records) bytes.insert(bytes.end(), record.begin(), record.end());
  if (version == TArchiveVersion::Two) bytes.resize(FirstDataSector(version, records.size()) * ArchiveSectorSize, 0);
  return bytes;
}

}  // namespace quorbel
