#include <filesystem>

#include <gtest/gtest.h>

#include "export/destination.h"
#include "tests/support/dictionary_writer.h"

namespace quorbel {
namespace {

struct TPathCase {
  const char* Path;
  const char* Directory;
  const char* SubDir;
};

TEST(Destination, DirectoryAndSubDirectoryOfTheDictionary) {
  const TPathCase cases[] = {
      {"/games/data/cars.txd", "/games/data", "cars"},
      {"/cars.txd", "/", "cars"},              // the root keeps its separator
      {"cars.txd", "", "cars"},                // a bare name has no folder
      {"data/my.cars.txd", "data", "my"},      // up to the first dot
      {"/games/cars", "/games", ""},           // no dot: no sub-directory name
      {"/games/.cars.txd", "/games", ""},      // a leading dot: none either
      {"/games.d/cars", "/games.d", ""},       // dots in the folder do not count
      {"//cars.txd", "//", "cars"},
  };
  for (const TPathCase& c : cases) {
    EXPECT_EQ(DirectoryPart(c.Path), c.Directory) << c.Path;
    EXPECT_EQ(SubDirName(c.Path), c.SubDir) << c.Path;
  }
}

TEST(Destination, ExportDirectoryAddsSeparatorsOnce) {
  EXPECT_EQ(ExportDirectory("/out", false, "cars"), "/out/");
  EXPECT_EQ(ExportDirectory("/out/", false, "cars"), "/out/");
  EXPECT_EQ(ExportDirectory("/", false, "cars"), "/");
  EXPECT_EQ(ExportDirectory("/out", true, "cars"), "/out/cars/");
  EXPECT_EQ(ExportDirectory("/out/", true, ""), "/out//");  // an empty name adds a second separator only
  EXPECT_EQ(ExportDirectory("out", false, ""), "out/");
  EXPECT_EQ(SubDirCaption("cars"), "Create sub directory \"/cars/\"");
  EXPECT_EQ(SubDirCaption(""), "Create sub directory \"//\"");
}

TEST(Destination, TrimRemovesBlanksAndControlsAtBothEnds) {
  EXPECT_EQ(TrimControls(" \t/out dir \r\n"), "/out dir");
  EXPECT_EQ(TrimControls("\x01\x1F "), "");
  EXPECT_EQ(TrimControls("caf\xE9"), "caf\xE9");  // bytes above 127 are characters, not controls
}

TEST(Destination, ForceDirectoriesMakesParentsAndReportsFailure) {
  fixtures::TTempFolder folder;
  const std::string deep = folder.File("a/b/c");
  EXPECT_FALSE(DirectoryExists(deep));
  EXPECT_TRUE(ForceDirectories(deep));
  EXPECT_TRUE(DirectoryExists(deep));
  fixtures::SaveFile(folder.File("file"), {1});
  EXPECT_FALSE(ForceDirectories(folder.File("file/sub")));
  EXPECT_FALSE(DirectoryExists(folder.File("file")));
}

}  // namespace
}  // namespace quorbel
