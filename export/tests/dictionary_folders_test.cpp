// The folders of a multi-dictionary extract: where each dictionary's files go.
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace quorbel
