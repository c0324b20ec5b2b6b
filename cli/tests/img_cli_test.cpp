// quorbel-cli img: an archive changed to a new file or in place, read back with list; a
// wrong command line, a refused change and a damaged archive each end with their status
// and leave every file as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "cli/tests/run_program.h"
#include "dictionary/native_path.h"
#include "tests/support/archive_writer.h"

namespace quorbel::cli {
namespace {

using fixtures::TArchiveWriter;
using fixtures::TBytes;

TRunResult RunCli(const std::vector<std::string>& arguments) { return RunProgram(QUORBEL_CLI, arguments); }

void ExpectContains(const std::string& text, const std::string& part) {
  EXPECT_NE(text.find(part), std::string::npos) << "\"" << part << "\" not in:\n" << text;
}

void AddDestination(std::vector<std::string>& arguments, bool inPlace, const std::string& output) {
  const std::vector<std::string> destination =
      inPlace ? std::vector<std::string>{"--in-place"} : std::vector<std::string>{"-o", output};
  arguments.insert(arguments.end(), destination.begin(), destination.end());
}

// An archive of a.txd (one sector) and b.dff (two) in a folder whose name is beyond ASCII,
// beside new.txd (3000 bytes), patch.dff (10) and é.txd (1).
class ImgCli : public testing::TestWithParam<bool> {
protected:
  void SetUp() override {
    std::filesystem::create_directory(FileSystemPath(Dir));
    SaveArchive(false);
    fixtures::SaveFile(In("new.txd"), TBytes(3000, 3));
    fixtures::SaveFile(In("patch.dff"), TBytes(10, 4));
    fixtures::SaveFile(In("\xC3\xA9.txd"), TBytes(1, 5));
  }
  bool Version2() const { return GetParam(); }
  std::string In(const std::string& name) const { return Dir + "/" + name; }
  void SaveArchive(bool damaged) const {
    TArchiveWriter writer;
    writer.Add({.Name = "a.txd", .Data = TBytes(2048, 1)});
    writer.Add({.Name = "b.dff", .Data = TBytes(4000, 2), .OffsetSectors = damaged ? 900u : std::optional<std::uint32_t>()});
    if (Version2())
      writer.SaveV2(Archive);
    else
      writer.SaveV1(Archive, In("gta3.dir"));
  }
  std::map<std::string, TBytes> Files() const {
    std::map<std::string, TBytes> files;
    for (const auto& item : std::filesystem::directory_iterator(FileSystemPath(Dir)))
      files[Utf8Path(item.path().filename())] = fixtures::LoadFile(Utf8Path(item.path()));
    return files;
  }

