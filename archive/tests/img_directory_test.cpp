// Reading the directories of both archive versions, sound and damaged.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "archive/img_directory.h"
#include "dictionary/errors.h"
#include "tests/support/archive_writer.h"

namespace quorbel {
namespace {

using fixtures::TArchiveMember;
using fixtures::TArchiveWriter;
using fixtures::TBytes;
using testing::ElementsAre;
using testing::HasSubstr;

// The values repeat every 256 bytes, which is enough here because these tests check places and
// sizes, not contents.
TBytes Filled(std::size_t size, std::uint8_t seed) {
  TBytes bytes(size);
  for (std::size_t k = 0; k < size; ++k) bytes[k] = static_cast<std::uint8_t>(seed + k * 13);
  return bytes;
}

// Writes the archive as the version under test and reads its directory back.
class ArchiveDirectory : public testing::TestWithParam<TArchiveVersion> {
protected:
  bool Version2() const { return GetParam() == TArchiveVersion::Two; }
  // Version 2 has its directory in the image itself and so makes no use of dirExtension. Each call
  // in a test writes to the same gta3.img, so a directory read earlier no longer describes the
  // file.
  std::string Save(const TArchiveWriter& writer, const std::string& dirExtension = ".dir") {
    const std::string image = Folder.File("gta3.img");
    if (Version2())
      writer.SaveV2(image);
    else
      writer.SaveV1(image, Folder.File("gta3" + dirExtension));
    return image;
  }
  TArchiveDirectory Read(const TArchiveWriter& writer) { return ReadArchiveDirectory(Save(writer)); }

