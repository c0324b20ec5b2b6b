#include "edit_plan.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <unordered_map>

#include "dictionary/file_stream.h"
#include "dictionary/latin1.h"
#include "dictionary/native_path.h"

namespace quorbel {

namespace {

// Both versions count offsets in 32 bits of sectors; sizes in 32 (version 1) or 16 bits.
constexpr std::uint64_t MaxOffsetSectors = std::uint64_t{1} << 32;
std::uint64_t MaxEntrySectors(TArchiveVersion version) { return version == TArchiveVersion::One ? 0xFFFFFFFF : 0xFFFF; }
constexpr std::size_t MaxEntryNameBytes = ArchiveNameLength - 1;  // the field keeps a zero behind it

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// The first entry of that name, the case of ASCII letters ignored, as FindEntry finds it.
// A typed name beyond Latin-1 names no entry.
std::vector<TPlannedEntry>::iterator FindPlanned(std::vector<TPlannedEntry>& entries, const std::string& typed) {
  const std::optional<std::string> name = Utf8ToLatin1(typed);
  if (!name) return entries.end();
  return std::find_if(entries.begin(), entries.end(),
                      [&](const TPlannedEntry& entry) { return SameNameIgnoringCase(entry.Name, *name); });
}

std::vector<TPlannedEntry>::iterator Existing(TArchivePlan& plan, const std::string& typed) {
  // An empty name would find an entry the directory left without one.
  if (typed.empty()) throw EArchiveEditRefused("An entry's name cannot be empty.");
  const auto found = FindPlanned(plan.Entries, typed);
  if (found == plan.Entries.end())
    throw EArchiveEditRefused("The archive " + Quoted(plan.Directory.Path) + " has no entry " + Quoted(typed) + ".");
  return found;
}

// The length of a file that is to become an entry, checked against what the entry holds.
std::uint64_t MemberFileSize(const std::string& file, TArchiveVersion version,
                             const std::vector<std::uint8_t>* bytes = nullptr) {
  const auto size = bytes ? std::uint64_t{bytes->size()} : static_cast<std::uint64_t>(TFileStream(file).Size());
  const std::uint64_t sectors = (size + ArchiveSectorSize - 1) / ArchiveSectorSize;
  const std::uint64_t most = MaxEntrySectors(version);
  if (sectors > most)
    throw EArchiveEditRefused("The file " + Quoted(file) + " holds " + std::to_string(size) + " bytes; an entry of a " +
                              (version == TArchiveVersion::One ? "version 1" : "version 2") +
                              " archive holds at most " + std::to_string(most * ArchiveSectorSize) + " (" +
                              std::to_string(most) + " sectors).");
  return size;
}

// The entry name of an added file: its file name, stored as Latin-1 with room for the zero.
std::string EntryNameOfFile(const std::string& file) {
  const std::string typed = Utf8Path(FileSystemPath(file).filename());
  if (typed.empty()) throw EArchiveEditRefused(Quoted(file) + " names no file to add.");
  const std::optional<std::string> name = Utf8ToLatin1(typed);
  if (!name)
    throw EArchiveEditRefused("The file name " + Quoted(typed) +
                              " cannot be an entry's name: it holds a character beyond Latin-1.");
  if (name->size() > MaxEntryNameBytes)
    throw EArchiveEditRefused("The file name " + Quoted(typed) + " is " + std::to_string(name->size()) +
                              " bytes long; an entry's name holds at most " + std::to_string(MaxEntryNameBytes) +
                              ".");
  return *name;
}

std::vector<TPlannedEntry> StoredEntries(const TArchiveDirectory& directory, const std::string& directoryFile) {
  const std::vector<TDirectoryRecord> records = ReadDirectoryRecords(directory, directoryFile);
  std::vector<TPlannedEntry> entries;
  entries.reserve(records.size());
  for (std::size_t k = 0; k < records.size(); ++k) {
    const TArchiveEntry& stored = directory.Entries[k];
    entries.push_back({.Name = stored.Name,
                       .Record = records[k],
                       .SourceOffset = stored.Offset,
                       .Size = stored.Size,
                       .Sector = stored.Offset / ArchiveSectorSize,
                       .Damage = DamageText(directory, stored)});
  }
  return entries;
}

std::string FoldedAscii(std::string_view name) {
  std::string folded(name);
  for (char& c : folded) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
  return folded;
}

// Every removal in one pass over the entries, whatever their count: the k-th removal of a
// name takes the k-th entry of that name, as removals one after another would. Only the
// removed names are indexed, so a large archive costs no memory beyond its plan.
void RemoveEntries(TArchivePlan& plan, const std::vector<std::string>& removes) {
  if (removes.empty()) return;
  std::unordered_map<std::string, std::size_t> wanted;  // by folded Latin-1 name
  for (const std::string& typed : removes)
    if (const std::optional<std::string> name = Utf8ToLatin1(typed); name && !typed.empty()) ++wanted[FoldedAscii(*name)];
  std::unordered_map<std::string, std::size_t> found;
  std::vector<bool> removed(plan.Entries.size());
  for (std::size_t k = 0; k < plan.Entries.size(); ++k) {
    const auto want = wanted.find(FoldedAscii(plan.Entries[k].Name));
    if (want == wanted.end() || want->second == 0) continue;
    --want->second;
    ++found[want->first];
    removed[k] = true;
  }
  // The first removal in the given order that finds no entry left is reported.
  std::unordered_map<std::string, std::size_t> taken;
  for (const std::string& typed : removes) {
    if (typed.empty()) throw EArchiveEditRefused("An entry's name cannot be empty.");
    const std::optional<std::string> name = Utf8ToLatin1(typed);
    const std::string folded = name ? FoldedAscii(*name) : std::string();
    if (!name || ++taken[folded] > found[folded])
      throw EArchiveEditRefused("The archive " + Quoted(plan.Directory.Path) + " has no entry " + Quoted(typed) + ".");
  }
  std::size_t kept = 0;
  for (std::size_t k = 0; k < plan.Entries.size(); ++k) {
    if (removed[k]) continue;
    if (kept != k) plan.Entries[kept] = std::move(plan.Entries[k]);
    ++kept;
  }
  plan.Entries.resize(kept);
}

void Replace(TArchivePlan& plan, const TEntryReplacement& replacement) {
  TPlannedEntry& entry = *Existing(plan, replacement.Entry);
  entry.File = replacement.File;
  entry.Bytes = replacement.Bytes;
  entry.Size = MemberFileSize(replacement.File, plan.Directory.Version, replacement.Bytes.get());
  SetRecordSize(entry.Record, plan.Directory.Version, static_cast<std::uint32_t>(entry.Sectors()));
  entry.Damage.clear();  // its bytes no longer come from where the directory pointed
}

// The entries by their folded names, the first of a name kept, as FindPlanned finds it.
using TNameIndex = std::unordered_map<std::string, std::size_t>;

TNameIndex IndexOfNames(const std::vector<TPlannedEntry>& entries) {
  TNameIndex index;
  for (std::size_t k = 0; k < entries.size(); ++k) index.emplace(FoldedAscii(entries[k].Name), k);
  return index;
}

// Checked against an index of the names taken, so that adding many files is one pass.
void Add(TArchivePlan& plan, TNameIndex& taken, const std::string& file) {
  const std::string name = EntryNameOfFile(file);
  const auto [found, fresh] = taken.emplace(FoldedAscii(name), plan.Entries.size());
  if (!fresh)
    throw EArchiveEditRefused("Cannot add " + Quoted(file) + ": the archive " + Quoted(plan.Directory.Path) +
                              " holds an entry " + Quoted(Latin1ToUtf8(plan.Entries[found->second].Name)) +
                              " already (names are compared ignoring case).");
  if (plan.Entries.size() >= MaxArchiveEntries)
    throw EArchiveEditRefused("The archive " + Quoted(plan.Directory.Path) + " holds " +
                              std::to_string(MaxArchiveEntries) + " entries, as many as Quorbel reads.");
  TPlannedEntry entry{.Name = name, .Record = NewDirectoryRecord(name), .File = file};
  entry.Size = MemberFileSize(file, plan.Directory.Version);
  SetRecordSize(entry.Record, plan.Directory.Version, static_cast<std::uint32_t>(entry.Sectors()));
  plan.Entries.push_back(std::move(entry));
}

}  // namespace

TArchivePlan PlanNewArchive(const std::string& archive, TArchiveVersion version, const std::vector<std::string>& adds) {
  TArchivePlan plan;
  plan.Directory.Path = archive;
  plan.Directory.Version = version;
  TNameIndex taken;
  for (const std::string& file : adds) Add(plan, taken, file);
  plan.Added = adds.size();
  return plan;
}

TArchivePlan PlanArchiveEdits(const std::string& archive, const TArchiveEdits& edits) {
  TArchivePlan plan;
  plan.Directory = ReadArchiveDirectory(archive);
  if (!plan.Directory.Problem.empty()) throw EDamagedArchive(plan.Directory.Problem);
  plan.DirectoryFile = plan.Directory.Version == TArchiveVersion::One ? FindDirectoryFile(archive) : archive;
  plan.Entries = StoredEntries(plan.Directory, plan.DirectoryFile);
  RemoveEntries(plan, edits.Removes);
  for (const TEntryReplacement& replacement : edits.Replaces) Replace(plan, replacement);
  TNameIndex taken = edits.Adds.empty() ? TNameIndex() : IndexOfNames(plan.Entries);
  for (const std::string& file : edits.Adds) Add(plan, taken, file);
  plan.Removed = edits.Removes.size();
  plan.Replaced = edits.Replaces.size();
  plan.Added = edits.Adds.size();
  for (const TPlannedEntry& entry : plan.Entries)
    if (!entry.Damage.empty()) throw EDamagedArchive(entry.Damage);
  return plan;
}

std::uint64_t PlaceEntries(std::vector<TPlannedEntry>& entries, std::uint64_t firstSector, bool moveKept) {
  std::uint64_t next = firstSector;
  for (TPlannedEntry& entry : entries) {
    if (!moveKept && !entry.NewData()) continue;
    if (next >= MaxOffsetSectors)
      throw EArchiveEditRefused("The edited archive would reach beyond the 8 TiB that its directory can address.");
    entry.Sector = next;
    SetRecordOffset(entry.Record, static_cast<std::uint32_t>(next));
    next += entry.Sectors();
  }
  return next;
}

}  // namespace quorbel
