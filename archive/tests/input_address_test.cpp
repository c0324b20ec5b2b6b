// What a path names: the addressing rule for dictionaries inside archives.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#ifdef _WIN32
#include <windows.h>
#endif

#include "archive/input_address.h"
#include "dictionary/errors.h"
#include "tests/support/archive_writer.h"

namespace quorbel {
namespace {

using fixtures::TArchiveWriter;
using fixtures::TBytes;
using testing::HasSubstr;

const char* KindName(TInputKind kind) {
  switch (kind) {
    case TInputKind::Nothing: return "nothing";
    case TInputKind::Dictionary: return "dictionary";
    case TInputKind::ArchiveMember: return "member";
    case TInputKind::Archive: return "archive";
    case TInputKind::Folder: return "folder";
  }
  return "?";
}

class InputAddress : public testing::Test {
protected:
  void SetUp() override {
    namespace fs = std::filesystem;
    fs::create_directories(Folder.File("models/sub.img"));  // a folder, despite its name
    TArchiveWriter writer;
    writer.Add({.Name = "Grass.txd", .Data = TBytes(100, 1)})
        .Add({.Name = "far.txd", .Data = TBytes(100, 2), .OffsetSectors = 900});
    writer.SaveV1(Folder.File("models/GTA3.IMG"), Folder.File("models/GTA3.DIR"));
    writer.SaveV2(Folder.File("models/sa.img"));
    fixtures::SaveFile(Folder.File("models/loose.txd"), TBytes(40, 0));
    fixtures::SaveFile(Folder.File("models/sub.img/inner.txd"), TBytes(40, 0));
    fixtures::SaveFile(Folder.File("models/broken.img"), TBytes(40, 0));  // no VER2, no .dir
  }
  TInput Identify(const std::string& relative) { return IdentifyInput(Folder.File(relative)); }

  fixtures::TTempFolder Folder;
};

TEST_F(InputAddress, NamesWhatThePathLeadsTo) {
  struct TCase {
    const char* Path;
    TInputKind Kind;
    const char* SourceFileName;  // of the dictionary source, when there is one
  } cases[] = {
      {"models", TInputKind::Folder, nullptr},
      {"models/sub.img", TInputKind::Folder, nullptr},
      {"models/loose.txd", TInputKind::Dictionary, "loose.txd"},
      {"models/sub.img/inner.txd", TInputKind::Dictionary, "inner.txd"},
      {"models/GTA3.IMG", TInputKind::Archive, nullptr},
      {"models/sa.img", TInputKind::Archive, nullptr},
      {"models/GTA3.IMG/grass.TXD", TInputKind::ArchiveMember, "GTA3.IMG/Grass.txd"},
      {"models/sa.img//Grass.txd", TInputKind::ArchiveMember, "sa.img/Grass.txd"},
      {"models/sa.img/missing.txd", TInputKind::Nothing, nullptr},
      {"models/sa.img/far.txd", TInputKind::Nothing, nullptr},
      {"models/broken.img", TInputKind::Nothing, nullptr},
      {"models/broken.img/grass.txd", TInputKind::Nothing, nullptr},
      {"models/loose.txd/grass.txd", TInputKind::Nothing, nullptr},
      {"models/missing.txd", TInputKind::Nothing, nullptr},
      {"nowhere/sa.img/Grass.txd", TInputKind::Nothing, nullptr},
  };
  for (const TCase& c : cases) {
    const TInput input = Identify(c.Path);
    EXPECT_STREQ(KindName(input.Kind), KindName(c.Kind)) << c.Path;
    EXPECT_EQ(input.Path, Folder.File(c.Path));
    EXPECT_EQ(input.Source != nullptr, c.SourceFileName != nullptr) << c.Path;
    if (input.Source && c.SourceFileName) {
      EXPECT_EQ(input.Source->FileName(), c.SourceFileName) << c.Path;
    }
    const bool archive = c.Kind == TInputKind::Archive || c.Kind == TInputKind::ArchiveMember;
    EXPECT_EQ(input.Directory != nullptr, archive) << c.Path;
    EXPECT_EQ(input.Problem.empty(), c.Kind != TInputKind::Nothing) << c.Path << ": " << input.Problem;
  }
}

TEST_F(InputAddress, SaysWhyAPathNamesNothing) {
  const std::string archive = Folder.File("models/sa.img");
  EXPECT_EQ(Identify("models/sa.img/missing.txd").Problem,
            "The archive \"" + archive + "\" has no entry \"missing.txd\".");
  EXPECT_THAT(Identify("models/sa.img/far.txd").Problem,
              HasSubstr("Entry 2 (\"far.txd\") of \"" + archive + "\" lies beyond the end of the archive"));
  EXPECT_THAT(Identify("models/broken.img/grass.txd").Problem, HasSubstr("does not begin with \"VER2\""));
#ifdef _WIN32
  const std::string noFile = WindowsErrorText(ERROR_FILE_NOT_FOUND), noFolder = WindowsErrorText(ERROR_PATH_NOT_FOUND);
#else
  const std::string noFile = "No such file or directory", noFolder = "Not a directory";
#endif
  EXPECT_EQ(Identify("models/missing.txd").Problem,
            "Cannot open file \"" + Folder.File("models/missing.txd") + "\". " + noFile);
  EXPECT_EQ(Identify("models/loose.txd/grass.txd").Problem,
            "Cannot open file \"" + Folder.File("models/loose.txd/grass.txd") + "\". " + noFolder);
}

}  // namespace
}  // namespace quorbel
