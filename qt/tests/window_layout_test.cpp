// The detail panel and the mipmap chooser at the window's start-up size: every text shows
// whole in the font that stands in for the old one, and the chooser keeps one width.
#include <QScrollBar>
#include <QTest>
#include <algorithm>
#include <set>

#include "text_fit.h"
#include "window_fixture.h"

namespace quorbel::testing {
namespace {

// After a small texture, whose display lets the window maximise, the largest numbers the
// texts can carry: 65535 x 65535 with alpha and 255 levels, each
// level read as 65535 x 65535 (its stored size is 65535 squared, read again past the end
// of the file), so the chooser's last line is "254 - 65535 x 65535"; and a depth of 255
// for the longest format text.
fixtures::TDictionaryWriter LargestNumbers() {
  return fixtures::TDictionaryWriter()
      .Add(ColourTexture("small"))
      .Add({.Name = "largest", .Width = 65535, .Height = 65535, .Compression = 3, .Levels = {TBytes{}},
            .MipCount = 255, .StoredSizes = {65535u * 65535u}})
      .Add({.Name = "raw", .AlphaFlag = 1, .Width = 65535, .Height = 65535, .Depth = 255, .Compression = 0})
      .Add({.Name = "odd", .Width = 65535, .Height = 65535, .Depth = 255, .Compression = 2})
      .Add(AlphaTexture("glass", "glassm"));
}

TEST_F(WindowTest, DetailTextsShowWholeAndTheChooserKeepsItsWidth) {
  Form->FormCreate({Write("largest.txd", LargestNumbers())});
  Form->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
  ASSERT_TRUE(Form->isMaximized());
  ASSERT_EQ(Form->lb->Count(), 5);

  std::set<int> chooserWidths;
  for (int row = 0; row < Form->lb->Count(); ++row) {
    Form->lb->SetItemIndex(row);
    Form->RunHandler([this] { Form->lbClick(); });
    chooserWidths.insert(Form->cbxMipMap->width());
    for (const QWidget* control : std::initializer_list<const QWidget*>{
             Form->cbxAlpha, Form->Label1, Form->cbxMipMap, Form->Label4, Form->Label2, Form->Label3, Form->lblName,
             Form->lblDimensions, Form->lblFormat}) {
      for (const TTextFit& fit : TextFits(*control)) EXPECT_TRUE(fit.Fits()) << "line " << row << ": " << fit;
    }
  }
  EXPECT_EQ(chooserWidths.size(), 1u);

  // The texts that the largest numbers give, so that the table above cannot pass on
  // short texts.
  Form->lb->SetItemIndex(1);
  Form->RunHandler([this] { Form->lbClick(); });
  EXPECT_EQ(Form->lblDimensions->text(), "65535 x 65535 Pixel; Alpha; 255 Mipmaps");
  ASSERT_EQ(Form->cbxMipMap->count(), 255);
  EXPECT_EQ(Form->cbxMipMap->itemText(254), "254 - 65535 x 65535");
  Form->lb->SetItemIndex(2);
  Form->RunHandler([this] { Form->lbClick(); });
  EXPECT_EQ(Form->lblFormat->text(), "255bit; Uncompressed");
}

// The widest drawn line, measured as the delegate draws it.
int WidestDrawnLine(const TTextureList& list) {
  int widest = 0;
  for (int row = 0; row < list.Count(); ++row)
    widest = std::max(widest, DrawnLineWidth(list.fontMetrics(), list.Line(row)));
  return widest;
}

// The left column widens until the longest line shows whole, up to a third of the window;
// beyond that the list scrolls sideways as far as the line goes. Short lines leave the
// column as wide as the detail panel needs.
TEST_F(WindowTest, ListColumnWidensToTheLongestLineUpToAThirdOfTheWindow) {
  Form->show();
  Form->resize(1500, 600);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
  const int least = Form->Panel1->width();

  const std::string name = "stripes_alpha_long_name";
  Open(Write("long.txd",
             fixtures::TDictionaryWriter().Add(ColourTexture("brick")).Add(AlphaTexture(name, name + "m"))));
  QCoreApplication::processEvents();
  const int widest = WidestDrawnLine(*Form->lb);
  ASSERT_GT(widest, least) << "a line too long for the detail panel's width";
  ASSERT_LT(widest, 1500 / 3);
  EXPECT_GE(Form->lb->viewport()->width(), widest);
  EXPECT_FALSE(Form->lb->horizontalScrollBar()->isVisible());
  EXPECT_LE(Form->Panel1->width(), widest + 60) << "no wider than the line and the list's frame and bar";

  for (const int third : {least + 20, least - 100}) {  // short of the line; short of the detail panel too
    Form->resize(3 * third, 600);
    QCoreApplication::processEvents();
    EXPECT_EQ(Form->Panel1->width(), std::max(third, least));
    ASSERT_TRUE(Form->lb->horizontalScrollBar()->isVisible());
    EXPECT_GE(Form->lb->horizontalScrollBar()->maximum() + Form->lb->viewport()->width(), widest);
  }

  Form->resize(1500, 600);
  Open(Write("short.txd", fixtures::TDictionaryWriter().Add(ColourTexture("brick"))));
  QCoreApplication::processEvents();
  EXPECT_EQ(Form->Panel1->width(), least);
  EXPECT_FALSE(Form->lb->horizontalScrollBar()->isVisible());
}

}  // namespace
}  // namespace quorbel::testing
