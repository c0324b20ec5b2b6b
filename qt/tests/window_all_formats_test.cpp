// Options > Decode All Formats: the detail panel, the chooser and the display of every
// raster format, and the return to the block-only display when it is unchecked.
#include <QAction>
#include <QMenu>
#include <QTest>

#include "tests/support/raster_writer.h"
#include "qt/elided_label.h"
#include "window_fixture.h"

namespace quorbel::testing {
namespace {

class AllFormatsTest : public WindowTest {
protected:
  void SetUp() override {
    WindowTest::SetUp();
    Open(Write("formats.txd", FormatsDictionary()));
  }
  void Select(int row) {
    Form->lb->SetItemIndex(row);
    Form->RunHandler([this] { Form->lbClick(); });
  }
  void Toggle() { Form->DecodeAllFormats1->trigger(); }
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

// The arrow keys in the list pass a texture that cannot be decoded without a box: the
// status bar names it with the reason and the format label marks it.
TEST_F(AllFormatsTest, ArrowKeysPassARefusedTextureWithoutABox) {
  Toggle();
  Form->show();
  Form->lb->setFocus();
  Select(3);
  ASSERT_FALSE(Form->Picture().isNull());
  QTest::keyClick(Form->lb, Qt::Key_Down);
  ASSERT_EQ(Form->lb->ItemIndex(), 4);
  EXPECT_EQ(Errors(), 0u);
  EXPECT_EQ(Dialogs.Count("message"), 0u);
  EXPECT_EQ(Status().rfind("Cannot decode texture \"short\": ", 0), 0u) << Status();
  EXPECT_EQ(Form->lblFormat->text(), "32bit; 8888 - cannot decode");
  EXPECT_EQ(Form->lblName->text(), "short");
  EXPECT_TRUE(Form->Picture().isNull());
  EXPECT_FALSE(Form->cbxAlpha->isEnabled());
  EXPECT_EQ(Form->FPixels.Width(), 0u);
  QTest::keyClick(Form->lb, Qt::Key_Up);
  EXPECT_EQ(Form->lblFormat->text(), "16bit; DXT5 Compressed");
  EXPECT_FALSE(Form->Picture().isNull());
}

// A label longer than the room the panel makes for the design's texts (a cube map's level
// that cannot be decoded) ends in an ellipsis inside its label and shows whole as its tip.
TEST_F(AllFormatsTest, LongFormatLabelEndsInAnEllipsisAndShowsWholeAsItsTip) {
  using namespace fixtures;
  Open(Write("cube.txd", TDictionaryWriter().Add(D3D9Texture({.Name = "sky", .RasterFormat = 0, .D3DFormat = D3DA8,
                                                               .Flags = D3D9CubeMap | D3D9Alpha, .Depth = 8,
                                                               .Width = 64, .Height = 64, .Levels = {{0x10}}}))));
  Form->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
  Toggle();
  const QString whole = "8bit; A8 (Direct3D 9, cube map: first face) - cannot decode";
  EXPECT_EQ(Form->lblFormat->FullText(), whole);
  const QString shown = Form->lblFormat->text();
  ASSERT_NE(shown, whole) << "the text is expected to run past the panel's room";
  EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
  EXPECT_TRUE(whole.startsWith(shown.chopped(1))) << shown.toStdString();
  EXPECT_LE(Form->lblFormat->fontMetrics().horizontalAdvance(shown), Form->lblFormat->contentsRect().width());
  EXPECT_EQ(Form->lblFormat->toolTip(), whole);

  Open(Write("formats.txd", FormatsDictionary()));  // a short label shows whole, with no tip
  EXPECT_EQ(Form->lblFormat->text(), Form->lblFormat->FullText());
  EXPECT_TRUE(Form->lblFormat->toolTip().isEmpty());
}

}  // namespace
}  // namespace quorbel::testing
