// The display of the selected texture: selection, choosers, status text, stretch.
#include <QAction>
#include <QLocale>
#include <QTest>
#include <filesystem>

#include "window_fixture.h"
#include "qt/texture_list.h"
#include "viewer_core/list_colours.h"

namespace quorbel::testing {
namespace {

class DisplayTest : public WindowTest {
protected:
  void SetUp() override {
    WindowTest::SetUp();
    Path = Write("good.txd", DisplayDictionary());
    Open(Path);
  }
  void SelectByUser(int row) {
    QTest::mouseClick(Form->lb->viewport(), Qt::LeftButton, {},
                      Form->lb->visualRect(Form->lb->model()->index(row, 0)).center());
  }
  std::string Path;
};

TEST_F(DisplayTest, UserSelectionShowsTheTextureSelectionFromCodeDoesNot) {
  Form->show();
  Form->lb->setFocus();
  QTest::keyClick(Form->lb, Qt::Key_Down);
  EXPECT_EQ(Form->lb->ItemIndex(), 1);
  EXPECT_EQ(Form->lblName->text(), "glass / glassm");
  EXPECT_EQ(Status().substr(0, 20), "Texture 2 - Mipmap 0");

  Form->lb->SetItemIndex(0);
  EXPECT_EQ(Form->lblName->text(), "glass / glassm");
  EXPECT_EQ(Status().substr(0, 9), "Texture 2");

  SelectByUser(0);
  EXPECT_EQ(Form->lblName->text(), "brick");
  EXPECT_EQ(Status().substr(0, 9), "Texture 1");
}

TEST_F(DisplayTest, AlphaBoxShowsTheAlphaChannelInGrey) {
  SelectByUser(1);
  EXPECT_TRUE(Form->cbxAlpha->isEnabled());
  EXPECT_EQ(PixelAt(0, 0), qRgb(0, 0, 248));

  Form->cbxAlpha->click();
  EXPECT_EQ(PixelAt(3, 3), qRgb(85, 85, 85));  // alpha 5 widened to 85
  EXPECT_EQ(Status().substr(0, 28), "Texture 2 (alpha) - Mipmap 0");

  Form->cbxAlpha->click();
  EXPECT_EQ(PixelAt(3, 3), qRgb(0, 0, 248));
  EXPECT_EQ(Status().substr(0, 20), "Texture 2 - Mipmap 0");
}

TEST_F(DisplayTest, TickedAlphaBoxHasNoEffectOnATextureWithoutAlpha) {
  SelectByUser(1);
  Form->cbxAlpha->click();
  SelectByUser(0);
  EXPECT_TRUE(Form->cbxAlpha->isChecked());
  EXPECT_FALSE(Form->cbxAlpha->isEnabled());
  EXPECT_EQ(PixelAt(0, 0), qRgb(248, 0, 0));
  EXPECT_EQ(Status().find("(alpha)"), std::string::npos);
  SelectByUser(1);  // the tick still there shows the next alpha texture's channel at once
  EXPECT_EQ(PixelAt(0, 0), qRgb(85, 85, 85));
}

TEST_F(DisplayTest, MipmapChoiceShowsThatLevelAndReloadReturnsToLevelZero) {
  Form->show();
  Form->cbxMipMap->setFocus();
  QTest::keyClick(Form->cbxMipMap, Qt::Key_Down);  // the user picks level 1
  ASSERT_EQ(Form->cbxMipMap->currentIndex(), 1);
  EXPECT_EQ(Form->Picture().size(), QSize(4, 4));
  EXPECT_EQ(PixelAt(0, 0), qRgb(0, 0, 248));
  EXPECT_NE(Status().find("Mipmap 1 loaded"), std::string::npos);
  EXPECT_NE(Status().find("Image offset: 0x00B4; size: 0x0008"), std::string::npos);

  // Reload reads the file again: the picture follows a changed file.
  fixtures::TDictionaryWriter changed;
  TTextureSpec blue = ColourTexture("brick");
  blue.Levels[0] = Repeat(SolidBlock(Blue565), 4);
  fixtures::SaveFile(Path, changed.Add(blue).Bytes());
  Form->Reload1->trigger();
  EXPECT_EQ(Form->cbxMipMap->currentIndex(), 0);
  EXPECT_EQ(Form->Picture().size(), QSize(8, 8));
  EXPECT_EQ(PixelAt(0, 0), qRgb(0, 0, 248));
  EXPECT_EQ(Form->lb->Count(), 4);  // the catalogue is not read again
}

// Events handled before the decoding may load another dictionary with fewer textures; the
// display that was under way must not look its texture up beyond the new catalogue.
TEST_F(DisplayTest, CatalogueReplacedWhileMessagesRunStopsTheOuterDisplay) {
  const std::string other = Write("one.txd", fixtures::TDictionaryWriter().Add(AlphaTexture("only", "")));
  Form->lb->SetItemIndex(1);
  QMetaObject::invokeMethod(Form.get(), [&] { Open(other); }, Qt::QueuedConnection);
  Form->ShowTexture();
  EXPECT_EQ(Form->FTextures.size(), 1u);
  // What stands is the inner display's: texture 1 of the new file.
  EXPECT_EQ(Form->Picture().size(), QSize(4, 4));
  EXPECT_EQ(PixelAt(0, 0), qRgb(0, 0, 248));
  EXPECT_EQ(Status().substr(0, 20), "Texture 1 - Mipmap 0");
  EXPECT_EQ(Errors(), 0u);
}

// The same, when the new catalogue is long enough but holds a texture at that place that
// is not decoded: the outer display must not decode it.
TEST_F(DisplayTest, CatalogueReplacedByAnUndecodedTextureStopsTheOuterDisplay) {
  const std::string other = Write("mixed.txd", fixtures::TDictionaryWriter()
                                                  .Add(AlphaTexture("only", ""))
                                                  .Add({.Name = "raw", .Width = 4, .Height = 4, .Depth = 32,
                                                        .Compression = 0, .Levels = {fixtures::TBytes(64, 0x55)}}));
  Form->lb->SetItemIndex(1);
  QMetaObject::invokeMethod(Form.get(), [&] { Open(other); }, Qt::QueuedConnection);
  Form->ShowTexture();
  ASSERT_EQ(Form->FTextures.size(), 2u);
  EXPECT_EQ(Form->Picture().size(), QSize(4, 4)) << "the inner display of texture 1 stands";
  EXPECT_EQ(PixelAt(0, 0), qRgb(0, 0, 248));
  EXPECT_EQ(Errors(), 0u);
}

// The seconds take the decimal separator of Qt's locale; the rest of the status line is
// the core's (viewer_core/tests/core_display_test.cpp).
TEST_F(DisplayTest, StatusTextTakesTheLocalesDecimalSeparator) {
  QLocale::setDefault(QLocale(QLocale::German));
  Clock.Ticks->assign({1000, 1047});
  Form->Reload1->trigger();
  QLocale::setDefault(QLocale::c());
  EXPECT_EQ(Status(), "Texture 1 - Mipmap 0 loaded within 0,047 seconds. Image offset: 0x0090; size: 0x0020");
}

TEST_F(DisplayTest, StretchImageTogglesWithItsCheckMark) {
  Form->show();
  Form->resize(800, 600);
  QCoreApplication::processEvents();
  ASSERT_FALSE(Form->Stretch1->isChecked());
  const QRect centred = Form->Image1->PictureRect();
  EXPECT_EQ(centred.size(), QSize(8, 8));
  EXPECT_EQ(centred.topLeft(), QPoint((Form->Image1->width() - 8) / 2, (Form->Image1->height() - 8) / 2));

  Form->Stretch1->trigger();
  EXPECT_TRUE(Form->Stretch1->isChecked());
  EXPECT_TRUE(Form->Image1->Stretch());
  EXPECT_EQ(Form->Image1->PictureRect(), Form->Image1->rect());

  Form->Stretch1->trigger();
  EXPECT_FALSE(Form->Stretch1->isChecked());
  EXPECT_FALSE(Form->Image1->Stretch());
  EXPECT_EQ(Form->Image1->PictureRect(), centred);
}

}  // namespace
}  // namespace quorbel::testing

