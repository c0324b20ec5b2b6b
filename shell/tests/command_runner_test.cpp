#include <filesystem>

#include <gtest/gtest.h>

#include "shell/command_runner.h"
#include "tests/support/dictionary_writer.h"

namespace quorbel {
namespace {

TEST(RunInstalledCommand, MissingToolIsNoError) {
  EXPECT_FALSE(RunInstalledCommand({"quorbel-no-such-tool"}));
  EXPECT_FALSE(RunInstalledCommand({}));
}

// No shell sees the argument: its signs name a file instead of running commands, and the
// call returns only after the tool has finished.
TEST(RunInstalledCommand, ArgumentReachesTheToolUnchanged) {
  fixtures::TTempFolder folder;
  const auto before = std::filesystem::current_path();
  std::filesystem::current_path(folder.Path());  // where a shell would have run the inner commands
  const std::string odd = "a b; touch ran $(touch ran2) `touch ran3` 'q' \"d\" > x";
  const bool ran = RunInstalledCommand({"touch", odd});
  std::filesystem::current_path(before);
  ASSERT_TRUE(ran);
  EXPECT_TRUE(std::filesystem::exists(folder.File(odd)));
  for (const char* name : {"ran", "ran2", "ran3", "x"}) EXPECT_FALSE(std::filesystem::exists(folder.File(name))) << name;
}

}  // namespace
}  // namespace quorbel