  fixtures::TTempFolder Folder;
};

std::vector<std::string> Names(const std::vector<const TArchiveEntry*>& entries) {
  std::vector<std::string> names;
  for (const TArchiveEntry* entry : entries) names.push_back(entry->Name);
  return names;
}

TEST_P(ArchiveDirectory, ListsEntriesWithTheirPlacesAndSizes) {
  TArchiveWriter writer;
  writer.Add({.Name = "grass.txd", .Data = Filled(3000, 1)})
      .Add({.Name = "PLAYER.TXD", .Data = Filled(2048, 2)})
      .Add({.Name = "car.dff", .Data = Filled(100, 3)})
      .Add({.Name = std::string("twenty-four_characters_x"), .Data = {}});
  const TArchiveDirectory directory = Read(writer);
  EXPECT_EQ(directory.Version, GetParam());
  EXPECT_EQ(directory.Problem, "");
  ASSERT_EQ(directory.Entries.size(), 4u);
  // Whole sectors for the data above: 3000 bytes take two, 2048 and 100 take one each, and no
  // bytes take none.
  const std::uint64_t sizes[] = {4096, 2048, 2048, 0};
  for (std::size_t k = 0; k < 4; ++k) {
    const TArchiveEntry& entry = directory.Entries[k];
    EXPECT_EQ(entry.Index, k);
    // The expected offset depends on the version, since version 2 keeps its directory at the front
    // of the image.
    EXPECT_EQ(entry.Offset, writer.DataOffset(k, Version2())) << k;
    EXPECT_EQ(entry.Size, sizes[k]) << k;
    EXPECT_TRUE(entry.Usable()) << k;
  }
  // A name that fills its 24 bytes has no closing zero.
  EXPECT_EQ(directory.Entries[3].Name, "twenty-four_characters_x");
  // Comparing addresses shows that the result points into Entries, so it is valid only as long as
  // directory is. A name must match as a whole: "grass" finds nothing.
  EXPECT_EQ(FindEntry(directory, "GRASS.txd"), &directory.Entries[0]);
  EXPECT_EQ(FindEntry(directory, "player.txd"), &directory.Entries[1]);
  EXPECT_EQ(FindEntry(directory, "grass"), nullptr);
  EXPECT_THAT(Names(DictionaryEntries(directory)), ElementsAre("grass.txd", "PLAYER.TXD"));
}

// Every entry that is not sound is named, and the others stay usable.
TEST_P(ArchiveDirectory, DamagedEntriesAreNamedAndTheOthersStayUsable) {
  TArchiveWriter writer;
  // far.txd starts well outside the archive. The name of 11 bytes begins with a zero, so it reads
  // as empty. wrap.txd ends at sector 4294967295 + 65535 = 4295032830, which 32 bits cannot hold,
  // and must still count as beyond the end.
  writer.Add({.Name = "first.txd", .Data = Filled(2048, 4)})
      .Add({.Name = "far.txd", .Data = Filled(10, 5), .OffsetSectors = 4000})
      .Add({.Name = std::string("\0hidden.txd", 11), .Data = Filled(10, 6)})
      .Add({.Name = "wrap.txd", .Data = {}, .OffsetSectors = 0xFFFFFFFFu, .SizeSectors = 0xFFFFu})
      .Add({.Name = "last.txd", .Data = Filled(2048, 7)});
  // The last entry ends exactly where the archive ends; one sector more is too far.
  const TArchiveDirectory directory = Read(writer);
  ASSERT_EQ(directory.Entries.size(), 5u);
  EXPECT_THAT(Names(DictionaryEntries(directory)), ElementsAre("first.txd", "last.txd"));
  EXPECT_EQ(directory.Entries[1].Damage, TEntryDamage::BeyondEnd);
  EXPECT_EQ(directory.Entries[2].Damage, TEntryDamage::NoName);
  EXPECT_EQ(directory.Entries[3].Damage, TEntryDamage::BeyondEnd);
  const std::string archive = "\"" + directory.Path + "\"";
  // Messages count entries from one, so Entries[1] is entry 2. Its 10 bytes take one sector, so it
  // ends at sector 4000 + 1.
  EXPECT_EQ(DamageText(directory, directory.Entries[1]),
            "Entry 2 (\"far.txd\") of " + archive + " lies beyond the end of the archive: it ends at byte " +
                std::to_string(4001 * 2048) + ", the archive holds " + std::to_string(directory.ArchiveSize) +
                " bytes.");
  EXPECT_EQ(DamageText(directory, directory.Entries[2]), "Entry 3 of " + archive + " has no name.");
  EXPECT_EQ(DirectoryProblems(directory).size(), 3u);
  // A damaged entry can still be found by name, which lets a caller say what is wrong with it.
  EXPECT_EQ(FindEntry(directory, "FAR.TXD"), &directory.Entries[1]);

  TArchiveWriter oneSectorTooMany;
  // The data fills one sector but the record claims two, so the entry ends one sector past the
  // archive.
  oneSectorTooMany.Add({.Name = "a.txd", .Data = Filled(2048, 8), .SizeSectors = 2});
  EXPECT_FALSE(Read(oneSectorTooMany).Entries[0].Usable());
}

TEST_P(ArchiveDirectory, HostileCountReadsNoMoreThanTheFileHolds) {
  TArchiveWriter writer;
  writer.Add({.Name = "a.txd", .Data = Filled(2048, 9)}).Count(0xFFFFFFFFu);
  const std::string image = Save(writer);
  if (!Version2()) {
    // Version 1 counts what its .dir holds; a partial entry at its end is left out.
    TBytes directory = writer.DirectoryV1();
    // One whole record of 32 bytes and 20 bytes of a second make 52, which gives one entry.
    directory.resize(directory.size() + 20, 'x');
    fixtures::SaveFile(Folder.File("gta3.dir"), directory);
  }
  const TArchiveDirectory directory = ReadArchiveDirectory(image);
  EXPECT_EQ(directory.Entries.front().Name, "a.txd");
  EXPECT_TRUE(directory.Entries.front().Usable());
  if (Version2()) {
    // The rest of the file's bytes are read as entries, each checked on its own.
    const std::size_t held = (directory.ArchiveSize - 8) / 32;
    // The 8 bytes ahead of the records are taken off first: an archive of 4096 bytes would hold
    // (4096 - 8) / 32 = 127 records, and the 24 bytes left over make no entry.
    EXPECT_EQ(directory.Entries.size(), held);
    EXPECT_EQ(directory.Problem, "The directory of \"" + image + "\" declares 4294967295 entries, but the archive ends after " +
                                     std::to_string(held) + " of them.");
  } else {
    EXPECT_EQ(directory.Entries.size(), 1u);
    EXPECT_EQ(directory.Problem, "The directory of \"" + image + "\" ends within entry 2, which is left out.");
  }
}

// The suffixes become part of the test names, where GoogleTest takes only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Versions, ArchiveDirectory, testing::Values(TArchiveVersion::One, TArchiveVersion::Two),
                         [](const auto& info) { return info.param == TArchiveVersion::One ? "V1" : "V2"; });

TEST(ArchiveDirectoryFile, IsFoundWhateverTheCaseOfItsExtension) {
  for (const char* extension : {".dir", ".DIR", ".Dir"}) {
    // A new folder for each extension, so the .dir file of the round before cannot be found in
    // this one.
    fixtures::TTempFolder folder;
    TArchiveWriter writer;
    writer.Add({.Name = "x.txd", .Data = Filled(5, 1)});
    writer.SaveV1(folder.File("Gta3.IMG"), folder.File(std::string("Gta3") + extension));
#ifndef _WIN32  // a case-blind file system has one file for both names
    // 64 zero bytes would read as two records, so picking this file would fail the check for one
    // entry.
    fixtures::SaveFile(folder.File("gta3.dir"), TBytes(64, 0));  // another name: not this archive's
#endif
    const TArchiveDirectory directory = ReadArchiveDirectory(folder.File("Gta3.IMG"));
    ASSERT_EQ(directory.Entries.size(), 1u) << extension;
    EXPECT_EQ(directory.Entries[0].Name, "x.txd");
  }
}

// The streaming size wins when it is not zero, so 2 and 7 give 2 sectors; the archive size counts
// only when the streaming size is zero.
TEST(ArchiveDirectoryVersion2, SizeIsTheNonZeroOfTheTwoSizes) {
  struct TCase {
    std::uint32_t Streaming;
    std::uint16_t Archive;
    std::uint64_t Sectors;
  } cases[] = {{3, 0, 3}, {0, 5, 5}, {2, 7, 2}, {0, 0, 0}};
  TArchiveWriter writer;
  for (const TCase& c : cases)
    writer.Add({.Name = "e.txd", .Data = Filled(8 * 2048, 1), .SizeSectors = c.Streaming, .ArchiveSectors = c.Archive});
  const TBytes image = writer.ImageV2();
  TMemoryStream stream(image);
  const TArchiveDirectory directory =
      ParseArchiveDirectory(stream, TArchiveVersion::Two, static_cast<std::int64_t>(image.size()), "sa.img");
  ASSERT_EQ(directory.Entries.size(), std::size(cases));
  for (std::size_t k = 0; k < std::size(cases); ++k)
    EXPECT_EQ(directory.Entries[k].Size, cases[k].Sectors * 2048) << k;
}

TEST(ArchiveDirectoryErrors, FileThatIsNoArchiveIsRefusedByName) {
  fixtures::TTempFolder folder;
  const std::string path = folder.File("plain.img");
  // The bytes begin 1, 14, 27, 40, not "VER2", and no .dir file is written, so neither version
  // fits.
  fixtures::SaveFile(path, Filled(4096, 1));
  try {
    ReadArchiveDirectory(path);
    FAIL() << "no error";
  } catch (const EFileOpenError& error) {
    EXPECT_EQ(std::string(error.what()),
              "Cannot open archive \"" + path + "\": it does not begin with \"VER2\" and has no .dir file beside it.");
  }
  EXPECT_THROW(ReadArchiveDirectory(folder.File("missing.img")), EFileOpenError);
}

TEST(ArchiveDirectoryLimits, HugeDirectoryIsReadOnlyUpToTheLimit) {
  // Version 1 has no header, so the stream's length alone gives the count: three records more than
  // the limit.
  TBytes bytes((std::size_t{MaxArchiveEntries} + 3) * ArchiveEntrySize, 0);
  // A record's name field starts at byte 8, after its place and size. Those stay zero, an empty
  // range at the start of the archive, so the entry is usable.
  bytes[8] = 'n';  // the first entry has a name
  TMemoryStream directory(std::move(bytes));
  const TArchiveDirectory read = ParseArchiveDirectory(directory, TArchiveVersion::One, 1 << 20, "big.img");
  EXPECT_EQ(read.Entries.size(), MaxArchiveEntries);
  EXPECT_TRUE(read.Entries[0].Usable());
  EXPECT_EQ(read.Problem, "The directory of \"big.img\" holds " + std::to_string(MaxArchiveEntries + 3) +
                              " entries; Quorbel reads the first " + std::to_string(MaxArchiveEntries) + ".");
}

}  // namespace
}  // namespace quorbel
