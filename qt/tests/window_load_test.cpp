// What the window shows of a load: the list, the detail panel, the chooser and the picture.
// What each kind of load leaves is decided by the core (viewer_core/tests/core_load_test.cpp).
#include <QLabel>

#include "window_fixture.h"

namespace quorbel::testing {
namespace {

// Loads dictionaries from the fixture's temporary folder and compares the window's widgets with
// the expected texts and pixels. Open queues the path as the scripted dialog's answer before it
// runs Open1Click, and the boxes a load raises are recorded by the same scripted dialogs, where
// the tests count them. The dictionary built here pairs a texture without alpha with one that has
// it.
fixtures::TDictionaryWriter GoodDictionary() {
  fixtures::TDictionaryWriter writer;
  writer.Add(ColourTexture("brick")).Add(AlphaTexture("glass", "glassm"));
  return writer;
}

TEST_F(WindowTest, FailureTextCarriesLatin1NamesAsUtf8) {
  TTextureSpec damaged = ColourTexture("gr\xFCn");  // 'u' with diaeresis in Latin-1
  // Far more than the 32 + 8 bytes of level data, so the load reports the texture in a message but
  // still lists it.
  damaged.RecordLength = 1000;
  Open(Write("latin.txd", fixtures::TDictionaryWriter().Add(damaged)));
  ASSERT_EQ(Dialogs.Count("message"), 1u);
  // Latin-1 0xFC is code point U+00FC, which UTF-8 writes as the two bytes C3 BC.
  EXPECT_NE(Dialogs.Calls.back().Text.find("gr\xC3\xBCn"), std::string::npos);
  EXPECT_EQ(Form->lb->model()->index(0, 0).data().toString(), QString::fromUtf8("01. gr\xC3\xBCn  [2]  |  8 x 8 (16bit)"));
}

TEST_F(WindowTest, GoodLoadFillsTheDetailPanelAndChooser) {
  // Set before Open, because the load itself displays the first texture: 1047 - 1000 = 47
  // milliseconds, shown as 0.047.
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
  // The last pixel of the last block; full five-bit red comes out as 31 * 8 = 248, not 255.
  EXPECT_EQ(PixelAt(7, 7), qRgb(248, 0, 0));
  EXPECT_EQ(Status(), "Texture 1 - Mipmap 0 loaded within 0.047 seconds. Image offset: 0x0090; size: 0x0020");
  EXPECT_FALSE(Form->cbxAlpha->isEnabled());  // brick has no alpha
  EXPECT_TRUE(Form->cbxMipMap->isEnabled());
  EXPECT_EQ(Form->FTextures.size(), 2u);
  EXPECT_EQ(Form->FExportFlags.size(), 2u);
}

// The panel the core empties after a failed open, as the window's controls show it.
TEST_F(WindowTest, FailedOpenLeavesNothingOfTheDictionaryBefore) {
  Open(Write("good.txd", GoodDictionary()));
  // Selecting from code displays nothing, so lbClick follows; the alpha texture enables the box
  // that the failed open must disable again.
  Form->lb->SetItemIndex(1);
  Form->RunHandler([this] { Form->lbClick(); });
  ASSERT_TRUE(Form->cbxAlpha->isEnabled());
  // A PNG signature under a dictionary's extension.
  fixtures::SaveFile(Folder.File("picture.txd"), {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A});
  Open(Folder.File("picture.txd"));
  ASSERT_EQ(Errors(), 1u);
  EXPECT_EQ(Title(), "Quorbel 1.2 - picture.txd");
  for (const QLabel* value : std::initializer_list<const QLabel*>{Form->lblName, Form->lblDimensions, Form->lblFormat}) EXPECT_EQ(value->text(), "");
  EXPECT_EQ(Form->cbxMipMap->count(), 0);
  EXPECT_EQ(Form->cbxMipMap->currentText(), "");
  EXPECT_FALSE(Form->cbxAlpha->isEnabled());
  EXPECT_FALSE(Form->cbxMipMap->isEnabled());
  EXPECT_TRUE(Form->Picture().isNull());
  EXPECT_EQ(Form->lb->Count(), 0);
}

TEST_F(WindowTest, HundredThousandTexturesLoadIntoTheList) {
  fixtures::TDictionaryWriter writer;
  for (int k = 0; k < 100'000; ++k)
    writer.Add({.Name = "t" + std::to_string(k), .Width = 4, .Height = 4, .Compression = 1, .Levels = {SolidBlock(Red565)}});
  Open(Write("large.txd", writer));
  EXPECT_EQ(Form->lb->model()->rowCount(), 100'000);
  // Names count from 0 and lines from 1, so row 99,999 pairs t99999 with the number 100000.
  EXPECT_EQ(Form->lb->Line(99'999), "100000. t99999  [1]  |  4 x 4 (16bit)");
  EXPECT_EQ(Form->lb->ItemIndex(), 0);
}

}  // namespace
}  // namespace quorbel::testing
