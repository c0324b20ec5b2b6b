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

TEST_F(AllFormatsTest, RefusedTextureIsNamedAndLeavesNothingOfTheOneBefore) {
  Toggle();
  Select(2);
  ASSERT_FALSE(Form->Picture().isNull());
  Select(4);
  ASSERT_EQ(Errors(), 1u);
  EXPECT_EQ(Dialogs.Calls.back().Text.rfind("Cannot decode texture \"short\": ", 0), 0u) << Dialogs.Calls.back().Text;
  EXPECT_TRUE(Form->Picture().isNull());
  EXPECT_EQ(Status(), "");
  // The record is sound and shows; only its level is refused.
  EXPECT_EQ(Form->lblFormat->text(), "32bit; 8888");
  EXPECT_EQ(Form->cbxMipMap->count(), 1);
  EXPECT_FALSE(Form->cbxAlpha->isEnabled());
  EXPECT_FALSE(Form->cbxMipMap->isEnabled());
  EXPECT_EQ(Form->FPixels.Width(), 0u);
  EXPECT_EQ(Form->lblName->text(), "short");
}

}  // namespace
}  // namespace quorbel::testing
