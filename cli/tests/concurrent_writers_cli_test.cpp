// Two writers of one file. The second, started while the first is between reading the
// file and putting its change in place, is refused and changes nothing; once the first is
// done the second runs, and the file holds both changes whole.
#include <gtest/gtest.h>

#include <map>
#include <optional>

#include "archive/img_directory.h"
#include "archive/img_edit.h"
#include "cli/tests/run_program.h"
#include "dictionary/write_lock.h"
#include "tests/support/archive_writer.h"
#include "tests/support/dictionary_writer.h"

namespace quorbel::cli {
namespace {

using fixtures::TBytes;

TRunResult RunCli(const std::vector<std::string>& arguments) { return RunProgram(QUORBEL_CLI, arguments); }

// Compared with the whole of standard error, so the path must be spelled just as it was passed on
// the command line.
std::string Busy(const std::string& path) {
  return "quorbel-cli: " + path + " is being changed by another program.\n";
}

// Pads with zeros up to the next multiple of 2048, the form in which a member's bytes are read
// back from the archive. A size of 3000 becomes 4096 and 5000 becomes 6144, while 2048 stays as it
// is.
TBytes Sectors(std::size_t size, std::uint8_t value) {
  TBytes bytes(size, value);
  bytes.resize((size + 2047) / 2048 * 2048);
  return bytes;
}

// Every entry's name and bytes, read from where its record says.
std::map<std::string, TBytes> Members(const std::string& image) {
  const TArchiveDirectory directory = ReadArchiveDirectory(image);
  EXPECT_EQ(directory.Problem, "");
  const TBytes bytes = fixtures::LoadFile(image);
  std::map<std::string, TBytes> members;
  for (const TArchiveEntry& entry : directory.Entries) {
    EXPECT_TRUE(entry.Usable()) << entry.Name;
    // The expectation above only records a failure and carries on, so this check keeps an unusable
    // record from forming iterators outside the bytes. Entries that share a name would collapse
    // into one, the last winning.
    if (entry.Usable()) members[entry.Name] = TBytes(bytes.begin() + entry.Offset, bytes.begin() + entry.Offset + entry.Size);
  }
  return members;
}

struct TPause {
  const char* Name;
  TArchiveVersion Version;
  TEditStep Step;  // where the first writer stops while the second runs
};

class TwoArchiveWriters : public testing::TestWithParam<TPause> {};

TEST_P(TwoArchiveWriters, TheSecondIsRefusedWhileTheFirstWorksAndBothEntriesHold) {
  fixtures::TTempFolder folder;
  const std::string archive = folder.File("gta3.img");
  fixtures::TArchiveWriter writer;
  writer.Add({.Name = "a.txd", .Data = TBytes(2048, 1)});
  // Version one keeps its directory in a file of its own beside the archive; version two is a
  // single file.
  if (GetParam().Version == TArchiveVersion::One)
    writer.SaveV1(archive, folder.File("gta3.dir"));
  else
    writer.SaveV2(archive);
  fixtures::SaveFile(folder.File("fa.bin"), TBytes(3000, 0xA));
  fixtures::SaveFile(folder.File("fb.bin"), TBytes(5000, 0xB));
  // The same command runs during and after the first edit, so a different outcome can only come
  // from what the first writer is doing.
  const std::vector<std::string> second{"img", archive, "--in-place", "--add", folder.File("fb.bin")};

  std::optional<TRunResult> during;
  // The callback runs inside the first edit, which cannot go on until the second program has
  // exited. That fixes the overlap without threads or timing. Testing during as well keeps the
  // second writer to one run, even if the step is reported again.
  EditArchiveInPlace(archive, TArchiveEdits{.Adds = {folder.File("fa.bin")}}, [&](TEditStep step) {
    if (step == GetParam().Step && !during) during = RunCli(second);
  });
  // Must stop the test here, since the lines below dereference the optional.
  ASSERT_TRUE(during) << "the first writer never reached its pause";
  EXPECT_EQ(during->Status, 1) << during->Out;
  EXPECT_EQ(during->Err, Busy(archive));
  EXPECT_EQ(during->Out, "");

  const TRunResult after = RunCli(second);
  EXPECT_EQ(after.Status, 0) << after.Err;
  // a.txd fills exactly one sector and needs no padding; the two added files come back padded.
  const std::map<std::string, TBytes> expected{
      {"a.txd", TBytes(2048, 1)}, {"fa.bin", Sectors(3000, 0xA)}, {"fb.bin", Sectors(5000, 0xB)}};
  EXPECT_EQ(Members(archive), expected);
}

// The names become part of the test names, so they must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Pauses, TwoArchiveWriters,
                         testing::Values(TPause{"V1DataAppended", TArchiveVersion::One, TEditStep::DataAppended},
                                         TPause{"V1DataSynced", TArchiveVersion::One, TEditStep::DataSynced},
                                         TPause{"V2ArchiveWritten", TArchiveVersion::Two, TEditStep::ArchiveWritten}),
                         [](const auto& info) { return std::string(info.param.Name); });

// What an edit holds from its read to its rename, held here while a second edit runs.
TEST(TwoDictionaryWriters, AnEditInPlaceIsRefusedWhileAnotherHoldsTheFile) {
  fixtures::TTempFolder folder;
  const std::string path = folder.File("in.txd");
  const TBytes original = fixtures::TDictionaryWriter()
                              .Add({.Name = "grass", .Width = 4, .Height = 4, .Compression = 1, .Levels = {TBytes(8, 1)}})
                              .Add({.Name = "sky", .Width = 4, .Height = 4, .Compression = 1, .Levels = {TBytes(8, 3)}})
                              .Bytes();
  fixtures::SaveFile(path, original);
  {
    // Held by the test's own process until the block closes; the edits after it need the file free
    // again.
    const TWriteLock first(path);
    const TRunResult during = RunCli({"edit", path, "--in-place", "--remove", "grass"});
    EXPECT_EQ(during.Status, 1);
    EXPECT_EQ(during.Err, Busy(path));
    EXPECT_EQ(fixtures::LoadFile(path), original);
  }
  // Each removal works on the file the previous one left, and the second leaves a valid dictionary
  // with no textures, which list reports with status 0 and no output.
  for (const char* name : {"grass", "sky"}) {
    const TRunResult after = RunCli({"edit", path, "--in-place", "--remove", name});
    EXPECT_EQ(after.Status, 0) << after.Err;
  }
  const TRunResult listed = RunCli({"list", path});
  EXPECT_EQ(listed.Status, 0) << listed.Err;
  EXPECT_EQ(listed.Out, "");
}

}  // namespace
}  // namespace quorbel::cli