  fixtures::TTempFolder Folder;
  const std::string Dir = Folder.File("\xC3\xA4rchive");
  const std::string Archive = In("gta3.img");
};

TEST_P(ImgCli, ChangesTheArchiveToANewFileOrInPlace) {
  const std::string version = Version2() ? "2" : "1";
  for (const bool inPlace : {false, true}) {
    SaveArchive(false);
    const std::string written = inPlace ? Archive : In("out.img");
    std::vector<std::string> arguments{"img", Archive, "--remove", "A.TXD", "--replace", "b.dff=" + In("patch.dff"),
                                       "--add", In("new.txd"), "--add", In("\xC3\xA9.txd")};
    AddDestination(arguments, inPlace, written);
    const TRunResult run = RunCli(arguments);
    EXPECT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Out, written + ": version " + version + " archive of 3 entries (2 added, 1 replaced, 1 removed)\n");
    // The Latin-1 name is listed in UTF-8 again.
    const TRunResult listed = RunCli({"list", written});
    EXPECT_EQ(listed.Status, 0) << listed.Err;
    EXPECT_EQ(listed.Out, "b.dff\t2048\nnew.txd\t4096\n\xC3\xA9.txd\t2048\n");
  }
}

TEST_P(ImgCli, WrongCommandLineIsAUsageError) {
  struct TCase {
    std::vector<std::string> Arguments;
    const char* Message;
  };
  std::string noEntry = "=";  // appended: GCC 12 warns wrongly about "=" + a string
  noEntry += In("new.txd");
  const TCase cases[] = {
      {{"img", Archive, "--add", In("new.txd")}, "-o OUT.img or --in-place is required"},
      {{"img", Archive, "-o", In("out.img"), "--in-place"}, "excludes"},
      {{"img", Archive, "--in-place", "--replace", "a.txd"}, "\"a.txd\" is not of the form ENTRY=FILE"},
      {{"img", Archive, "--in-place", "--replace", noEntry}, "is not of the form ENTRY=FILE"},
      {{"img", Archive, "--in-place", "--remove", ""}, "an empty argument"},
      {{"img", "--in-place", "--remove", "a.txd"}, "ARCHIVE is required"},
  };
  const auto before = Files();
  for (const TCase& c : cases) {
    const TRunResult run = RunCli(c.Arguments);
    EXPECT_EQ(run.Status, 2) << run.Err;
    ExpectContains(run.Err, c.Message);
    ExpectContains(run.Err, "Usage: quorbel-cli img");
    EXPECT_EQ(Files(), before);
  }
}

TEST_P(ImgCli, RefusalsAndDamageEndWithTheirStatusAndChangeNothing) {
  struct TCase {
    bool Damaged;
    std::vector<std::string> Changes;
    int Status;
    std::string Message;
  };
  const TCase cases[] = {
      {false, {"--add", In("none.txd")}, 1, "Cannot open file \"" + In("none.txd") + "\""},
      {false, {"--add", In("new.txd"), "--add", Folder.File("NEW.TXD")}, 1, "holds an entry \"new.txd\" already"},
      {false, {"--remove", "none.txd"}, 1, "The archive \"" + Archive + "\" has no entry \"none.txd\"."},
      {true, {"--add", In("new.txd")}, 3, "Entry 2 (\"b.dff\") of \"" + Archive + "\" lies beyond the end"},
  };
  for (const bool inPlace : {false, true}) {
    for (const TCase& c : cases) {
      SaveArchive(c.Damaged);
      const auto before = Files();
      std::vector<std::string> arguments{"img", Archive};
      arguments.insert(arguments.end(), c.Changes.begin(), c.Changes.end());
      AddDestination(arguments, inPlace, In("out.img"));
      const TRunResult run = RunCli(arguments);
      EXPECT_EQ(run.Status, c.Status) << run.Err;
      EXPECT_TRUE(run.Err.starts_with("quorbel-cli: ")) << run.Err;
      ExpectContains(run.Err, c.Message);
      EXPECT_EQ(run.Out, "");
      EXPECT_EQ(Files(), before);
    }
  }
}

// --add names an entry after its file, "=" included; ENTRY=FILE is split at its last "="
// so that such an entry can be replaced too.
TEST_P(ImgCli, AnEntryWhoseNameHoldsAnEqualsSignCanBeReplaced) {
  fixtures::SaveFile(In("k=v.txd"), TBytes(10, 6));
  const std::vector<std::string> runs[] = {{"img", Archive, "--in-place", "--add", In("k=v.txd")},
                                           {"img", Archive, "--in-place", "--replace", "K=V.TXD=" + In("new.txd")}};
  for (const std::vector<std::string>& arguments : runs) {
    const TRunResult run = RunCli(arguments);
    EXPECT_EQ(run.Status, 0) << run.Err;
  }
  const TRunResult listed = RunCli({"list", Archive});
  EXPECT_EQ(listed.Out, "a.txd\t2048\nb.dff\t4096\nk=v.txd\t4096\n");
}

// --create makes an archive of the files after one --add, in their order, of the version
// asked (1 by default); it refuses to overwrite one.
TEST_P(ImgCli, CreateMakesAnArchiveOfSeveralFilesAfterOneAdd) {
  const std::string created = In("new.img");
  std::vector<std::string> arguments{"img", created, "--create", "--add", In("new.txd"), In("patch.dff"),
                                     In("\xC3\xA9.txd")};
  if (Version2()) arguments.insert(arguments.end(), {"--version", "2"});
  const TRunResult run = RunCli(arguments);
  ASSERT_EQ(run.Status, 0) << run.Err;
  EXPECT_EQ(run.Out, created + ": version " + (Version2() ? "2" : "1") + " archive of 3 entries (3 added, 0 replaced, 0 removed)\n");
  EXPECT_EQ(std::filesystem::exists(FileSystemPath(In("new.dir"))), !Version2());
  const TRunResult listed = RunCli({"list", created});
  EXPECT_EQ(listed.Out, "new.txd\t4096\npatch.dff\t2048\n\xC3\xA9.txd\t2048\n");

  const auto before = Files();
  const TRunResult again = RunCli(arguments);
  EXPECT_EQ(again.Status, 1);
  ExpectContains(again.Err, "exists already");
  EXPECT_EQ(Files(), before);
  EXPECT_EQ(RunCli({"img", created, "--create", "--in-place", "--add", In("new.txd")}).Status, 2);
  EXPECT_EQ(RunCli({"img", Archive, "--in-place", "--version", "2"}).Status, 2);  // only for --create

  // Several files after one --add edit an archive too.
  const TRunResult added = RunCli({"img", Archive, "--in-place", "--add", In("new.txd"), In("patch.dff")});
  ASSERT_EQ(added.Status, 0) << added.Err;
  EXPECT_EQ(RunCli({"list", Archive}).Out, "a.txd\t2048\nb.dff\t4096\nnew.txd\t4096\npatch.dff\t2048\n");
}

// --compact takes out what replacements left behind; a file of ours that a killed run
// left beside the archive is gone after the next run in place.
TEST_P(ImgCli, CompactTakesOutUnusedSpaceAndLeftoversOfAKilledRunGo) {
  ASSERT_EQ(RunCli({"img", Archive, "--in-place", "--replace", "b.dff=" + In("patch.dff")}).Status, 0);
  const std::string leftover = In(Version2() ? ".quorbel-gta3.img.new" : ".quorbel-gta3.img.dir");
  fixtures::SaveFile(leftover, TBytes(100, 9));
  const TRunResult run = RunCli({"img", Archive, "--compact"});
  ASSERT_EQ(run.Status, 0) << run.Err;
  EXPECT_FALSE(std::filesystem::exists(FileSystemPath(leftover)));
  // Version 1 held a.txd, the old b.dff and the new one: 4 sectors, 2 of them in use.
  // Version 2 was written whole by the replacement already.
  EXPECT_EQ(run.Out, Archive + ": version " + (Version2() ? "2" : "1") + " archive of 2 entries (0 added, 0 replaced, 0 removed)" +
                         (Version2() ? "" : ", 4096 bytes of unused space taken out") + "\n");
  EXPECT_EQ(std::filesystem::file_size(FileSystemPath(Archive)), Version2() ? 3u * 2048 : 2u * 2048);
  EXPECT_EQ(RunCli({"list", Archive}).Out, "a.txd\t2048\nb.dff\t2048\n");
}

// The list's columns hold whatever the names hold.
TEST(ImgList, ATabOrLineBreakInAnEntryNameKeepsToItsColumn) {
  fixtures::TTempFolder folder;
  const std::string archive = folder.File("a.img");
  TArchiveWriter().Add({.Name = "a\tb.txd", .Data = TBytes(10, 1)}).Add({.Name = "c\nd", .Data = TBytes(10, 2)}).SaveV2(archive);
  const TRunResult listed = RunCli({"list", archive});
  EXPECT_EQ(listed.Status, 0) << listed.Err;
  EXPECT_EQ(listed.Out, "a\\tb.txd\t2048\nc\\nd\t2048\n");
}

INSTANTIATE_TEST_SUITE_P(Versions, ImgCli, testing::Bool(),
                         [](const auto& info) { return info.param ? "V2" : "V1"; });

}  // namespace
}  // namespace quorbel::cli
