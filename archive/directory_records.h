#pragma once
// The 32-byte directory records of an IMG archive as they are stored, so that an entry an
// edit keeps is written back with the very bytes it had (a name field may hold bytes
// behind its zero, a version 2 entry a second size); only its place changes.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "archive/img_directory.h"

namespace quorbel {

using TDirectoryRecord = std::array<std::uint8_t, ArchiveEntrySize>;

// The stored records of the directory's entries, read again from directoryFile (the .dir
// of version 1, the archive itself for version 2). Throws EFileOpenError when it cannot be
// opened, EDamagedArchive when it holds fewer records than the directory (it changed).
std::vector<TDirectoryRecord> ReadDirectoryRecords(const TArchiveDirectory& directory,
                                                   const std::string& directoryFile);

// A record named name (Latin-1, shorter than the field), the rest zero.
TDirectoryRecord NewDirectoryRecord(std::string_view name);
void SetRecordOffset(TDirectoryRecord& record, std::uint32_t sectors);
// Version 2 takes the size as its streaming size and sets the archive size to zero, so
// that a stale second size cannot stand in for an empty entry's.
void SetRecordSize(TDirectoryRecord& record, TArchiveVersion version, std::uint32_t sectors);

// Where a version 2 archive's data may begin: behind "VER2", the count and the records.
std::uint64_t FirstDataSector(TArchiveVersion version, std::size_t entries);

// Version 1's .dir file, the records one after another; version 2's head, "VER2", the
// count and the records, padded with zeros to FirstDataSector.
std::vector<std::uint8_t> DirectoryBytes(const std::vector<TDirectoryRecord>& records, TArchiveVersion version);

}  // namespace quorbel
