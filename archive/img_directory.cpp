/*
 * Decodes the directory of an IMG archive into entries and answers questions about them.
 * ReadArchiveDirectory tells the version from the first four bytes, takes the archive itself or a
 * separate .dir file as the directory, and hands that stream to ParseArchiveDirectory, which
 * counts, reads and decodes the records. Damage does not stop the reading: a damaged entry stays
 * in the list with its mark, a wrong count becomes the directory's Problem, and DirectoryProblems
 * gathers both as messages. The lookups return pointers into the directory's own entries, so they
 * hold only while that list lives unchanged.
 */
#include "img_directory.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>

#include "dictionary/errors.h"
#include "dictionary/file_stream.h"
#include "dictionary/latin1.h"
#include "dictionary/native_path.h"

namespace quorbel {

namespace {

constexpr std::array<std::uint8_t, 4> Version2Signature = {'V', 'E', 'R', '2'};
constexpr std::size_t Version2HeaderSize = 8;  // the signature and the entry count
constexpr std::size_t EntriesPerRead = 2048;

std::uint32_t Le32(const std::uint8_t* bytes) {
  // Each byte is widened before its shift; a plain int could not hold a top byte of 0x80 or more
  // moved up by 24 bits.
  return std::uint32_t{bytes[0]} | std::uint32_t{bytes[1]} << 8 | std::uint32_t{bytes[2]} << 16 |
         std::uint32_t{bytes[3]} << 24;
}

std::uint16_t Le16(const std::uint8_t* bytes) {
  return static_cast<std::uint16_t>(bytes[0] | bytes[1] << 8);
}

// Bytes outside A to Z pass unchanged, so accented Latin-1 letters match only in the same case.
char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// Version 1 stores the size in sectors as 32 bits; version 2 as two 16-bit sizes, for
// streaming and for the archive, of which one is set. When both are, the streaming size
// is taken, as the game reads entries for streaming.
std::uint64_t StoredSectors(const std::uint8_t* bytes, TArchiveVersion version) {
  if (version == TArchiveVersion::One) return Le32(bytes + 4);
  const std::uint16_t streaming = Le16(bytes + 4);
  // Bytes 05 00 03 00 give 5 sectors, 00 00 03 00 give 3, and four zeros an empty entry.
  return streaming != 0 ? streaming : Le16(bytes + 6);
}

TArchiveEntry DecodeEntry(const std::uint8_t* bytes, std::uint32_t index, TArchiveVersion version,
                          std::int64_t archiveSize) {
  TArchiveEntry entry;
  entry.Index = index;
  const char* name = reinterpret_cast<const char*>(bytes + 8);
  // A name that fills the field has no zero behind it; the search then stops at the field's end.
  entry.Name.assign(name, std::find(name, name + ArchiveNameLength, '\0'));
  entry.Offset = std::uint64_t{Le32(bytes)} * ArchiveSectorSize;
  // With 2048-byte sectors, offset 10 and size 3 end at byte 26624; an archive of exactly that
  // length still holds the entry.
  entry.Size = StoredSectors(bytes, version) * ArchiveSectorSize;
  // Both are below 2^43, so the sum cannot wrap.
  if (entry.Name.empty())
    entry.Damage = TEntryDamage::NoName;
  else if (entry.Offset + entry.Size > static_cast<std::uint64_t>(archiveSize))
    entry.Damage = TEntryDamage::BeyondEnd;
  return entry;
}

// How many entries the directory declares and how many of them its bytes hold.
struct TEntryCount {
  std::uint64_t Declared = 0;
  std::uint64_t Held = 0;
};

TEntryCount CountEntries(TReadStream& directory, TArchiveVersion version) {
  const std::int64_t size = std::max<std::int64_t>(directory.Size(), 0);
  if (version == TArchiveVersion::One) {
    // The .dir file is nothing but entries; a partial one at its end counts as declared.
    const std::uint64_t whole = static_cast<std::uint64_t>(size) / ArchiveEntrySize;
    // A .dir file of 100 bytes has 3 whole entries and 4 bytes over: 4 declared, 3 held.
    return {whole + (static_cast<std::uint64_t>(size) % ArchiveEntrySize != 0 ? 1 : 0), whole};
  }
  std::array<std::uint8_t, Version2HeaderSize> header{};
  directory.SetPosition(0);
  directory.Read(header.data(), header.size());
  const std::int64_t body = std::max<std::int64_t>(size - static_cast<std::int64_t>(Version2HeaderSize), 0);
  const std::uint64_t declared = Le32(header.data() + 4);
  // With 10 entries declared in a file of 200 bytes, the 192 bytes behind the header hold only 6.
  return {declared, std::min<std::uint64_t>(declared, static_cast<std::uint64_t>(body) / ArchiveEntrySize)};
}

std::string CountProblem(const TEntryCount& count, std::uint64_t read, TArchiveVersion version,
                         const std::string& path) {
  const std::string of = "The directory of " + Quoted(path);
  // Tested first: a directory stopped at the limit also has read below Declared, and would
  // otherwise be reported as ending early.
  if (read == MaxArchiveEntries && read < count.Held)
    return of + " holds " + std::to_string(count.Held) + " entries; Quorbel reads the first " +
           std::to_string(read) + ".";
  if (read == count.Declared) return {};
  if (version == TArchiveVersion::One)
    return of + " ends within entry " + std::to_string(read + 1) + ", which is left out.";
  return of + " declares " + std::to_string(count.Declared) + " entries, but the archive ends after " +
         std::to_string(read) + " of them.";
}

}  // namespace

TArchiveDirectory ParseArchiveDirectory(TReadStream& directory, TArchiveVersion version, std::int64_t archiveSize,
                                        const std::string& path) {
  TArchiveDirectory result;
  result.Path = path;
  result.Version = version;
  result.ArchiveSize = archiveSize;
  const TEntryCount count = CountEntries(directory, version);
  // Held, not Declared, sets the amount, so a huge count in a short file reserves no memory for
  // entries that are not there.
  const auto wanted = static_cast<std::uint32_t>(std::min<std::uint64_t>(count.Held, MaxArchiveEntries));
  result.Entries.reserve(wanted);
  directory.SetPosition(version == TArchiveVersion::Two ? Version2HeaderSize : 0);
  std::vector<std::uint8_t> chunk(EntriesPerRead * ArchiveEntrySize);
  std::uint32_t index = 0;
  while (index < wanted) {
    const std::size_t entries = std::min<std::size_t>(EntriesPerRead, wanted - index);
    // A file that shrinks while it is read ends the directory where its bytes end.
    const std::size_t delivered = directory.Read(chunk.data(), entries * ArchiveEntrySize) / ArchiveEntrySize;
    for (std::size_t k = 0; k < delivered; ++k, ++index)
      result.Entries.push_back(DecodeEntry(&chunk[k * ArchiveEntrySize], index, version, archiveSize));
    if (delivered < entries) break;
  }
  // index is now the number of entries read, which is below wanted if the file shrank meanwhile.
  result.Problem = CountProblem(count, index, version, path);
  return result;
}

std::string FindDirectoryFile(const std::string& imagePath) {
  namespace fs = std::filesystem;
  const fs::path image = FileSystemPath(imagePath);
  const fs::path exact = fs::path(image).replace_extension(".dir");
  std::error_code error;
  if (fs::is_regular_file(exact, error)) return Utf8Path(exact);
  const std::string wanted = Utf8Path(exact.filename());
  // An empty parent path cannot be listed, so a bare file name is looked up in the current folder.
  const fs::path folder = image.has_parent_path() ? image.parent_path() : fs::path(".");
  // Needed where file names are case-sensitive. The stem must match byte for byte and only the
  // extension may differ in case: for maps.img this loop takes maps.DIR but not MAPS.DIR. A folder
  // that cannot be listed counts as having no .dir file.
  for (fs::directory_iterator item(folder, error), end; !error && item != end; item.increment(error)) {
    const std::string name = Utf8Path(item->path().filename());
    const std::size_t stem = wanted.size() - 4;
    if (name.size() == wanted.size() && name.compare(0, stem, wanted, 0, stem) == 0 && HasExtension(name, ".dir") &&
        item->is_regular_file(error))
      return Utf8Path(item->path());
  }
  return {};
}

TArchiveDirectory ReadArchiveDirectory(const std::string& path) { return ReadArchiveDirectory(path, {}); }

TArchiveDirectory ReadArchiveDirectory(const std::string& path, const std::string& directoryFile) {
  TFileStream image(path);
  std::array<std::uint8_t, 4> signature{};
  image.Read(signature.data(), signature.size());
  // Here one stream is both directory and archive, and directoryFile is ignored.
  if (signature == Version2Signature) return ParseArchiveDirectory(image, TArchiveVersion::Two, image.Size(), path);
  const std::string directoryPath = directoryFile.empty() ? FindDirectoryFile(path) : directoryFile;
  if (directoryPath.empty())
    throw EFileOpenError("Cannot open archive " + Quoted(path) +
                         ": it does not begin with \"VER2\" and has no .dir file beside it.");
  TFileStream directory(directoryPath);
  // The size passed is the image's, not the .dir file's, because the entries' offsets point into
  // the image.
  return ParseArchiveDirectory(directory, TArchiveVersion::One, image.Size(), path);
}

bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
  // The sizes are compared first, because std::equal reads as many characters of b as a has.
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return LowerAscii(x) == LowerAscii(y); });
}

