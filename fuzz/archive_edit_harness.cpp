// The archive writer on arbitrary bytes, taken both as a version 2 archive and as a
// version 1 archive: a 2-byte length (little-endian), that many bytes of .dir, and the rest
// as the .img. One edit removes, replaces and adds an
// entry, written to a new archive and in place on a copy. A refusal must be one of ours;
// an edit that succeeds must leave an archive that reads back with the new entries' bytes
// and every kept entry's bytes as they were, and the same contents both ways.
#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "archive/img_directory.h"
#include "archive/img_edit.h"
#include "dictionary/errors.h"
#include "dictionary/latin1.h"
#include "dictionary/native_path.h"
#include "harness.h"
#include "tests/support/dictionary_writer.h"

namespace quorbel::fuzz {

namespace {

using TBytes = std::vector<std::uint8_t>;
constexpr const char* AddedName = "fuzz_added.bin";

TBytes EntryBytes(const TBytes& archive, const TArchiveEntry& entry) {
  if (entry.Offset > archive.size() || entry.Size > archive.size() - entry.Offset)
    Fail("an entry the edit wrote lies beyond its archive");
  const auto start = archive.begin() + static_cast<std::ptrdiff_t>(entry.Offset);
  return TBytes(start, start + static_cast<std::ptrdiff_t>(entry.Size));
}

std::string FoldedName(std::string name) {
  for (char& c : name)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return name;
}

// The bytes of every usable entry, by folded name: names may repeat in a hostile directory.
std::multimap<std::string, TBytes> Contents(const TArchiveDirectory& directory, const TBytes& archive) {
  std::multimap<std::string, TBytes> contents;
  for (const TArchiveEntry& entry : directory.Entries)
    if (entry.Usable() && entry.Offset <= archive.size() && entry.Size <= archive.size() - entry.Offset)
      contents.emplace(FoldedName(entry.Name), EntryBytes(archive, entry));
  return contents;
}

// A sector's worth and a little more, so that the new entries take two sectors.
TBytes Pattern(std::uint8_t seed) {
  TBytes bytes(2100);
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(seed + i * 7);
  return bytes;
}

// Removes the first usable entry and replaces the second, when there are such.
TArchiveEdits EditsFor(const TArchiveDirectory& directory, const std::string& replacement, const std::string& added,
                       std::string& removed, std::string& replaced) {
  TArchiveEdits edits;
  std::vector<const TArchiveEntry*> usable;
  for (const TArchiveEntry& entry : directory.Entries)
    if (entry.Usable() && !entry.Name.empty()) usable.push_back(&entry);
  if (!usable.empty()) {
    removed = usable[0]->Name;
    edits.Removes.push_back(Latin1ToUtf8(removed));
  }
  if (usable.size() > 1 && FoldedName(usable[1]->Name) != FoldedName(removed)) {
    replaced = usable[1]->Name;
    edits.Replaces.push_back({Latin1ToUtf8(replaced), replacement});
  }
  edits.Adds.push_back(added);
  return edits;
}

// What an edited archive must hold: the added and replaced bytes under their names, and
// for every other entry the bytes of an entry of its name before.
void CheckEdited(const std::string& path, const std::multimap<std::string, TBytes>& before, const std::string& replaced,
                 const TBytes& replacement, const TBytes& added) {
  const TArchiveDirectory after = ReadArchiveDirectory(path);
  const TBytes archive = fixtures::LoadFile(path);
  bool addedFound = false, replacedFound = false;
  for (const TArchiveEntry& entry : after.Entries) {
    if (!entry.Usable()) Fail("an edited archive holds a damaged entry");
    const TBytes bytes = EntryBytes(archive, entry);
    const std::string name = FoldedName(entry.Name);
    const auto holds = [&bytes](const TBytes& file) {
      return bytes.size() >= file.size() && std::equal(file.begin(), file.end(), bytes.begin());
    };
    if (name == AddedName && holds(added)) {
      addedFound = true;
    } else if (!replaced.empty() && name == FoldedName(replaced) && holds(replacement)) {
      replacedFound = true;
    } else {
      const auto [first, last] = before.equal_range(name);
      if (std::none_of(first, last, [&bytes](const auto& kept) { return kept.second == bytes; }))
        Fail("a kept entry lost its bytes");
    }
  }
  if (!replaced.empty() && !replacedFound) Fail("no entry holds the replacing file");
  if (!addedFound) Fail("the added entry is missing");
}

void EditBothWays(const fixtures::TTempFolder& folder, const std::string& archive, const TBounds& bounds) {
  TArchiveDirectory directory;
  try {
    directory = ReadArchiveDirectory(archive);
  } catch (const EQuorbelError&) {
    return;
  }
  if (directory.Entries.size() > bounds.MaxMembers * 16) return;
  const TBytes replacement = Pattern(1), added = Pattern(2);
  const std::string replacementFile = folder.File("replacement.bin"), addedFile = folder.File(AddedName);
  fixtures::SaveFile(replacementFile, replacement);
  fixtures::SaveFile(addedFile, added);
  std::string removed, replaced;
  const TArchiveEdits edits = EditsFor(directory, replacementFile, addedFile, removed, replaced);
  const std::multimap<std::string, TBytes> before = Contents(directory, fixtures::LoadFile(archive));

  const std::string output = folder.File("out.img");
  try {
    WriteEditedArchive(archive, edits, output);
  } catch (const EQuorbelError&) {
    return;  // refused, or the directory is too damaged to keep
  }
  CheckEdited(output, before, replaced, replacement, added);

  const std::string copy = folder.File("copy.img");
  std::filesystem::copy_file(FileSystemPath(archive), FileSystemPath(copy));
  if (directory.Version == TArchiveVersion::One)
    std::filesystem::copy_file(FileSystemPath(DirectoryFileBeside(archive)), FileSystemPath(DirectoryFileBeside(copy)));
  try {
    EditArchiveInPlace(copy, edits);
  } catch (const EQuorbelError&) {
    Fail("an edit written to a new archive is refused in place");
  }
  CheckEdited(copy, before, replaced, replacement, added);
}

}  // namespace

void RunArchiveEdit(const std::uint8_t* data, std::size_t size, const TBounds& bounds) {
  const TBytes bytes(data, data + size);
  if (size >= 4 && std::equal(bytes.begin(), bytes.begin() + 4, "VER2")) {
    fixtures::TTempFolder folder;
    fixtures::SaveFile(folder.File("a.img"), bytes);
    EditBothWays(folder, folder.File("a.img"), bounds);
  }
  if (size >= 2) {
    const std::size_t split = std::min<std::size_t>(size, 2 + (bytes[0] | std::size_t{bytes[1]} << 8));
    fixtures::TTempFolder folder;
    fixtures::SaveFile(folder.File("a.dir"), TBytes(bytes.begin() + 2, bytes.begin() + static_cast<std::ptrdiff_t>(split)));
    fixtures::SaveFile(folder.File("a.img"), TBytes(bytes.begin() + static_cast<std::ptrdiff_t>(split), bytes.end()));
    EditBothWays(folder, folder.File("a.img"), bounds);
  }
}

}  // namespace quorbel::fuzz
