#pragma once
// The directory of an IMG archive: which entries it holds, where each lies and how long it
// is. Version 1 keeps the directory in NAME.dir beside NAME.img; version 2 keeps it at the
// start of NAME.img behind "VER2". A damaged entry is marked and explained, and every
// other entry stays usable.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "dictionary/read_stream.h"

namespace quorbel {

enum class TArchiveVersion { One, Two };

// Archives count in sectors of 2048 bytes.
inline constexpr std::uint64_t ArchiveSectorSize = 2048;
inline constexpr std::size_t ArchiveEntrySize = 32;
inline constexpr std::size_t ArchiveNameLength = 24;

// Entries read from one directory at most: far above what a game's archive holds (tens of
// thousands), and small enough that a hostile count costs little memory and time.
inline constexpr std::uint32_t MaxArchiveEntries = std::uint32_t{1} << 20;

enum class TEntryDamage {
  None,
  NoName,     // the name field starts with a zero byte
  BeyondEnd,  // the entry's sectors reach past the end of the archive
};

struct TArchiveEntry {
  std::uint32_t Index = 0;   // the place in the directory, counted from 0
  std::string Name;          // the stored bytes up to the first zero byte (Latin-1)
  std::uint64_t Offset = 0;  // in bytes from the start of the archive
  std::uint64_t Size = 0;    // in bytes
  TEntryDamage Damage = TEntryDamage::None;
  bool Usable() const { return Damage == TEntryDamage::None; }
};

struct TArchiveDirectory {
  std::string Path;  // of the .img file
  TArchiveVersion Version = TArchiveVersion::One;
  std::int64_t ArchiveSize = 0;
  std::vector<TArchiveEntry> Entries;  // in stored order, damaged ones included
  std::string Problem;  // about the directory as a whole (cut short, too many entries); may be empty
};

// Reads the directory of the archive at path. Throws EFileOpenError naming the file when
// the archive or its .dir cannot be opened, or when the file is no archive (no "VER2" at
// its start and no .dir beside it). Damage within the directory throws nothing: it is
// marked on the entries and in Problem.
TArchiveDirectory ReadArchiveDirectory(const std::string& path);
// The same with the .dir file already found (by a walk that listed the folder once);
// empty looks for it as above.
TArchiveDirectory ReadArchiveDirectory(const std::string& path, const std::string& directoryFile);

// The entries held by a directory stream: for version 1 the .dir file, for version 2 the
// archive itself. archiveSize bounds every entry. path names the archive in messages.
TArchiveDirectory ParseArchiveDirectory(TReadStream& directory, TArchiveVersion version, std::int64_t archiveSize,
                                        const std::string& path);

// The .dir file beside an .img file: same name, extension in any case. Empty when none exists.
std::string FindDirectoryFile(const std::string& imagePath);

// The first entry whose name equals name, ignoring the case of ASCII letters; damaged
// entries are found too. nullptr when there is none.
const TArchiveEntry* FindEntry(const TArchiveDirectory& directory, std::string_view name);

// The usable entries whose names end in ".txd" (any case), in stored order.
std::vector<const TArchiveEntry*> DictionaryEntries(const TArchiveDirectory& directory);

// Why an entry cannot be read, naming it (counted from 1, with its name) and the archive;
// empty for a usable entry.
std::string DamageText(const TArchiveDirectory& directory, const TArchiveEntry& entry);

// Every message about the directory: its own Problem, then one line per damaged entry.
std::vector<std::string> DirectoryProblems(const TArchiveDirectory& directory);

bool SameNameIgnoringCase(std::string_view a, std::string_view b);
bool HasExtension(std::string_view name, std::string_view extension);  // extension with its dot, any case

}  // namespace quorbel