namespace quorbel::testing {
namespace {

// Whether some pixel is the text colour blended with the white background, as smoothed
// glyph edges are: the colour's full channels stay 255 or its own level, the others
// move together.
// Returns the leftmost column of such a pixel, -1 when there is none.
int FirstColumnOf(const QImage& image, QRgb colour) {
  for (int x = 0; x < image.width(); ++x)
    for (int y = 0; y < image.height(); ++y) {
      const QRgb p = image.pixel(x, y);
      const int r = qRed(p), g = qGreen(p), b = qBlue(p);
      if (p == qRgb(255, 255, 255)) continue;
      if (colour == qRgb(0, 0, 255) && b == 255 && r == g && r < 160) return x;
      if (colour == qRgb(255, 0, 0) && r == 255 && g == b && g < 160) return x;
      if (colour == qRgb(0, 128, 0) && r == b && g > r + 40 && r < 160) return x;
      if (colour == qRgb(128, 128, 128) && r == g && g == b && r < 160) return x;
    }
  return -1;
}

TEST_F(WindowTest, ListLinesAreDrawnInFourColoursFromTwoPixelsIn) {
  Open(Write("good.txd", fixtures::TDictionaryWriter().Add(ColourTexture("brick")).Add(ColourTexture("stone"))));
  Form->show();
  Form->resize(800, 600);
  QCoreApplication::processEvents();
  EXPECT_EQ(Form->lb->sizeHintForRow(0), TListLineDelegate::LineHeight);
  const QRect row = Form->lb->visualRect(Form->lb->model()->index(1, 0));  // not selected
  EXPECT_EQ(row.height(), 13);
  const QImage line = Form->lb->viewport()->grab(row).toImage();
  // Number blue, name green, mipmap count red, size grey, from left to right.
  int previous = 1;
  for (QRgb colour : {qRgb(0, 0, 255), qRgb(0, 128, 0), qRgb(255, 0, 0), qRgb(128, 128, 128)}) {
    const int first = FirstColumnOf(line, colour);
    EXPECT_GT(first, previous) << std::hex << colour;
    previous = first;
  }
  const QRgb background = line.pixel(0, 0);
  for (int y = 0; y < line.height(); ++y)
    for (int x = 0; x < 2; ++x) EXPECT_EQ(line.pixel(x, y), background) << x << "," << y;
}

// The selected line stands on the light selection colour both windows share, each piece
// in its darker shade (the glyphs' fully covered pixels take the pen's colour, give or
// take the rounding of the smoothing), in the same order from the left; the other lines
// keep the list's own background.
bool Near(QRgb a, QRgb b) {
  return std::abs(qRed(a) - qRed(b)) <= 4 && std::abs(qGreen(a) - qGreen(b)) <= 4 && std::abs(qBlue(a) - qBlue(b)) <= 4;
}

TEST_F(WindowTest, SelectedLineIsDrawnInDarkerShadesOnItsOwnSelectionColour) {
  Open(Write("good.txd", fixtures::TDictionaryWriter().Add(ColourTexture("brick")).Add(ColourTexture("stone"))));
  Form->show();
  Form->resize(800, 600);
  QCoreApplication::processEvents();
  ASSERT_EQ(Form->lb->ItemIndex(), 0);
  const QImage line = Form->lb->viewport()->grab(Form->lb->visualRect(Form->lb->model()->index(0, 0))).toImage();
  const TLineColours selected = ListLineColours(true);
  const auto rgb = [](TRgb colour) { return qRgb(colour.R, colour.G, colour.B); };
  EXPECT_EQ(line.pixel(line.width() - 4, line.height() / 2), rgb(selected.Background));
  int previous = 1;
  for (const TRgb shade : selected.Pieces) {
    int first = -1;
    for (int x = 0; x < line.width() && first < 0; ++x)
      for (int y = 0; y < line.height() && first < 0; ++y)
        if (Near(line.pixel(x, y), rgb(shade))) first = x;
    EXPECT_GT(first, previous) << std::hex << rgb(shade);
    previous = first;
  }
  const QImage plain = Form->lb->viewport()->grab(Form->lb->visualRect(Form->lb->model()->index(1, 0))).toImage();
  EXPECT_EQ(plain.pixel(plain.width() - 4, plain.height() / 2), Form->lb->palette().base().color().rgb());
}

}  // namespace
}  // namespace quorbel::testing
