/*
 * Builds a small archive and some loose files in a temporary folder, runs edits on them and works
 * out what the archive should hold afterwards. FBytes keeps the bytes of each file; an edit case
 * names the file that each expected member's bytes come from, and Member looks them up and pads
 * them to whole sectors. ReadMembers gives the real archive in the same form, so a test compares
 * the two lists directly, order included.
 */
#include "edit_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "archive/img_edit.h"
#include "dictionary/native_path.h"

namespace quorbel::edit_tests {

namespace {

// The k >> 8 term keeps the pattern from repeating every 256 bytes, so a sector copied to the
// wrong place shows. With seed 1, byte 0 is 1 and byte 2048, the start of the next sector, is 9.
TBytes Filled(std::size_t size, std::uint8_t seed) {
  TBytes bytes(size);
  for (std::size_t k = 0; k < size; ++k) bytes[k] = static_cast<std::uint8_t>(seed + k * 7 + (k >> 8));
  return bytes;
}

}  // namespace

TBytes Padded(TBytes bytes) {
  // Rounds up by integer division: 3000 bytes give 5047 / 2048 = 2 sectors, so 4096 bytes, while
  // 2048 and 0 stay as they are.
  bytes.resize((bytes.size() + ArchiveSectorSize - 1) / ArchiveSectorSize * ArchiveSectorSize, 0);
  return bytes;
}

TMembers ReadMembers(const std::string& image) {
  const TArchiveDirectory directory = ReadArchiveDirectory(image);
  EXPECT_EQ(DirectoryProblems(directory), std::vector<std::string>{}) << image;
  const TBytes bytes = fixtures::LoadFile(image);
  TMembers members;
  for (const TArchiveEntry& entry : directory.Entries) {
    // The expectation above does not stop the function, so both ends are held to the file's size;
    // an entry beyond it then gives fewer bytes or none, not iterators outside the vector.
    const auto begin = bytes.begin() + static_cast<std::ptrdiff_t>(std::min<std::uint64_t>(entry.Offset, bytes.size()));
    const auto end = bytes.begin() + static_cast<std::ptrdiff_t>(std::min<std::uint64_t>(entry.Offset + entry.Size, bytes.size()));
    members.emplace_back(entry.Name, TBytes(begin, end));
  }
  return members;
}

TEditFixture::TEditFixture(TArchiveVersion version) : FVersion(version) {
  FBytes = {{"grass.txd", Filled(3000, 1)}, {"player.txd", Filled(2048, 2)},     {"car.dff", Filled(10, 3)},
            {"empty.col", {}},              {"new.txd", Filled(5000, 4)},        {"patch.txd", Filled(100, 5)},
            {"twenty_three_bytes_.txd", Filled(1, 6)}, {"\xC3\xA9.txd", Filled(2049, 8)}};
  fixtures::TArchiveWriter writer;
  // The explicit length of 14 keeps the zero and the "old" behind player.txd, which a plain
  // literal would lose. Old lists the entries in this same order.
  writer.Add({.Name = "grass.txd", .Data = FBytes["grass.txd"]})
      .Add({.Name = std::string("player.txd\0old", 14), .Data = FBytes["player.txd"]})
      .Add({.Name = "car.dff", .Data = FBytes["car.dff"]})
      .Add({.Name = "empty.col", .Data = {}});
  if (Version2())
    writer.SaveV2(Archive());
  else
    writer.SaveV1(Archive(), Directory());
  for (const char* loose : {"new.txd", "patch.txd", "twenty_three_bytes_.txd", "\xC3\xA9.txd"})
    fixtures::SaveFile(File(loose), FBytes[loose]);
}

TMembers TEditFixture::Old() const {
  TMembers members;
  for (const char* name : {"grass.txd", "player.txd", "car.dff", "empty.col"}) members.push_back(Member(name, name));
  return members;
}

TMember TEditFixture::Member(const std::string& name, const std::string& from) const {
  // Using at makes a name that FBytes does not hold throw, instead of being compared as a member
  // without bytes.
  return {name, Padded(FBytes.at(from))};
}

std::map<std::string, TBytes> TEditFixture::Snapshot() const {
  std::map<std::string, TBytes> files;
  for (const auto& item : std::filesystem::directory_iterator(FileSystemPath(Folder.Path())))
    files[Utf8Path(item.path().filename())] = fixtures::LoadFile(Utf8Path(item.path()));
  return files;
}

TBytes TEditFixture::Record(const std::string& image, std::size_t index) const {
  const TBytes directory = fixtures::LoadFile(Version2() ? image : DirectoryFileBeside(image));
  // Version 2 has 8 bytes ahead of its records, version 1 none, so index 2 starts at byte 72 or at
  // 64. The index must name a record the file holds.
  const std::size_t at = (Version2() ? 8 : 0) + index * ArchiveEntrySize;
  return TBytes(directory.begin() + static_cast<std::ptrdiff_t>(at),
                directory.begin() + static_cast<std::ptrdiff_t>(at + ArchiveEntrySize));
}

}  // namespace quorbel::edit_tests

