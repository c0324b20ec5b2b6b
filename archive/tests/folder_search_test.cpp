// The walk that finds the dictionaries and archives below a folder.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#ifndef _WIN32
#include <climits>

#include <unistd.h>
#endif

#include "archive/folder_search.h"
#include "dictionary/native_path.h"
#include "tests/support/dictionary_writer.h"
#ifndef _WIN32
#include "tests/support/deep_folder.h"
#endif

namespace quorbel {
namespace {

namespace fs = std::filesystem;
using fixtures::TBytes;

std::vector<std::string> Found(const TFolderSearch& search) {
  std::vector<std::string> found;
  for (const TFolderHit& hit : search.Hits) found.push_back(hit.Below + (hit.Archive ? " (archive)" : ""));
  return found;
}

TEST(FolderSearch, FindsDictionariesAndArchivesInAnyCaseDepthFirstInNameOrder) {
  fixtures::TTempFolder folder;
  for (const char* name : {"b.txd", "A.TXD", "readme.txt", "models/gta3.img", "models/gta3.dir", "models/Z.Txd",
                           "models/deep/er/x.txd", "models/cars.txd", "anim/cuts.IMG", "txd_but_folder.txd/y.txd",
                           "models/\xC3\xA9t\xC3\xA9.txd"}) {
    fs::create_directories(FileSystemPath(folder.File(name)).parent_path());
    fixtures::SaveFile(folder.File(name), TBytes(4, 0));
  }
  fs::create_directories(folder.File("empty"));

  const TFolderSearch search = SearchFolder(folder.Path());
  EXPECT_THAT(Found(search), testing::ElementsAre("A.TXD", "anim/cuts.IMG (archive)", "b.txd", "models/Z.Txd",
                                                  "models/cars.txd", "models/deep/er/x.txd",
                                                  "models/gta3.img (archive)", "models/\xC3\xA9t\xC3\xA9.txd",
                                                  "txd_but_folder.txd/y.txd"));
  EXPECT_EQ(search.Hits[5].Path, folder.Path() + "/models/deep/er/x.txd");
  EXPECT_TRUE(search.Problems.empty());

  // A trailing separator is not doubled.
  EXPECT_EQ(SearchFolder(folder.Path() + "/").Hits[0].Path, folder.Path() + "/A.TXD");
}

// Each archive comes with the .dir file beside it, found in the one listing of its folder
// (thousands of archives must not mean thousands of listings): ".dir" itself first, else
// the extension in any other case; the name before it must match exactly.
TEST(FolderSearch, ArchivesComeWithTheirDirectoryFiles) {
  fixtures::TTempFolder folder;
  for (const char* name : {"a.img", "a.DIR", "b.img", "b.dir", "c.img", "C.dir", "d.IMG", "d.Dir", "e.img"})
    fixtures::SaveFile(folder.File(name), TBytes(4, 0));
#ifdef _WIN32
  // b.DIR would be b.dir again, and C.dir is c.dir to Windows.
  const std::string cDirectory = folder.File("C.dir");
#else
  fixtures::SaveFile(folder.File("b.DIR"), TBytes(4, 0));
  const std::string cDirectory;
#endif
  fs::create_directories(folder.File("e.dir"));  // a folder is no directory file
  std::vector<std::string> directoryFiles;
  for (const TFolderHit& hit : SearchFolder(folder.Path()).Hits) directoryFiles.push_back(hit.DirectoryFile);
  EXPECT_THAT(directoryFiles, testing::ElementsAre(folder.File("a.DIR"), folder.File("b.dir"), cDirectory,
                                                   folder.File("d.Dir"), ""));
}

TEST(FolderSearch, FollowsLinksToFilesButNotToFolders) {
#ifdef _WIN32
  GTEST_SKIP() << "symbolic links need rights on Windows that a test cannot count on";
#endif
  fixtures::TTempFolder folder;
  fs::create_directories(folder.File("data/inner"));
  fixtures::SaveFile(folder.File("data/inner/a.txd"), TBytes(4, 0));
  fs::create_symlink(folder.File("data/inner/a.txd"), folder.File("data/link.txd"));
  fs::create_directory_symlink(folder.File("data"), folder.File("data/inner/loop"));  // back up: endless if followed
  fs::create_symlink(folder.File("nowhere.txd"), folder.File("data/dangling.txd"));

  EXPECT_THAT(Found(SearchFolder(folder.File("data"))), testing::ElementsAre("inner/a.txd", "link.txd"));
}

TEST(FolderSearch, NamesAFolderItCannotReadAndGoesOn) {
#ifdef _WIN32
  GTEST_SKIP() << "takes a folder's rights away with POSIX permissions, which Windows' access lists ignore";
#else
  if (geteuid() == 0) GTEST_SKIP() << "root reads every folder";
#endif
  fixtures::TTempFolder folder;
  fs::create_directories(folder.File("closed"));
  fixtures::SaveFile(folder.File("closed/hidden.txd"), TBytes(4, 0));
  fixtures::SaveFile(folder.File("open.txd"), TBytes(4, 0));
  fs::permissions(folder.File("closed"), fs::perms::none);

  const TFolderSearch search = SearchFolder(folder.Path());
  fs::permissions(folder.File("closed"), fs::perms::owner_all);
  EXPECT_THAT(Found(search), testing::ElementsAre("open.txd"));
  ASSERT_EQ(search.Problems.size(), 1u);
  EXPECT_THAT(search.Problems[0], testing::HasSubstr("\"" + folder.File("closed") + "\""));
}

// Items whose path is too long to ask about could be dictionaries or folders of them:
// each is named, and the walk goes on.
TEST(FolderSearch, NamesEachItemItCannotTellAndGoesOn) {
#ifdef _WIN32
  GTEST_SKIP() << "Windows reaches long paths through the \\\\?\\ prefix, which windows_files_test covers";
#else
  fixtures::TTempFolder folder;
  fixtures::SaveFile(folder.File("open.txd"), TBytes(4, 0));
  // Its items' paths are a few characters beyond PATH_MAX; its own path is not.
  const fixtures::TDeepFolder deep(folder.File("deep"), PATH_MAX - 4);
  deep.SaveFile("x.txd", TBytes(4, 0));
  deep.SaveFile("sub/y.txd", TBytes(4, 0));

  const TFolderSearch search = SearchFolder(folder.Path());
  EXPECT_THAT(Found(search), testing::ElementsAre("open.txd"));
  EXPECT_THAT(search.Problems, testing::ElementsAre("Cannot read \"" + deep.Path() + "/sub\": File name too long.",
                                                    "Cannot read \"" + deep.Path() + "/x.txd\": File name too long."));
#endif
}

// A folder that may be listed but not searched names its items and cannot tell them.
TEST(FolderSearch, NamesTheItemsOfAFolderItCannotSearch) {
#ifdef _WIN32
  GTEST_SKIP() << "takes a folder's rights away with POSIX permissions, which Windows' access lists ignore";
#else
  if (geteuid() == 0) GTEST_SKIP() << "root searches every folder";
  fixtures::TTempFolder folder;
  fs::create_directories(folder.File("listed/inner"));
  fixtures::SaveFile(folder.File("listed/hidden.txd"), TBytes(4, 0));
  fixtures::SaveFile(folder.File("open.txd"), TBytes(4, 0));
  fs::permissions(folder.File("listed"), fs::perms::owner_read);

  const TFolderSearch search = SearchFolder(folder.Path());
  fs::permissions(folder.File("listed"), fs::perms::owner_all);
  EXPECT_THAT(Found(search), testing::ElementsAre("open.txd"));
  EXPECT_THAT(search.Problems,
              testing::ElementsAre("Cannot read \"" + folder.File("listed/hidden.txd") + "\": Permission denied.",
                                   "Cannot read \"" + folder.File("listed/inner") + "\": Permission denied."));
#endif
}

TEST(FolderSearch, MissingFolderIsAProblem) {
  const TFolderSearch search = SearchFolder("/no/such/folder");
  EXPECT_TRUE(search.Hits.empty());
  ASSERT_EQ(search.Problems.size(), 1u);
  EXPECT_THAT(search.Problems[0], testing::StartsWith("Cannot read folder \"/no/such/folder\""));
}

}  // namespace
}  // namespace quorbel
