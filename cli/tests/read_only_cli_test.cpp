// A read-only file system is reported in the system's own words, whichever command meets
// it. Linux only: the test mounts its folder read-only in a mount namespace of its own.
#include <gtest/gtest.h>

#include "cli/tests/run_program.h"
#include "tests/support/archive_writer.h"
#include "tests/support/dictionary_writer.h"

namespace quorbel::cli {
namespace {

using fixtures::TBytes;

// Exits 99 when the folder cannot be mounted read-only (no unshare, no right to mount).
const char* const ReadOnlyRun =
    "mount --bind \"$1\" \"$1\" 2>/dev/null && mount -o remount,bind,ro \"$1\" 2>/dev/null || exit 99; "
    "shift; exec \"$@\"";

struct TReadOnlyCase {
  const char* Label;
  std::vector<std::string> Arguments;  // "@" stands for the read-only folder
};

TEST(ReadOnlyFileSystem, EveryWriterNamesTheSystemsReason) {
  fixtures::TTempFolder folder;
  const TBytes dictionary =
      fixtures::TDictionaryWriter().Add({.Name = "a", .Width = 4, .Height = 4, .Compression = 1, .Levels = {TBytes(8, 1)}})
          .Bytes();
  fixtures::SaveFile(folder.File("a.txd"), dictionary);
  fixtures::TArchiveWriter archive;
  archive.Add({.Name = "a.txd", .Data = dictionary});
  archive.SaveV1(folder.File("one.img"), folder.File("one.dir"));
  archive.SaveV2(folder.File("two.img"));
  fixtures::TTempFolder outside;
  fixtures::SaveFile(outside.File("b.txd"), dictionary);

  const TReadOnlyCase cases[] = {
      {"extract into a new folder", {"extract", "@/a.txd", "@/out"}},
      {"edit in place", {"edit", "@/a.txd", "--in-place", "--remove", "a"}},
      {"edit to a new file", {"edit", "@/a.txd", "-o", "@/b.txd"}},
      {"version 1 archive in place", {"img", "@/one.img", "--in-place", "--add", outside.File("b.txd")}},
      {"version 1 archive, a removal", {"img", "@/one.img", "--in-place", "--remove", "a.txd"}},
      {"version 2 archive in place", {"img", "@/two.img", "--in-place", "--add", outside.File("b.txd")}},
  };
  for (const TReadOnlyCase& c : cases) {
    SCOPED_TRACE(c.Label);
    std::vector<std::string> arguments{"-m", "sh", "-c", ReadOnlyRun, "sh", folder.Path(), QUORBEL_CLI};
    for (const std::string& argument : c.Arguments)
      arguments.push_back(argument.starts_with("@") ? folder.Path() + argument.substr(1) : argument);
    const TRunResult run = RunProgram("/usr/bin/unshare", arguments);
    if (run.Status == 99 || run.Err.find("unshare") != std::string::npos)
      GTEST_SKIP() << "cannot mount a folder read-only here: " << run.Err;
    EXPECT_EQ(run.Status, 1) << run.Err;
    EXPECT_NE(run.Err.find("Read-only file system"), std::string::npos) << run.Err;
    EXPECT_EQ(run.Err.find("Permission denied"), std::string::npos) << run.Err;
  }
  EXPECT_EQ(fixtures::LoadFile(folder.File("a.txd")), dictionary);
}

}  // namespace
}  // namespace quorbel::cli
