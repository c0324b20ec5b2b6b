// Dictionaries inside IMG archives: the chooser, the title, and a display that shows what
// the same bytes show as a file of their own.
#include <QAction>

#include "archive/img_directory.h"
#include "tests/support/archive_writer.h"
#include "window_fixture.h"

namespace quorbel::testing {
namespace {

using fixtures::TArchiveWriter;

// Add hands back the writer it was called on, so the move takes the contents out of the temporary
// instead of copying them.
fixtures::TDictionaryWriter Cars() {
  return std::move(fixtures::TDictionaryWriter().Add(ColourTexture("brick")).Add(AlphaTexture("glass", "glassm")));
}

// What the window shows of an open dictionary.
struct TView {
  std::vector<std::string> Lines;
  QImage Picture;
  std::string Status;
  QString Name;
  int Levels = 0;
};

class ArchiveWindowTest : public WindowTest {
protected:
  // The archive holds two dictionaries and one entry of another kind between them, so tests can
  // see that the chooser skips it. The upper-case "Walls.TXD" serves the tests that look an entry
  // up in another case.
  void SetUp() override {
    WindowTest::SetUp();
    fixtures::TDictionaryWriter walls;
    walls.Add(ColourTexture("wall"));
    TArchiveWriter archive;
    archive.Add({.Name = "cars.txd", .Data = Cars().Bytes()})
        .Add({.Name = "cars.dff", .Data = TBytes(100, 1)})
        .Add({.Name = "Walls.TXD", .Data = walls.Bytes()});
    archive.SaveV1(Archive, Folder.File("gta3.dir"));
  }

  TView View() const {
    TView view{{}, Form->Picture(), Status(), Form->lblName->text(), Form->cbxMipMap->count()};
    for (int k = 0; k < Form->lb->Count(); ++k) view.Lines.push_back(Form->lb->Line(k));
    return view;
  }

  // Opens the archive through the Open command and answers the chooser.
  void OpenFromArchive(const std::optional<std::string>& entry) {
    // Queued before Open because the chooser is asked while Open runs. An empty answer stands for
    // a cancel.
    Dialogs.MemberAnswers.push_back(entry);
    Open(Archive);
  }

