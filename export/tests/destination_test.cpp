#include <filesystem>

#include <gtest/gtest.h>

#include "export/destination.h"
#include "export/file_names.h"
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
#ifdef _WIN32
      {"C:\\games\\data\\cars.txd", "C:\\games\\data", "cars"},
      {"C:\\cars.txd", "C:\\", "cars"},     // the drive's root keeps its backslash
      {"C:a.txd", "C:", "a"},                // and a drive alone its colon
      {"C:/games/cars.txd", "C:/games", "cars"},
      {"a/b/my.txd", "a/b", "my"},           // "/" separates as "\\" does
      {"data\\sub/my.cars.txd", "data\\sub", "my"},
      {"\\\\server\\share\\x.txd", "\\\\server\\share", "x"},
#else
      {"dir/a\\b:c.txd", "dir", "a\\b:c"},  // "\\" and ":" are name characters here
#endif
  };
  for (const TPathCase& c : cases) {
    EXPECT_EQ(DirectoryPart(c.Path), c.Directory) << c.Path;
    EXPECT_EQ(SubDirName(c.Path), c.SubDir) << c.Path;
  }
}

TEST(Destination, ExportDirectoryAddsSeparatorsOnce) {
  const std::string S(1, PathSeparator);
  EXPECT_EQ(ExportDirectory("/out", false, "cars"), "/out" + S);
  EXPECT_EQ(ExportDirectory("/out/", false, "cars"), "/out/");
  EXPECT_EQ(ExportDirectory("/", false, "cars"), "/");
  EXPECT_EQ(ExportDirectory("/out", true, "cars"), "/out" + S + "cars" + S);
  EXPECT_EQ(ExportDirectory("/out/", true, ""), "/out/" + S);  // an empty name adds a second separator only
  EXPECT_EQ(ExportDirectory("out", false, ""), "out" + S);
  EXPECT_EQ(SubDirCaption("cars"), "Create sub directory \"" + S + "cars" + S + "\"");
  EXPECT_EQ(SubDirCaption(""), "Create sub directory \"" + S + S + "\"");
#ifdef _WIN32
  EXPECT_EQ(ExportDirectory("C:\\", false, "cars"), "C:\\");  // a drive root stays unchanged
  EXPECT_EQ(ExportDirectory("C:\\out", true, "cars"), "C:\\out\\cars\\");
#endif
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
