// What an archive edit refuses, with a message a user can act on, and that a refusal
// changes nothing: neither the archive nor anything else in its folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <tuple>

#include "archive/img_edit.h"
#include "archive/tests/edit_fixture.h"
#include "dictionary/errors.h"
#include "dictionary/native_path.h"

namespace quorbel::edit_tests {
namespace {

enum class TFault { None, Open, Create, Refused, Damaged };

struct TFailure {
  TFault Fault = TFault::None;
  std::string Message;
};

TFailure FailureOf(const std::function<void()>& run) {
  try {
    run();
  } catch (const EArchiveEditRefused& e) {
    return {TFault::Refused, e.what()};
  } catch (const EDamagedArchive& e) {
    return {TFault::Damaged, e.what()};
  } catch (const EFileOpenError& e) {
    return {TFault::Open, e.what()};
  } catch (const EFileCreateError& e) {
    return {TFault::Create, e.what()};
  }
  return {};
}

// Runs the edit, which must fail as expected and leave every file of the folder as it was.
void ExpectRefused(const TEditFixture& fixture, const std::function<void()>& run, TFault fault,
                   const std::string& message) {
  const auto before = fixture.Snapshot();
  const TFailure failure = FailureOf(run);
  EXPECT_EQ(failure.Fault, fault) << failure.Message;
  EXPECT_NE(failure.Message.find(message), std::string::npos) << failure.Message;
  EXPECT_EQ(fixture.Snapshot(), before);
}

std::string ParamName(TArchiveVersion version, TMode mode, const char* name) {
  return std::string(version == TArchiveVersion::One ? "V1" : "V2") + (mode == TMode::InPlace ? "InPlace" : "NewFile") +
         name;
}

struct TBadEdit {
  const char* Name;
  TArchiveEdits (*Edits)(const TEditFixture& fixture);
  TFault Fault;
  const char* Message;
};

// Each refused whole, including the changes before the bad one.
const TBadEdit BadEdits[] = {
    {"MissingFile", [](const TEditFixture& f) { return TArchiveEdits{.Adds = {f.File("new.txd"), f.File("none.txd")}}; },
     TFault::Open, "Cannot open file"},
    {"NameOf24Bytes", [](const TEditFixture& f) { return TArchiveEdits{.Adds = {f.File("twenty_four_bytes_ab.txd")}}; },
     TFault::Refused, "is 24 bytes long; an entry's name holds at most 23."},
    {"NameBeyondLatin1", [](const TEditFixture& f) { return TArchiveEdits{.Adds = {f.File("\xE2\x82\xAC.txd")}}; },
     TFault::Refused, "holds a character beyond Latin-1"},
    {"NameTakenInAnotherCase", [](const TEditFixture& f) { return TArchiveEdits{.Adds = {f.File("GRASS.TXD")}}; },
     TFault::Refused, "holds an entry \"grass.txd\" already"},
    {"NameTakenByAnAddition",
     [](const TEditFixture& f) { return TArchiveEdits{.Adds = {f.File("new.txd"), f.File("other/NEW.TXD")}}; },
     TFault::Refused, "holds an entry \"new.txd\" already"},
    {"ReplacedEntryMissing",
     [](const TEditFixture& f) { return TArchiveEdits{.Replaces = {{"none.txd", f.File("new.txd")}}}; },
     TFault::Refused, "has no entry \"none.txd\"."},
    {"ReplacementFileMissing",
     [](const TEditFixture& f) { return TArchiveEdits{.Replaces = {{"grass.txd", f.File("none.txd")}}}; },
     TFault::Open, "Cannot open file"},
    {"RemovedEntryMissing", [](const TEditFixture&) { return TArchiveEdits{.Removes = {"car.dff", "none.txd"}}; },
     TFault::Refused, "has no entry \"none.txd\"."},
    {"RemovedThenReplaced",
     [](const TEditFixture& f) {
       return TArchiveEdits{.Removes = {"grass.txd"}, .Replaces = {{"grass.txd", f.File("new.txd")}}};
     },
     TFault::Refused, "has no entry \"grass.txd\"."},
    {"EmptyEntryName", [](const TEditFixture&) { return TArchiveEdits{.Removes = {""}}; }, TFault::Refused,
     "An entry's name cannot be empty."},
    {"RemovedTwice", [](const TEditFixture&) { return TArchiveEdits{.Removes = {"car.dff", "grass.txd", "CAR.DFF"}}; },
     TFault::Refused, "has no entry \"CAR.DFF\"."},
};

class BadArchiveEdit : public testing::TestWithParam<std::tuple<TArchiveVersion, TMode, TBadEdit>> {};

TEST_P(BadArchiveEdit, IsRefusedAndChangesNothing) {
  const auto& [version, mode, bad] = GetParam();
  TEditFixture fixture(version);
  ExpectRefused(fixture, [&] { RunEdit(fixture, mode, bad.Edits(fixture)); }, bad.Fault, bad.Message);
}

INSTANTIATE_TEST_SUITE_P(Cases, BadArchiveEdit,
                         testing::Combine(testing::Values(TArchiveVersion::One, TArchiveVersion::Two),
                                          testing::Values(TMode::NewFile, TMode::InPlace),
                                          testing::ValuesIn(BadEdits)),
                         [](const auto& info) {
                           return ParamName(std::get<0>(info.param), std::get<1>(info.param),
                                            std::get<2>(info.param).Name);
                         });

// A damaged entry may go or take new bytes; kept, it refuses the edit, as does a directory
// cut short, whose missing entries a new directory would lose.
class DamagedArchiveEdit : public testing::TestWithParam<std::tuple<TArchiveVersion, TMode>> {
protected:
  // a.txd (one sector) and far.txd, which points far beyond the archive's end.
  void SaveFarEntry(const TEditFixture& fixture, std::uint32_t count = 2) {
    fixtures::TArchiveWriter writer;
    writer.Add({.Name = "a.txd", .Data = TBytes(2048, 1)})
        .Add({.Name = "far.txd", .Data = TBytes(10, 2), .OffsetSectors = 4000})
        .Count(count);
    if (fixture.Version2()) {
      writer.SaveV2(fixture.Archive());
      return;
    }
    writer.SaveV1(fixture.Archive(), fixture.Directory());
    if (count == 2) return;
    TBytes directory = writer.DirectoryV1();  // and part of a third record
    directory.resize(directory.size() + 20, 'x');
    fixtures::SaveFile(fixture.Directory(), directory);
  }
};

TEST_P(DamagedArchiveEdit, KeepingADamagedEntryIsRefused) {
  const auto& [version, mode] = GetParam();
  TEditFixture fixture(version);
  SaveFarEntry(fixture);
  ExpectRefused(fixture, [&] { RunEdit(fixture, mode, {.Adds = {fixture.File("new.txd")}}); }, TFault::Damaged,
                "Entry 2 (\"far.txd\") of \"" + fixture.Archive() + "\" lies beyond the end of the archive");
}

TEST_P(DamagedArchiveEdit, DirectoryCutShortIsRefused) {
  const auto& [version, mode] = GetParam();
  TEditFixture fixture(version);
  SaveFarEntry(fixture, 0xFFFFFFFFu);
  const char* problem = version == TArchiveVersion::Two ? "declares 4294967295 entries" : "ends within entry";
  ExpectRefused(fixture, [&] { RunEdit(fixture, mode, {.Removes = {"far.txd"}}); }, TFault::Damaged, problem);
}

TEST_P(DamagedArchiveEdit, DamagedEntryCanBeRemovedOrReplaced) {
  const auto& [version, mode] = GetParam();
  TEditFixture fixture(version);
  SaveFarEntry(fixture);
  RunEdit(fixture, mode, {.Removes = {"FAR.TXD"}});
  EXPECT_EQ(ReadMembers(ResultOf(fixture, mode)), (TMembers{{"a.txd", TBytes(2048, 1)}}));

  SaveFarEntry(fixture);
  RunEdit(fixture, mode, {.Replaces = {{"far.txd", fixture.File("patch.txd")}}});
  EXPECT_EQ(ReadMembers(ResultOf(fixture, mode)),
            (TMembers{{"a.txd", TBytes(2048, 1)}, fixture.Member("far.txd", "patch.txd")}));
}

INSTANTIATE_TEST_SUITE_P(Modes, DamagedArchiveEdit,
                         testing::Combine(testing::Values(TArchiveVersion::One, TArchiveVersion::Two),
                                          testing::Values(TMode::NewFile, TMode::InPlace)),
                         [](const auto& info) { return ParamName(std::get<0>(info.param), std::get<1>(info.param), ""); });

// A version 2 entry counts its sectors in 16 bits. The file is sparse where it can be.
TEST(ArchiveEditLimits, FileBeyondAVersion2EntryIsRefused) {
  TEditFixture fixture(TArchiveVersion::Two);
  const std::string large = fixture.File("large.txd");
  fixtures::SaveFile(large, {});
  std::filesystem::resize_file(FileSystemPath(large), 65535 * 2048 + 1);
  ExpectRefused(fixture, [&] { EditArchiveInPlace(fixture.Archive(), {.Adds = {large}}); }, TFault::Refused,
                "holds 134215681 bytes; an entry of a version 2 archive holds at most 134215680 (65535 sectors).");
}

TEST(ArchiveEditOutput, OutputThatWouldOverwriteTheArchiveIsRefused) {
  for (const TArchiveVersion version : {TArchiveVersion::One, TArchiveVersion::Two}) {
    TEditFixture fixture(version);
    std::filesystem::create_hard_link(FileSystemPath(fixture.Archive()), FileSystemPath(fixture.File("linked.img")));
    struct TCase {
      std::string Output;
      const char* Message;
    } cases[] = {
        {fixture.Archive(), "would overwrite the archive"},
        {fixture.File("linked.img"), "would overwrite the archive"},
        {fixture.File("out.arc"), "must end in .img"},
    };
    for (const TCase& c : cases)
      ExpectRefused(fixture, [&] { WriteEditedArchive(fixture.Archive(), {.Removes = {"car.dff"}}, c.Output); },
                    TFault::Refused, c.Message);
  }
  // A version 1 output whose .dir is the archive's own.
  TEditFixture fixture(TArchiveVersion::One);
  std::filesystem::create_hard_link(FileSystemPath(fixture.Directory()), FileSystemPath(fixture.File("other.dir")));
  ExpectRefused(fixture, [&] { WriteEditedArchive(fixture.Archive(), {}, fixture.File("other.img")); },
                TFault::Refused, "would overwrite the archive");
}

// Read-only counts for root too, as it does for every file Quorbel replaces.
TEST(ArchiveEditInPlace, ReadOnlyArchiveIsRefused) {
  namespace fs = std::filesystem;
  for (const TArchiveVersion version : {TArchiveVersion::One, TArchiveVersion::Two}) {
    TEditFixture fixture(version);
    fs::permissions(FileSystemPath(fixture.Archive()), fs::perms::owner_write | fs::perms::group_write |
                                                           fs::perms::others_write, fs::perm_options::remove);
    ExpectRefused(fixture, [&] { EditArchiveInPlace(fixture.Archive(), {.Adds = {fixture.File("new.txd")}}); },
                  TFault::Create, fixture.Archive());
    fs::permissions(FileSystemPath(fixture.Archive()), fs::perms::owner_write, fs::perm_options::add);
  }
}

}  // namespace
}  // namespace quorbel::edit_tests
