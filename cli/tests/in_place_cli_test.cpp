// What an edit in place owes the file it changes, on POSIX systems: a read-only archive is
// refused whatever the change, a rewrite by root leaves the file to its owner, and a
// version 1 edit that fails takes back the bytes it added.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "cli/tests/run_program.h"
#include "tests/support/archive_writer.h"
#include "tests/support/dictionary_writer.h"

namespace quorbel::cli {
namespace {

using fixtures::TBytes;

TRunResult RunCli(const std::vector<std::string>& arguments, const TRunOptions& options = {}) {
  return RunProgram(QUORBEL_CLI, arguments, options);
}

struct stat StatOf(const std::string& path) {
  struct stat info {};
  EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
  return info;
}

class InPlace : public testing::Test {
protected:
  void SetUp() override {
    fixtures::SaveFile(Added, TBytes(2048, 0xAA));
    fixtures::SaveFile(Dictionary, fixtures::TDictionaryWriter()
                                       .Add({.Name = "grass", .Width = 4, .Height = 4, .Compression = 1, .Levels = {TBytes(8, 1)}})
                                       .Add({.Name = "sky", .Width = 4, .Height = 4, .Compression = 1, .Levels = {TBytes(8, 3)}})
                                       .Bytes());
  }
  // a.txd and two.txd, then emptyEntries entries of no data: a .dir larger than its archive.
  void SaveArchive(bool version2, int emptyEntries = 0) const {
    fixtures::TArchiveWriter writer;
    writer.Add({.Name = "a.txd", .Data = TBytes(2048, 1)}).Add({.Name = "two.txd", .Data = TBytes(100, 2)});
    for (int k = 0; k < emptyEntries; ++k) writer.Add({.Name = "e" + std::to_string(k) + ".bin"});
    if (version2)
      writer.SaveV2(Archive);
    else
      writer.SaveV1(Archive, Directory);
  }
  std::map<std::string, TBytes> Files() const {
    std::map<std::string, TBytes> files;
    for (const std::string& path : {Archive, Directory}) files[path] = fixtures::LoadFile(path);
    return files;
  }

  fixtures::TTempFolder Folder;
  const std::string Archive = Folder.File("a.img");
  const std::string Directory = Folder.File("a.dir");
  const std::string Added = Folder.File("fa.bin");
  const std::string Dictionary = Folder.File("in.txd");
};

// The archive's data are the archive: a removal that would only replace the .dir is
// refused as an addition is, for root too.
TEST_F(InPlace, AReadOnlyVersion1ArchiveIsRefusedWhateverTheChange) {
  const std::vector<std::string> changes[] = {{"--remove", "two.txd"}, {"--add", Added}};
  for (const std::vector<std::string>& change : changes) {
    SaveArchive(false);
    ASSERT_EQ(::chmod(Archive.c_str(), 0444), 0);
    const auto before = Files();
    std::vector<std::string> arguments{"img", Archive, "--in-place"};
    arguments.insert(arguments.end(), change.begin(), change.end());
    const TRunResult run = RunCli(arguments);
    EXPECT_EQ(run.Status, 1) << change[0] << ": " << run.Out;
    EXPECT_EQ(run.Err, "quorbel-cli: Cannot write file \"" + Archive + "\". Permission denied\n") << change[0];
    EXPECT_EQ(Files(), before) << change[0];
  }
}

// Root writes the new file, which would be root's; the owner of the old one could then no
// longer read it.
TEST_F(InPlace, ARewriteByRootKeepsTheOwnerGroupAndMode) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can give a file to another user";
  struct TCase {
    const char* Name;
    bool Version2;
    std::vector<std::string> Arguments;
    std::string Rewritten;
  };
  const TCase cases[] = {
      {"edit", false, {"edit", Dictionary, "--in-place", "--remove", "grass"}, Dictionary},
      {"img version 2", true, {"img", Archive, "--in-place", "--remove", "two.txd"}, Archive},
      {"img version 1", false, {"img", Archive, "--in-place", "--add", Added}, Directory},
  };
  for (const TCase& c : cases) {
    SaveArchive(c.Version2);
    ASSERT_EQ(::chown(c.Rewritten.c_str(), 1000, 1001), 0);
    ASSERT_EQ(::chmod(c.Rewritten.c_str(), 0640), 0);
    const TRunResult run = RunCli(c.Arguments);
    EXPECT_EQ(run.Status, 0) << c.Name << ": " << run.Err;
    const struct stat info = StatOf(c.Rewritten);
    EXPECT_EQ(info.st_uid, 1000u) << c.Name;
    EXPECT_EQ(info.st_gid, 1001u) << c.Name;
    EXPECT_EQ(info.st_mode & 07777, 0640u) << c.Name;
  }
}

// The .dir is the last file written: when it cannot be (here beyond the file size limit,
// which the archive itself stays within), the data added for it go again.
TEST_F(InPlace, AVersion1EditWhoseDirectoryCannotBeWrittenCutsTheArchiveBack) {
  SaveArchive(false, 300);
  const auto before = Files();
  ASSERT_GT(before.at(Directory).size(), 8000u);
  ASSERT_LT(before.at(Archive).size() + 2048, 8000u);
  const TRunResult run = RunCli({"img", Archive, "--in-place", "--add", Added}, {.FileSizeLimit = 8000});
  EXPECT_EQ(run.Status, 1);
  EXPECT_EQ(run.Err, "quorbel-cli: Cannot write file \"" + Directory + "\". File too large\n");
  EXPECT_EQ(Files(), before);
}

}  // namespace
}  // namespace quorbel::cli
