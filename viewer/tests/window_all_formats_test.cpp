// Options > Decode All Formats: the detail panel, the chooser and the display of every
// raster format, and the return to the block-only display when it is unchecked.
#include <QAction>
#include <QMenu>

#include "window_fixture.h"

namespace quorbel::testing {
namespace {

class AllFormatsTest : public WindowTest {
protected:
  void SetUp() override {
    WindowTest::SetUp();
    Open(Write("formats.txd", fixtures::TDictionaryWriter()
                                  .Add(ColourTexture("brick"))
                                  .Add(PalettedTexture())
                                  .Add(TrueColourTexture())
                                  .Add(Dxt5Texture())
                                  .Add(ShortTexture())));
  }
  void Select(int row) {
    Form->lb->SetItemIndex(row);
    Form->RunHandler([this] { Form->lbClick(); });
  }
  void Toggle() { Form->DecodeAllFormats1->trigger(); }
  std::vector<std::string> ChooserLines() const {
    std::vector<std::string> lines;
    for (int k = 0; k < Form->cbxMipMap->count(); ++k) lines.push_back(Form->cbxMipMap->itemText(k).toStdString());
    return lines;
  }
};

TEST_F(AllFormatsTest, CheckItemFollowsStretchImageUncheckedAtStart) {
  const QList<QAction*> items = Form->Image2->actions();
  const auto stretch = items.indexOf(Form->Stretch1);
  ASSERT_GE(stretch, 0);
  ASSERT_LT(stretch + 1, items.size());
  EXPECT_EQ(items[stretch + 1], Form->DecodeAllFormats1);
  EXPECT_EQ(Form->DecodeAllFormats1->text(), "&Decode All Formats");
  EXPECT_TRUE(Form->DecodeAllFormats1->isCheckable());
  EXPECT_FALSE(Form->DecodeAllFormats1->isChecked());
  Toggle();
  EXPECT_TRUE(Form->DecodesAllFormats());
  const TForm1 next(Dialogs);  // nothing is stored for the next window
  EXPECT_FALSE(next.DecodeAllFormats1->isChecked());
}

// The block texture shows the default colours unchecked and the exact ones checked; the
// paletted one shows nothing unchecked and its real format, levels and pixels checked.
TEST_F(AllFormatsTest, CheckingAndUncheckingReshowsTheSelectionAtOnce) {
  EXPECT_EQ(PixelAt(0, 0), qRgb(248, 0, 0));
  Toggle();
  EXPECT_EQ(PixelAt(0, 0), qRgb(255, 0, 0));
  EXPECT_EQ(Form->lblFormat->text(), "16bit; DXT1 Compressed");

  Select(1);
  const std::string designFormat = "8bit; Uncompressed";
  EXPECT_EQ(Form->lblFormat->text().toStdString(), "8bit; Palette 8888");
  EXPECT_EQ(ChooserLines(), (std::vector<std::string>{"0 - 3 x 2", "1 - 1 x 1"}));
  EXPECT_EQ(Form->lblDimensions->text(), "3 x 2 Pixel; Alpha; 2 Mipmaps");
  EXPECT_EQ(Form->Picture().size(), QSize(3, 2));
  EXPECT_EQ(PixelAt(2, 1), qRgb(50, 100, 150));
  EXPECT_EQ(Status().substr(0, 20), "Texture 2 - Mipmap 0");
  Form->cbxMipMap->setCurrentIndex(1);
  Form->RunHandler([this] { Form->cbxMipMapChange(); });
  EXPECT_EQ(Form->Picture().size(), QSize(1, 1));
  EXPECT_EQ(PixelAt(0, 0), qRgb(50, 100, 150));

  Toggle();  // back to the block-only display: nothing is decoded for this texture
  EXPECT_FALSE(Form->DecodesAllFormats());
  EXPECT_EQ(Form->lblFormat->text().toStdString(), designFormat);
  EXPECT_TRUE(Form->Picture().isNull());
  EXPECT_EQ(Status(), "");
  EXPECT_EQ(Errors(), 0u);
}

struct TShownCase {
  int Row;
  const char* Format;
  std::vector<std::string> Levels;
  QRgb Colour;  // pixel (0, 0)
  QRgb Alpha;   // pixel (0, 0) in the alpha view; 0 when the texture has none
};

TEST_F(AllFormatsTest, DetailPanelChooserAndAlphaViewOfEachFormat) {
  Toggle();
  const TShownCase cases[] = {
      {0, "16bit; DXT1 Compressed", {"0 - 8 x 8", "1 - 4 x 4"}, qRgb(255, 0, 0), 0},
      {1, "8bit; Palette 8888", {"0 - 3 x 2", "1 - 1 x 1"}, qRgb(0, 0, 0), qRgb(255, 255, 255)},
      {2, "32bit; 8888", {"0 - 2 x 1"}, qRgb(3, 2, 1), qRgb(40, 40, 40)},
      {3, "16bit; DXT5 Compressed", {"0 - 4 x 4"}, qRgb(255, 0, 0), qRgb(0, 0, 0)},
  };
  for (const TShownCase& shown : cases) {
    SCOPED_TRACE(shown.Format);
    Form->cbxAlpha->setChecked(false);
    Select(shown.Row);
    EXPECT_EQ(Form->lblFormat->text().toStdString(), shown.Format);
    EXPECT_EQ(ChooserLines(), shown.Levels);
    EXPECT_TRUE(Form->cbxMipMap->isEnabled());
    EXPECT_EQ(PixelAt(0, 0), shown.Colour);
    EXPECT_EQ(Form->cbxAlpha->isEnabled(), shown.Alpha != 0);
    if (shown.Alpha == 0) continue;
    Form->cbxAlpha->click();
    EXPECT_EQ(PixelAt(0, 0), shown.Alpha);
    EXPECT_NE(Status().find("(alpha)"), std::string::npos);
  }
  EXPECT_EQ(Errors(), 0u);
}

TEST_F(AllFormatsTest, RefusedTextureIsNamedAndLeavesNothingOfTheOneBefore) {
  Toggle();
  Select(2);
  ASSERT_FALSE(Form->Picture().isNull());
  Select(4);
  ASSERT_EQ(Errors(), 1u);
  EXPECT_EQ(Dialogs.Calls.back().Text.rfind("Cannot decode texture \"short\": ", 0), 0u) << Dialogs.Calls.back().Text;
  EXPECT_TRUE(Form->Picture().isNull());
  EXPECT_EQ(Status(), "");
  EXPECT_EQ(Form->lblFormat->text(), "");
  EXPECT_EQ(Form->cbxMipMap->count(), 0);
  EXPECT_FALSE(Form->cbxAlpha->isEnabled());
  EXPECT_FALSE(Form->cbxMipMap->isEnabled());
  EXPECT_EQ(Form->FPixels.Width(), 0u);
  EXPECT_EQ(Form->lblName->text(), "short");
}

}  // namespace
}  // namespace quorbel::testing
