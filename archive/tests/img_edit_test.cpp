// Editing IMG archives of both versions, to a new file and in place: the members read back
// as edited, kept bytes stay as they were, and what is refused changes nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <tuple>

#include "archive/tests/edit_fixture.h"
#include "archive/img_edit.h"
#include "dictionary/errors.h"
#include "dictionary/native_path.h"

namespace quorbel::edit_tests {
namespace {

using TEditParam = std::tuple<TArchiveVersion, TMode, TEditCase>;

std::string VersionName(TArchiveVersion version) { return version == TArchiveVersion::One ? "V1" : "V2"; }
std::string ModeName(TMode mode) { return mode == TMode::InPlace ? "InPlace" : "NewFile"; }

bool StartsWith(const TBytes& bytes, const TBytes& prefix) {
  return bytes.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), bytes.begin());
}

// A new archive holds its entries one after another from its first data sector, nothing
// between them and nothing behind.
void ExpectCompact(const std::string& image) {
  const TArchiveDirectory directory = ReadArchiveDirectory(image);
  const std::uint64_t head = directory.Version == TArchiveVersion::Two ? 8 + 32 * directory.Entries.size() : 0;
  std::uint64_t next = (head + 2047) / 2048 * 2048;
  for (const TArchiveEntry& entry : directory.Entries) {
    EXPECT_EQ(entry.Offset, next) << entry.Name;
    next = entry.Offset + entry.Size;
  }
  EXPECT_EQ(static_cast<std::uint64_t>(directory.ArchiveSize), next);
}

class ArchiveEdit : public testing::TestWithParam<TEditParam> {};

TEST_P(ArchiveEdit, MembersReadBackAsEdited) {
  const auto& [version, mode, edit] = GetParam();
  TEditFixture fixture(version);
  const auto before = fixture.Snapshot();
  const TBytes playerRecord = fixture.Record(fixture.Archive(), 1);

  const TEditSummary summary = RunEdit(fixture, mode, edit.Edits(fixture));
  const std::string result = ResultOf(fixture, mode);
  const TMembers expected = ExpectedMembers(fixture, edit);
  EXPECT_EQ(ReadMembers(result), expected);
  EXPECT_EQ(summary.Version, version);
  EXPECT_EQ(summary.Entries, expected.size());

  // A kept or replaced entry keeps its record's name field, the bytes behind its zero too.
  const auto player = std::find_if(expected.begin(), expected.end(), [](const TMember& m) { return m.first == "player.txd"; });
  if (player != expected.end()) {
    const TBytes record = fixture.Record(result, static_cast<std::size_t>(player - expected.begin()));
    EXPECT_TRUE(std::equal(record.begin() + 8, record.end(), playerRecord.begin() + 8));
  }
  if (mode == TMode::NewFile) {
    for (const auto& [name, bytes] : before) {
      EXPECT_EQ(fixture.Snapshot()[name], bytes) << name << " changed";
    }
    ExpectCompact(result);
  } else if (version == TArchiveVersion::One) {
    // In place, version 1 only adds behind the data it had.
    EXPECT_TRUE(StartsWith(fixtures::LoadFile(result), before.at("gta3.img")));
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, ArchiveEdit,
                         testing::Combine(testing::Values(TArchiveVersion::One, TArchiveVersion::Two),
                                          testing::Values(TMode::NewFile, TMode::InPlace),
                                          testing::ValuesIn(EditCases())),
                         [](const auto& info) {
                           return VersionName(std::get<0>(info.param)) + ModeName(std::get<1>(info.param)) +
                                  std::get<2>(info.param).Name;
                         });

TEST(ArchiveEditNewFile, WithoutChangesCopiesACompactArchiveByteForByte) {
  for (const TArchiveVersion version : {TArchiveVersion::One, TArchiveVersion::Two}) {
    TEditFixture fixture(version);
    WriteEditedArchive(fixture.Archive(), {}, fixture.File("copy.img"));
    EXPECT_EQ(fixtures::LoadFile(fixture.File("copy.img")), fixtures::LoadFile(fixture.Archive()));
    if (version == TArchiveVersion::One) {
      EXPECT_EQ(fixtures::LoadFile(fixture.File("copy.dir")), fixtures::LoadFile(fixture.Directory()));
    }
  }
}

// Version 2 in place writes the whole archive anew and renames it over the old one.
TEST(ArchiveEditVersion2, InPlaceWritesWhatANewFileHolds) {
  TEditFixture fixture(TArchiveVersion::Two);
  const TArchiveEdits edits{.Removes = {"car.dff"}, .Adds = {fixture.File("new.txd")}};
  WriteEditedArchive(fixture.Archive(), edits, fixture.File("out.img"));
  EditArchiveInPlace(fixture.Archive(), edits);
  EXPECT_EQ(fixtures::LoadFile(fixture.Archive()), fixtures::LoadFile(fixture.File("out.img")));
}

// New data begin on a sector of their own even where the archive's end lies within one.
TEST(ArchiveEditVersion1, InPlaceAddsBehindAnUnevenEnd) {
  TEditFixture fixture(TArchiveVersion::One);
  TBytes image = fixtures::LoadFile(fixture.Archive());
  image.insert(image.end(), {'t', 'a', 'i', 'l'});
  fixtures::SaveFile(fixture.Archive(), image);

  EditArchiveInPlace(fixture.Archive(), {.Adds = {fixture.File("patch.txd")}});
  TMembers expected = fixture.Old();
  expected.push_back(fixture.Member("patch.txd", "patch.txd"));
  EXPECT_EQ(ReadMembers(fixture.Archive()), expected);
  EXPECT_TRUE(StartsWith(fixtures::LoadFile(fixture.Archive()), image));
}

}  // namespace
}  // namespace quorbel::edit_tests