  // Folder belongs to the base class and is built first, so it can be used here.
  const std::string Archive = Folder.File("gta3.img");
};

// The status is compared whole, load time included: with no ticks queued the scripted clock
// returns 0 each time, so two loads report the same time.
void ExpectSameView(const TView& shown, const TView& loose) {
  EXPECT_EQ(shown.Lines, loose.Lines);
  EXPECT_EQ(shown.Picture, loose.Picture);
  EXPECT_EQ(shown.Status, loose.Status);  // the level's offset counts from the entry's start
  EXPECT_EQ(shown.Name, loose.Name);
  EXPECT_EQ(shown.Levels, loose.Levels);
}

// The loose file is opened first and its views kept as the reference: the first texture as loaded,
// then the second with the alpha box checked. The archive's entry must then match both.
TEST_F(ArchiveWindowTest, ChosenDictionaryShowsAsTheSameBytesDoAsAFile) {
  Open(Write("cars.txd", Cars()));
  const TView loose = View();
  Form->lb->SetItemIndex(1);
  Form->cbxAlpha->setChecked(true);
  Form->ShowTextureInfo();
  const TView looseAlpha = View();
  // Put back so that the archive is opened under the same setting as the first reference view.
  Form->cbxAlpha->setChecked(false);

  OpenFromArchive("cars.txd");
  ASSERT_EQ(Dialogs.MemberLists.size(), 1u);
  // "cars.dff" is left out, and the others keep the archive's order and spelling.
  EXPECT_EQ(Dialogs.MemberLists[0], (std::vector<std::string>{"cars.txd", "Walls.TXD"}));
  EXPECT_EQ(Dialogs.Calls[Dialogs.Calls.size() - 1].Text, "gta3.img");
  EXPECT_EQ(CurrentFileName, Archive + "/cars.txd");
  EXPECT_EQ(Title(), "Quorbel 1.2 - gta3.img/cars.txd - 2 texture(s)");
  ExpectSameView(View(), loose);

  // No chooser answer is queued here: a reload has to find the entry again by itself.
  Form->Reload1->trigger();
  ExpectSameView(View(), loose);
  Form->lb->SetItemIndex(1);
  Form->cbxAlpha->setChecked(true);
  Form->ShowTextureInfo();
  ExpectSameView(View(), looseAlpha);
  EXPECT_EQ(Errors(), 0u);
}

TEST_F(ArchiveWindowTest, DecodeAllFormatsReadsAMemberAsTheSameBytesInAFile) {
  Open(Write("cars.txd", Cars()));
  // The option belongs to the window, not to the file, so it stays on for the archive opened
  // below.
  Form->DecodeAllFormats1->trigger();
  const TView loose = View();
  ASSERT_FALSE(loose.Picture.isNull());
  OpenFromArchive("cars.txd");
  ExpectSameView(View(), loose);
  EXPECT_EQ(Form->lblFormat->text(), "16bit; DXT1 Compressed");
  EXPECT_EQ(Errors(), 0u);
}

// Tries three ways to end up without a dictionary: a cancel, an archive with nothing to choose,
// and a file that cannot be read as an archive. Open1Click leaves before it assigns
// CurrentFileName in each, so the earlier load must stay in place.
TEST_F(ArchiveWindowTest, ArchiveThatGivesNoDictionaryChangesNothing) {
  Open(Write("good.txd", Cars()));
  const TView before = View();
  const std::string title = Title();
  auto expectUnchanged = [&] {
    EXPECT_EQ(CurrentFileName, Folder.File("good.txd"));
    EXPECT_EQ(Title(), title);
    ExpectSameView(View(), before);
  };

  OpenFromArchive(std::nullopt);  // the chooser cancelled
  expectUnchanged();

  TArchiveWriter models;
  // The first entry is no dictionary, and the second points to sector 900, far beyond the end of
  // this small archive, so nothing is left to offer.
  models.Add({.Name = "car.dff", .Data = TBytes(10, 1)})
      .Add({.Name = "lost.txd", .Data = Cars().Bytes(), .OffsetSectors = 900});
  models.SaveV2(Folder.File("models.img"));
  Open(Folder.File("models.img"));
  ASSERT_EQ(Dialogs.Count("message"), 1u);
  const TArchiveDirectory directory = ReadArchiveDirectory(Folder.File("models.img"));
  // Entry 1 is "lost.txd"; its reason follows the general sentence on a line of its own.
  EXPECT_EQ(Dialogs.Calls.back().Text, "The archive \"models.img\" holds no texture dictionary that can be read.\r\n" +
                                           DamageText(directory, directory.Entries[1]));
  expectUnchanged();

  fixtures::SaveFile(Folder.File("plain.img"), TBytes(4096, 0));  // neither "VER2" nor a .dir beside it
  Open(Folder.File("plain.img"));
  // This failure is thrown and reported by the handler wrapper, while "models.img" above led to a
  // plain message, so the error count is 1 and not 2.
  EXPECT_EQ(Errors(), 1u);
  EXPECT_EQ(Dialogs.Count("member"), 1u);  // only the first archive got as far as the chooser
  expectUnchanged();
}

struct TArchiveArgumentsCase {
  const char* Name;
  std::vector<std::string> Arguments;  // in the temporary folder
  // "-" stands for a cancelled chooser; no value means that the chooser must not appear at all.
  std::optional<std::string> Chooser;  // the answer, when the chooser is to be asked
  const char* Opened;                  // CurrentFileName below the folder; empty for none
  int Textures;                        // listed after the start
};

class ArchiveCommandLineTest : public ArchiveWindowTest,
                               public ::testing::WithParamInterface<TArchiveArgumentsCase> {};

TEST_P(ArchiveCommandLineTest, MemberCountsAsAnExistingFile) {
  // Written for each case, though only some name it, so that a wrong pick would find a real file.
  Write("a.txd", Cars());
  const TArchiveArgumentsCase& c = GetParam();
  if (c.Chooser) Dialogs.MemberAnswers.push_back(*c.Chooser == "-" ? std::nullopt : c.Chooser);
  std::vector<std::string> arguments;
  for (const std::string& argument : c.Arguments) arguments.push_back(Folder.File(argument));
  Form->FormCreate(arguments);

  const std::string opened = c.Opened;
  EXPECT_EQ(CurrentFileName, opened.empty() ? "" : Folder.File(opened));
  EXPECT_EQ(Dialogs.Count("member"), c.Chooser ? 1u : 0u);
  // FormCreate sets the folder before it asks the chooser, so this holds even when a cancel then
  // clears CurrentFileName.
  EXPECT_EQ(Form->open.InitialDir, Folder.Path() + "/");  // the archive's folder, member or not
  EXPECT_EQ(Form->lb->Count(), c.Textures);
  if (opened.empty()) {
    EXPECT_EQ(Title(), "Quorbel 1.2");
  }
  EXPECT_EQ(Errors(), 0u);
}

// Arguments are taken from last to first and each match overwrites the one before: in
// MemberBeforeAFile "a.txd" is set first and then replaced by the member. In MissingMemberThenFile
// the first argument matches nothing, so "a.txd" stays.
INSTANTIATE_TEST_SUITE_P(Arguments, ArchiveCommandLineTest, ::testing::Values(
  TArchiveArgumentsCase{"Member", {"gta3.img/cars.txd"}, std::nullopt, "gta3.img/cars.txd", 2},
  TArchiveArgumentsCase{"MemberNamedInAnotherCase", {"gta3.img/walls.txd"}, std::nullopt, "gta3.img/walls.txd", 1},
  TArchiveArgumentsCase{"MemberBeforeAFile", {"gta3.img/cars.txd", "a.txd"}, std::nullopt, "gta3.img/cars.txd", 2},
  TArchiveArgumentsCase{"MissingMemberThenFile", {"gta3.img/none.txd", "a.txd"}, std::nullopt, "a.txd", 2},
  TArchiveArgumentsCase{"ArchiveAsksTheChooser", {"gta3.img"}, "Walls.TXD", "gta3.img/Walls.TXD", 1},
  TArchiveArgumentsCase{"ChooserCancelled", {"gta3.img"}, "-", "", 0}),
  [](const auto& info) { return std::string(info.param.Name); });

TEST_F(ArchiveWindowTest, TitleNamesTheArchiveAndTheEntryFromTheStart) {
  // The argument is in lower case, but the title takes the name from the entry itself, hence
  // "Walls.TXD" below.
  Form->FormCreate({Archive + "/walls.txd"});
  EXPECT_EQ(Title(), "Quorbel 1.2 - gta3.img/Walls.TXD - 1 texture(s)");
}

}  // namespace
}  // namespace quorbel::testing
