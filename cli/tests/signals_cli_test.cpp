// What ends a run of quorbel-cli from outside, on POSIX systems: the file size limit and
// a standard error that no one reads make writes fail, and the run reports or goes on as
// for any failed write, leaving no unfinished file behind.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cli/tests/run_program.h"
#include "tests/support/dictionary_writer.h"

namespace quorbel::cli {
namespace {

namespace fs = std::filesystem;
using fixtures::TBytes;
using fixtures::TDictionaryWriter;

// 64 x 64 of one 8-byte block repeated: a 12 KiB bitmap, a 16 KiB Targa file.
fixtures::TTextureSpec Large(const std::string& name) {
  return {.Name = name, .Width = 64, .Height = 64, .Compression = 1, .Levels = {TBytes(16 * 16 * 8, 0x3C)}};
}

std::vector<std::string> Unfinished(const std::string& dir) {
  std::vector<std::string> found;
  for (const auto& item : fs::recursive_directory_iterator(dir))
    if (item.path().filename().string().starts_with(".quorbel-")) found.push_back(item.path().string());
  return found;
}

class Signals : public testing::Test {
protected:
  fixtures::TTempFolder Folder;
  const std::string Out = Folder.File("out");
};

// Without its default action SIGXFSZ would end the process with the temporary in place.
TEST_F(Signals, FileSizeLimitFailsTheWriteWhichIsNamed) {
  const std::string dictionary = Folder.File("big.txd");
  fixtures::SaveFile(dictionary, TDictionaryWriter().Add(Large("wall")).Bytes());
  fs::create_directories(Out);
  const std::vector<std::string> commands[] = {{"extract", dictionary, Out},
                                               {"level", dictionary, "0", "0", Out + "/wall.tga"}};
  for (const std::vector<std::string>& arguments : commands) {
    const TRunResult run = RunProgram(QUORBEL_CLI, arguments, {.FileSizeLimit = 4096});
    EXPECT_EQ(run.Status, 1) << arguments[0];
    EXPECT_NE(run.Err.find("Cannot write file \"" + Out + "/wall."), std::string::npos) << run.Err;
    EXPECT_NE(run.Err.find("File too large"), std::string::npos) << run.Err;
    EXPECT_TRUE(fs::is_empty(Out)) << arguments[0];
  }
}

// Messages about renamed files go to a standard error that no one reads while other
// dictionaries are being written: the run loses the messages, not its files.
TEST_F(Signals, StandardErrorThatNoOneReadsEndsNothing) {
  fs::create_directories(Folder.File("game"));
  for (int k = 0; k < 6; ++k)
    fixtures::SaveFile(Folder.File("game/d" + std::to_string(k) + ".txd"),
                       TDictionaryWriter().Add(Large("dup")).Add(Large("dup")).Add(Large("dup")).Bytes());
  const TRunResult run =
      RunProgram(QUORBEL_CLI, {"extract", "--jobs", "2", Folder.File("game"), Out}, {.ErrorsUnread = true});
  EXPECT_EQ(run.Status, 0);
  for (int k = 0; k < 6; ++k)
    for (const char* name : {"dup.bmp", "dup_2.bmp", "dup_3.bmp"})
      EXPECT_TRUE(fs::exists(Out + "/d" + std::to_string(k) + "/" + name)) << k << " " << name;
  EXPECT_TRUE(Unfinished(Out).empty());
}

}  // namespace
}  // namespace quorbel::cli
