// What the window shows after each kind of load.
#include <QLabel>

#include "window_fixture.h"

namespace quorbel::testing {
namespace {

// The first texture has no alpha and the second has, and a good load selects the first.
fixtures::TDictionaryWriter GoodDictionary() {
  fixtures::TDictionaryWriter writer;
  writer.Add(ColourTexture("brick")).Add(AlphaTexture("glass", "glassm"));
  return writer;
}

// One load and the window it should leave behind. Messages counts failures that the load itself
// shows in a box, ErrorReports those that leave it as exceptions and reach the handler wrapper.
struct TLoadCase {
  const char* FileName;
  fixtures::TDictionaryWriter (*Dictionary)();  // null: no file is written
  const char* Title;
  int Lines;
  int Selected;
  const char* Status;  // the whole text, or its start for a display
  bool Picture;
  std::size_t Messages;
  std::size_t ErrorReports;
};

// Each load follows a good one, so that what the clearing step removes shows too.
class LoadOutcomeTest : public WindowTest, public ::testing::WithParamInterface<TLoadCase> {};

TEST_P(LoadOutcomeTest, LeavesTheWindowAsDescribed) {
  const TLoadCase& c = GetParam();
  Open(Write("first.txd", GoodDictionary()));
  const std::string path = c.Dictionary ? Write(c.FileName, c.Dictionary()) : Folder.File(c.FileName);
  Open(path);

  // Holds for failed loads too, because Open1Click assigns the name before it loads.
  EXPECT_EQ(CurrentFileName, path);
  EXPECT_EQ(Title(), c.Title);
  EXPECT_EQ(Form->lb->Count(), c.Lines);
  EXPECT_EQ(Form->lb->model()->rowCount(), c.Lines);  // every line is on screen, none held back
  EXPECT_EQ(Form->lb->ItemIndex(), c.Selected);
  EXPECT_EQ(Status().substr(0, std::string(c.Status).size()), c.Status);
  // An empty expectation is a prefix of any text, so the check above would pass whatever the
  // status said; this one demands that it is really empty.
  if (std::string(c.Status).empty()) {
    EXPECT_EQ(Status(), "");
  }
  EXPECT_EQ(!Form->Picture().isNull(), c.Picture);
  EXPECT_EQ(Dialogs.Count("message"), c.Messages);
  EXPECT_EQ(Errors(), c.ErrorReports);
}

fixtures::TDictionaryWriter EmptyDictionary() { return fixtures::TDictionaryWriter().Count(0); }

// The second record claims 1000 bytes, which carries the position of the next one past the end of
// the file. Both textures are listed before that jump fails.
fixtures::TDictionaryWriter DamagedDictionary() {
  TTextureSpec damaged = AlphaTexture("glass", "glassm");
  damaged.RecordLength = 1000;
  fixtures::TDictionaryWriter writer;
  writer.Add(ColourTexture("brick")).Add(damaged);
  return writer;
}

// The second texture fails before its line is listed, so one line remains although the title
// already counts two.
fixtures::TDictionaryWriter ZeroHeightDictionary() {
  TTextureSpec flat = ColourTexture("flat");
  flat.Height = 0;
  fixtures::TDictionaryWriter writer;
  writer.Add(ColourTexture("brick")).Add(flat);
  return writer;
}

// A row is selected only in the finishing step, so loads that fail keep -1, as does the empty
// dictionary. The title for "missing.txd" has no count because the load ends before the title
// step, leaving the one set from the file name. The line of "zeroheight.txd" still shows because
// the receiver flushes the list when it is destroyed.
INSTANTIATE_TEST_SUITE_P(Loads, LoadOutcomeTest, ::testing::Values(
  TLoadCase{"good.txd", GoodDictionary, "Quorbel 1.2 - good.txd - 2 texture(s)", 2, 0,
            "Texture 1 - Mipmap 0 loaded within ", true, 0, 0},
  TLoadCase{"empty.txd", EmptyDictionary, "Quorbel 1.2 - empty.txd - 0 texture(s)", 0, -1,
            "empty.txd is empty!", false, 0, 0},
  TLoadCase{"damaged.txd", DamagedDictionary, "Quorbel 1.2 - damaged.txd - 2 texture(s)", 2, -1, "ERROR!",
            false, 1, 0},
  TLoadCase{"missing.txd", nullptr, "Quorbel 1.2 - missing.txd", 0, -1, "", false, 0, 1},
  TLoadCase{"zeroheight.txd", ZeroHeightDictionary, "Quorbel 1.2 - zeroheight.txd - 2 texture(s)", 1, -1, "",
            false, 0, 1}),
  [](const auto& info) { return std::string(info.param.FileName).substr(0, std::string(info.param.FileName).find('.')); });

TEST_F(WindowTest, DamagedFileShowsTheFailureText) {
  Open(Write("damaged.txd", DamagedDictionary()));
  ASSERT_EQ(Dialogs.Count("message"), 1u);
  // Next position 188 + 12 + 1000; the file ends behind the second texture's 16 bytes.
  EXPECT_EQ(Dialogs.Calls.back().Text,
            "Texture 2 of 2\r\nglass / glassm\r\n\r\n-<[  ERROR!  ]>-\r\n\r\n"
            "Can't jump to position 1200,\r\nfile size is just 320!");
  // The damaged texture has its line too, as it was listed before the jump was tried.
  EXPECT_EQ(Form->lb->Line(1), "02. glass / glassm  [1]  |  4 x 4 (16bit)");
}

TEST_F(WindowTest, FailureTextCarriesLatin1NamesAsUtf8) {
  TTextureSpec damaged = ColourTexture("gr\xFCn");  // 'u' with diaeresis in Latin-1
  damaged.RecordLength = 1000;
  Open(Write("latin.txd", fixtures::TDictionaryWriter().Add(damaged)));
  ASSERT_EQ(Dialogs.Count("message"), 1u);
  // The single Latin-1 byte FC becomes the two UTF-8 bytes C3 BC in the message.
  EXPECT_NE(Dialogs.Calls.back().Text.find("gr\xC3\xBCn"), std::string::npos);
  EXPECT_EQ(Form->lb->model()->index(0, 0).data().toString(), QString::fromUtf8("01. gr\xC3\xBCn  [2]  |  8 x 8 (16bit)"));
}

TEST_F(WindowTest, UnreadableFileReportsThePlatformMessage) {
  Open(Folder.File("missing.txd"));
  ASSERT_EQ(Errors(), 1u);
  EXPECT_NE(Dialogs.Calls.back().Text.find("missing.txd"), std::string::npos);
}

TEST_F(WindowTest, GoodLoadFillsTheDetailPanelAndChooser) {
  // One tick is read at the start and one at the end: 1047 - 1000 = 47 ms, shown as 0.047 seconds.
  Clock.Ticks->assign({1000, 1047});
  Open(Write("good.txd", GoodDictionary()));
  EXPECT_EQ(Form->lb->Line(0), "01. brick  [2]  |  8 x 8 (16bit)");
  EXPECT_EQ(Form->lblName->text(), "brick");
  EXPECT_EQ(Form->lblDimensions->text(), "8 x 8 Pixel; 2 Mipmaps");
  EXPECT_EQ(Form->lblFormat->text(), "16bit; DXT1 Compressed");
  ASSERT_EQ(Form->cbxMipMap->count(), 2);
  EXPECT_EQ(Form->cbxMipMap->itemText(0), "0 - 8 x 8");
  EXPECT_EQ(Form->cbxMipMap->itemText(1), "1 - 4 x 4");
  EXPECT_EQ(Form->cbxMipMap->currentIndex(), 0);
  EXPECT_EQ(Form->Picture().size(), QSize(8, 8));
  // The far corner lies in the last of the four 4 x 4 blocks, so the whole level must have been
  // decoded. Red is 31 in 5 bits, and 31 * 8 = 248.
  EXPECT_EQ(PixelAt(7, 7), qRgb(248, 0, 0));
  // The size is four blocks of 8 bytes: 32, or 0x20.
  EXPECT_EQ(Status(), "Texture 1 - Mipmap 0 loaded within 0.047 seconds. Image offset: 0x0090; size: 0x0020");
  EXPECT_FALSE(Form->cbxAlpha->isEnabled());  // brick has no alpha
  EXPECT_TRUE(Form->cbxMipMap->isEnabled());
  // The export flags must run parallel to the textures, one for each.
  EXPECT_EQ(Form->FTextures.size(), 2u);
  EXPECT_EQ(Form->FExportFlags.size(), 2u);
}

// The clearing step empties the list, picture and status but not the detail panel, and with no
// textures the finishing step returns before it would refill the panel. The old name and levels
// therefore stay, although the textures themselves are gone.
TEST_F(WindowTest, EmptyDictionaryKeepsTheDetailsOfTheLastTexture) {
  Open(Write("good.txd", GoodDictionary()));
  Open(Write("empty.txd", EmptyDictionary()));
  EXPECT_EQ(Form->lblName->text(), "brick");
  EXPECT_EQ(Form->cbxMipMap->count(), 2);
  EXPECT_TRUE(Form->FTextures.empty());
}

TEST_F(WindowTest, CancelledOpenChangesNothing) {
  Open(Write("good.txd", GoodDictionary()));
  const std::string status = Status();
  // An empty answer stands for a cancelled file dialog, after which Open1Click returns before it
  // touches the name or the title.
  Dialogs.OpenAnswers.push_back(std::nullopt);
  Form->Open1->trigger();
  EXPECT_EQ(Title(), "Quorbel 1.2 - good.txd - 2 texture(s)");
  EXPECT_EQ(Form->lb->Count(), 2);
  EXPECT_EQ(Status(), status);
  ASSERT_FALSE(Dialogs.OpenRequests.empty());
  EXPECT_EQ(Dialogs.OpenRequests.back().Filter, "GTA VC Texture Dictionaries|*.txd|GTA Image Archives (*.img)|*.img");
  EXPECT_EQ(Dialogs.OpenRequests.back().DefaultExt, "*.txd");
}

// Lines may be held back until a flush, so the row count of the model shows that all of them
// arrived.
TEST_F(WindowTest, HundredThousandTexturesLoadIntoTheList) {
  fixtures::TDictionaryWriter writer;
  for (int k = 0; k < 100'000; ++k)
    writer.Add({.Name = "t" + std::to_string(k), .Width = 4, .Height = 4, .Compression = 1, .Levels = {SolidBlock(Red565)}});
  Open(Write("large.txd", writer));
  EXPECT_EQ(Form->lb->model()->rowCount(), 100'000);
  // Rows count from 0 and the printed numbers from 1, so row 99,999 reads 100000 and holds
  // "t99999".
  EXPECT_EQ(Form->lb->Line(99'999), "100000. t99999  [1]  |  4 x 4 (16bit)");
  EXPECT_EQ(Form->lb->ItemIndex(), 0);
}

}  // namespace
}  // namespace quorbel::testing
