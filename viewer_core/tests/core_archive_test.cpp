// Dictionaries inside IMG archives: the chooser, the title, and a display that shows what
// the same bytes show as a file of their own.
#include "archive/img_directory.h"
#include "dictionary/native_path.h"
#include "export/file_names.h"
#include "tests/support/archive_writer.h"
#include "core_fixture.h"

namespace quorbel::testing {
namespace {

using fixtures::TArchiveWriter;

fixtures::TDictionaryWriter Cars() {
  return std::move(fixtures::TDictionaryWriter().Add(ColourTexture("brick")).Add(AlphaTexture("glass", "glassm")));
}

class ArchiveTest : public CoreTest {
protected:
  void SetUp() override {
    CoreTest::SetUp();
    TArchiveWriter archive;
    archive.Add({.Name = "cars.txd", .Data = Cars().Bytes()})
        .Add({.Name = "cars.dff", .Data = TBytes(100, 1)})
        .Add({.Name = "Walls.TXD", .Data = fixtures::TDictionaryWriter().Add(ColourTexture("wall")).Bytes()})
        .Add({.Name = "gr\xFCn.txd", .Data = Cars().Bytes()});  // Latin-1, as the archive stores names
    archive.SaveV1(Archive, Folder.File("gta3.dir"));
  }
  void OpenFromArchive(const std::optional<std::string>& entry) {
    Dialogs.MemberAnswers.push_back(entry);
    Open(Archive);
  }
  const std::string Archive = Folder.File("gta3.img");
};

// What the view shows of the open dictionary, its title aside.
void ExpectSameView(const TFakeViewerView& shown, const TFakeViewerView& loose) {
  EXPECT_EQ(shown.Lines, loose.Lines);
  EXPECT_EQ(shown.Picture.Pixels, loose.Picture.Pixels);
  EXPECT_EQ(shown.Status, loose.Status);  // the level's offset counts from the entry's start
  EXPECT_EQ(shown.Details, loose.Details);
  EXPECT_EQ(shown.MipMapLines, loose.MipMapLines);
}

// In both decodings: after the load, after Reload and for the alpha view of texture 2.
TEST_F(ArchiveTest, ChosenDictionaryShowsAsTheSameBytesDoAsAFile) {
  for (const bool allFormats : {false, true}) {
    SCOPED_TRACE(allFormats);
    View.AllFormats = allFormats;
    View.Alpha = false;
    Open(Write("cars.txd", Cars()));
    const TFakeViewerView loose = View;
    View.Alpha = true;
    Select(1);
    const TFakeViewerView looseAlpha = View;
    View.Alpha = false;

    OpenFromArchive("cars.txd");
    EXPECT_EQ(Dialogs.MemberLists.back(), (std::vector<std::string>{"cars.txd", "Walls.TXD", "gr\xC3\xBCn.txd"}));
    EXPECT_EQ(CurrentFileName, Archive + "/cars.txd");
    EXPECT_EQ(View.Title, "Quorbel 1.2 - gta3.img/cars.txd - 2 texture(s)");
    ExpectSameView(View, loose);
    Core.RunHandler([this] { Core.Reload1Click(); });
    ExpectSameView(View, loose);
    View.Alpha = true;
    Select(1);
    ExpectSameView(View, looseAlpha);
  }
  for (const auto& call : Dialogs.Calls) {
    if (call.Kind == "member") {
      EXPECT_EQ(call.Text, "gta3.img") << "the chooser names the archive";
    }
  }
  EXPECT_EQ(Errors(), 0u);
}

TEST_F(ArchiveTest, ArchiveThatGivesNoDictionaryChangesNothing) {
  Open(Write("good.txd", Cars()));
  const TFakeViewerView before = View;
  auto expectUnchanged = [&] {
    EXPECT_EQ(CurrentFileName, Folder.File("good.txd"));
    EXPECT_EQ(View.Title, before.Title);
    ExpectSameView(View, before);
  };

  OpenFromArchive(std::nullopt);  // the chooser cancelled
  expectUnchanged();

  TArchiveWriter models;
  models.Add({.Name = "car.dff", .Data = TBytes(10, 1)})
      .Add({.Name = "lost.txd", .Data = Cars().Bytes(), .OffsetSectors = 900});
  models.SaveV2(Folder.File("models.img"));
  Open(Folder.File("models.img"));
  ASSERT_EQ(Dialogs.Count("message"), 1u);
  const TArchiveDirectory directory = ReadArchiveDirectory(Folder.File("models.img"));
  EXPECT_EQ(LastText(), "The archive \"models.img\" holds no texture dictionary that can be read.\r\n" +
                            DamageText(directory, directory.Entries[1]));
  expectUnchanged();

  fixtures::SaveFile(Folder.File("plain.img"), TBytes(4096, 0));  // neither "VER2" nor a .dir beside it
  Open(Folder.File("plain.img"));
  EXPECT_EQ(Errors(), 1u);
  EXPECT_EQ(Dialogs.Count("member"), 1u);  // only the first archive got as far as the chooser
  expectUnchanged();
}

// Entry names are Latin-1 in the archive; the title and the status line are UTF-8, in the
// title step, in the title set before a load that is refused, and in the empty status.
TEST_F(ArchiveTest, TitleAndStatusNameALatin1MemberInUtf8) {
  OpenFromArchive("gr\xC3\xBCn.txd");
  EXPECT_EQ(View.Title, "Quorbel 1.2 - gta3.img/gr\xC3\xBCn.txd - 2 texture(s)");

  TArchiveWriter odd;
  odd.Add({.Name = "l\xE9" "er.txd", .Data = fixtures::TDictionaryWriter().Count(0).Bytes()})
      .Add({.Name = "b\xE4" "d.txd", .Data = TBytes(100, 1)});
  odd.SaveV2(Folder.File("odd.img"));
  Dialogs.MemberAnswers.push_back("l\xC3\xA9" "er.txd");
  Open(Folder.File("odd.img"));
  EXPECT_EQ(View.Title, "Quorbel 1.2 - odd.img/l\xC3\xA9" "er.txd - 0 texture(s)");
  EXPECT_EQ(View.Status, "odd.img/l\xC3\xA9" "er.txd is empty!");
  Dialogs.MemberAnswers.push_back("b\xC3\xA4" "d.txd");
  Open(Folder.File("odd.img"));
  EXPECT_EQ(Errors(), 1u);  // not a dictionary
  EXPECT_EQ(View.Title, "Quorbel 1.2 - odd.img/b\xC3\xA4" "d.txd");
}

struct TArchiveArgumentsCase {
  const char* Name;
  std::vector<std::string> Arguments;  // in the temporary folder
  std::optional<std::string> Chooser;  // the answer ("-": a cancel), when the chooser is to be asked
  const char* Opened;                  // CurrentFileName below the folder; empty for none
  std::size_t Textures;                // listed after the start
  const char* Title;
};

class ArchiveCommandLineTest : public ArchiveTest, public ::testing::WithParamInterface<TArchiveArgumentsCase> {};

TEST_P(ArchiveCommandLineTest, MemberCountsAsAnExistingFile) {
  Write("a.txd", Cars());
  const TArchiveArgumentsCase& c = GetParam();
  if (c.Chooser) Dialogs.MemberAnswers.push_back(*c.Chooser == "-" ? std::nullopt : c.Chooser);
  std::vector<std::string> arguments;
  for (const std::string& argument : c.Arguments) arguments.push_back(Folder.File(argument));
  Core.FormCreate(arguments);

  const std::string opened = c.Opened;
  EXPECT_EQ(CurrentFileName, opened.empty() ? "" : Folder.File(opened));
  EXPECT_EQ(Dialogs.Count("member"), c.Chooser ? 1u : 0u);
  EXPECT_EQ(FileSystemPath(Core.open.InitialDir), FileSystemPath(Folder.Path() + PathSeparator))
      << "the archive's folder, member or not";
  EXPECT_EQ(View.Lines.size(), c.Textures);
  EXPECT_EQ(View.Title, c.Title);
  EXPECT_EQ(View.MaximizeRequests, 1);
  EXPECT_EQ(Errors(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Arguments, ArchiveCommandLineTest, ::testing::Values(
  TArchiveArgumentsCase{"Member", {"gta3.img/cars.txd"}, std::nullopt, "gta3.img/cars.txd", 2,
                        "Quorbel 1.2 - gta3.img/cars.txd - 2 texture(s)"},
  TArchiveArgumentsCase{"MemberNamedInAnotherCase", {"gta3.img/walls.txd"}, std::nullopt,
                        "gta3.img/walls.txd", 1, "Quorbel 1.2 - gta3.img/Walls.TXD - 1 texture(s)"},
  TArchiveArgumentsCase{"MemberBeforeAFile", {"gta3.img/cars.txd", "a.txd"}, std::nullopt, "gta3.img/cars.txd", 2,
                        "Quorbel 1.2 - gta3.img/cars.txd - 2 texture(s)"},
  TArchiveArgumentsCase{"MissingMemberThenFile", {"gta3.img/none.txd", "a.txd"}, std::nullopt, "a.txd", 2,
                        "Quorbel 1.2 - a.txd - 2 texture(s)"},
  TArchiveArgumentsCase{"ArchiveAsksTheChooser", {"gta3.img"}, "Walls.TXD", "gta3.img/Walls.TXD", 1,
                        "Quorbel 1.2 - gta3.img/Walls.TXD - 1 texture(s)"},
  TArchiveArgumentsCase{"ChooserCancelled", {"gta3.img"}, "-", "", 0, "Quorbel 1.2"}),
  [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace quorbel::testing
