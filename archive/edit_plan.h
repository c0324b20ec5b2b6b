#pragma once
// An archive's entries as an edit leaves them, in the order its directory will list them:
// each keeps its bytes in the archive or takes a file's. Every name and every file is
// checked here, before anything is written.
#include <cstdint>
#include <string>
#include <vector>

#include "archive/archive_edits.h"
#include "archive/directory_records.h"
#include "archive/img_directory.h"

namespace quorbel {

struct TPlannedEntry {
  std::string Name;         // Latin-1, as stored
  TDirectoryRecord Record;  // as stored for a kept entry; its offset is set when it is placed
  std::string File;         // the file whose bytes the entry takes; empty: it keeps its own
  std::shared_ptr<const std::vector<std::uint8_t>> Bytes;  // set: it takes these instead of File's
  std::uint64_t SourceOffset = 0;  // where a kept entry's bytes lie in the archive
  std::uint64_t Size = 0;          // bytes to write: a kept entry's whole sectors, or the file's length
  std::uint64_t Sector = 0;        // its place in the edited archive
  std::string Damage;              // why a kept entry cannot be read; empty when it can

  bool NewData() const { return !File.empty() || Bytes; }
  std::uint64_t Sectors() const { return (Size + ArchiveSectorSize - 1) / ArchiveSectorSize; }
};

struct TArchivePlan {
  TArchiveDirectory Directory;  // as read before the edit
  std::string DirectoryFile;    // the .dir of version 1; the archive itself for version 2
  std::vector<TPlannedEntry> Entries;
  std::size_t Added = 0;
  std::size_t Replaced = 0;
  std::size_t Removed = 0;
};

// Reads the archive's directory and applies the edits to its entries (removals,
// replacements, additions). Throws EFileOpenError when the archive or a file cannot be
// read, EArchiveEditRefused for a change the archive cannot take, and EDamagedArchive when
// the directory is cut short or an entry that would be kept is damaged (a damaged entry
// may be removed or replaced).
TArchivePlan PlanArchiveEdits(const std::string& archive, const TArchiveEdits& edits);

// A new archive's entries: the files, each named after its file name, in their order.
// Throws as PlanArchiveEdits does for additions.
TArchivePlan PlanNewArchive(const std::string& archive, TArchiveVersion version, const std::vector<std::string>& adds);

// Gives entries their places, whole sectors one after another from firstSector: every
// entry when moveKept, otherwise only those with new data (kept ones stay where they lie).
// Returns the sector behind the last one placed. Throws EArchiveEditRefused when a place
// would not fit the directory's 32-bit sector offsets.
std::uint64_t PlaceEntries(std::vector<TPlannedEntry>& entries, std::uint64_t firstSector, bool moveKept);

}  // namespace quorbel
