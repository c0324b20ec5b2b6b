// The folders of a multi-dictionary extract: where each dictionary's files go.
#include <gtest/gtest.h>

#include <vector>

#include "export/dictionary_folders.h"

namespace quorbel {
namespace {

TEST(DictionaryFolders, MirrorWhereTheDictionaryCameFrom) {
  struct TCase {
    const char* Below;
    const char* Entry;
    const char* Folder;
  };
  const TCase cases[] = {
      {"cars.txd", "", "cars"},
      {"models/generic.TXD", "", "models/generic"},
      {"models/gta3.img", "Cars.txd", "models/gta3/Cars"},
      {"gta3.img", "my.cars.txd", "gta3/my.cars"},  // only the last extension goes
      {"a.b/c.txd", "", "a.b/c"},                   // folders keep their dots
      {"noext", "", "noext"},
      {".txd", "", ".txd"},  // a leading dot is no extension
      // Names from an archive cannot climb out of the destination or hide separators.
      {"gta3.img", "../../etc.txd", "gta3/.._.._etc"},
      {"gta3.img", "...txd", "gta3/_"},
      {"gta3.img", "a\\b\x01.txd", "gta3/a_b_"},
      {"gta3.img", "caf\xE9.txd", "gta3/caf\xC3\xA9"},  // Latin-1 in the archive, UTF-8 on disk
  };
  for (const TCase& c : cases) EXPECT_EQ(MirrorFolder(c.Below, c.Entry), c.Folder) << c.Below << " " << c.Entry;
}

TEST(DictionaryFolders, EachFolderIsHandedOutOnceIgnoringCase) {
  TDistinctFolders folders;
  EXPECT_EQ(folders.Take("models/cars"), "models/cars");
  EXPECT_EQ(folders.Take("models/CARS"), "models/CARS_2");
  EXPECT_EQ(folders.Take("models/cars_3"), "models/cars_3");  // taken first by its own right
  EXPECT_EQ(folders.Take("models/cars"), "models/cars_4");
  EXPECT_EQ(folders.Take("other/cars"), "other/cars");
}

// game/a.txd and game/a/x.bmp.txd: the texture x of the first would be written where the
// second's folder is. Whichever comes first, no dictionary's folder lies within another's.
TEST(DictionaryFolders, NoDictionarysFolderLiesWithinAnothers) {
  struct TCase {
    const char* Label;
    std::vector<std::string> Folders;
    std::vector<std::string> Given;
  };
  const TCase cases[] = {
      {"a file before the folder of its name", {"a", "a/x.bmp", "a/y", "A/z/w"}, {"a", "a_2/x.bmp", "a_2/y", "a_2/z/w"}},
      {"the folder before the file", {"a/x.bmp", "a", "a/y"}, {"a/x.bmp", "a_2", "a/y"}},
      {"deeper down", {"m/a/b", "m/a", "m/a/b/c"}, {"m/a/b", "m/a_2", "m/a/b_2/c"}},
      {"a number taken on either side", {"a", "a_2", "a/x", "a_2/y"}, {"a", "a_2", "a_3/x", "a_2_2/y"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Label);
    TDistinctFolders folders;
    std::vector<std::string> given;
    for (const std::string& folder : c.Folders) given.push_back(folders.Take(folder));
    EXPECT_EQ(given, c.Given);
  }
}

}  // namespace
}  // namespace quorbel