bool HasExtension(std::string_view name, std::string_view extension) {
  // The name must be longer than the extension, so a file called just ".txd" does not count.
  return name.size() > extension.size() && SameNameIgnoringCase(name.substr(name.size() - extension.size()), extension);
}

const TArchiveEntry* FindEntry(const TArchiveDirectory& directory, std::string_view name) {
  for (const TArchiveEntry& entry : directory.Entries)
    if (SameNameIgnoringCase(entry.Name, name)) return &entry;
  return nullptr;
}

std::vector<const TArchiveEntry*> DictionaryEntries(const TArchiveDirectory& directory) {
  std::vector<const TArchiveEntry*> found;
  for (const TArchiveEntry& entry : directory.Entries)
    if (entry.Usable() && HasExtension(entry.Name, ".txd")) found.push_back(&entry);
  return found;
}

std::string DamageText(const TArchiveDirectory& directory, const TArchiveEntry& entry) {
  // Messages count from 1; the sum is made in 64 bits so that the largest index cannot wrap to 0.
  const std::string which = "Entry " + std::to_string(entry.Index + std::uint64_t{1});
  switch (entry.Damage) {
    case TEntryDamage::NoName:
      return which + " of " + Quoted(directory.Path) + " has no name.";
    case TEntryDamage::BeyondEnd:
      return which + " (" + Quoted(Latin1ToUtf8(entry.Name)) + ") of " + Quoted(directory.Path) +
             " lies beyond the end of the archive: it ends at byte " + std::to_string(entry.Offset + entry.Size) +
             ", the archive holds " + std::to_string(directory.ArchiveSize) + " bytes.";
    case TEntryDamage::None:
      break;
  }
  // Empty text means an undamaged entry; PlanArchiveEdits relies on that to tell which entries it
  // may keep.
  return {};
}

std::vector<std::string> DirectoryProblems(const TArchiveDirectory& directory) {
  std::vector<std::string> problems;
  if (!directory.Problem.empty()) problems.push_back(directory.Problem);
  for (const TArchiveEntry& entry : directory.Entries)
    if (!entry.Usable()) problems.push_back(DamageText(directory, entry));
  return problems;
}

}  // namespace quorbel