namespace quorbel::edit_tests {

TEditSummary RunEdit(const TEditFixture& fixture, TMode mode, const TArchiveEdits& edits,
                     const TEditStepHook& afterStep) {
  if (mode == TMode::InPlace) return EditArchiveInPlace(fixture.Archive(), edits, afterStep);
  return WriteEditedArchive(fixture.Archive(), edits, ResultOf(fixture, mode), afterStep);
}

std::string ResultOf(const TEditFixture& fixture, TMode mode) {
  return mode == TMode::InPlace ? fixture.Archive() : fixture.File("out.img");
}

// Names are typed in any case; a replaced entry keeps its stored name, an added one takes
// its file's name, in Latin-1.
const std::vector<TEditCase>& EditCases() {
  // The edits are functions because their paths lie in the folder of one fixture. The list is
  // built on the first call, so a suite may ask for it during static initialization.
  static const std::vector<TEditCase> cases = {
      {"Nothing", [](const TEditFixture&) { return TArchiveEdits{}; },
       {{"grass.txd", "grass.txd"}, {"player.txd", "player.txd"}, {"car.dff", "car.dff"}, {"empty.col", "empty.col"}}},
      {"Add",
       [](const TEditFixture& f) {
         return TArchiveEdits{.Adds = {f.File("new.txd"), f.File("twenty_three_bytes_.txd"), f.File("\xC3\xA9.txd")}};
       },
       {{"grass.txd", "grass.txd"},
        {"player.txd", "player.txd"},
        {"car.dff", "car.dff"},
        {"empty.col", "empty.col"},
        {"new.txd", "new.txd"},
        {"twenty_three_bytes_.txd", "twenty_three_bytes_.txd"},
        {"\xE9.txd", "\xC3\xA9.txd"}}},
      {"Replace",
       [](const TEditFixture& f) {
         // empty.col grows from no sector to three, for 5000 bytes, while the 100 bytes for
         // player.txd still take one. Both keep their places in the order.
         return TArchiveEdits{.Replaces = {{"PLAYER.TXD", f.File("patch.txd")}, {"empty.col", f.File("new.txd")}}};
       },
       {{"grass.txd", "grass.txd"}, {"player.txd", "patch.txd"}, {"car.dff", "car.dff"}, {"empty.col", "new.txd"}}},
      {"Remove", [](const TEditFixture&) { return TArchiveEdits{.Removes = {"Grass.TXD", "empty.col"}}; },
       {{"player.txd", "player.txd"}, {"car.dff", "car.dff"}}},
      {"RemoveReplaceAdd",
       [](const TEditFixture& f) {
         return TArchiveEdits{.Removes = {"car.dff"},
                              .Replaces = {{"grass.txd", f.File("patch.txd")}},
                              .Adds = {f.File("new.txd")}};
       },
       {{"grass.txd", "patch.txd"}, {"player.txd", "player.txd"}, {"empty.col", "empty.col"}, {"new.txd", "new.txd"}}},
  };
  return cases;
}

TMembers ExpectedMembers(const TEditFixture& fixture, const TEditCase& edit) {
  TMembers members;
  for (const auto& [name, from] : edit.Expected) members.push_back(fixture.Member(name, from));
  return members;
}

}  // namespace quorbel::edit_tests
