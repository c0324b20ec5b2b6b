/*
 * Tests the batch dialog on its own: its defaults and tab order, its layout under different fonts
 * and text lengths, and its buttons. The fixture builds the dialog directly with scripted answers
 * and two strings, and fills it with three lines. Layout that depends on being shown is measured
 * inside a runner set with TForm2::SetModalRunner, which ShowModal calls in place of waiting for a
 * user. That runner is static, so the tests that set one clear it again.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <filesystem>

#include <gtest/gtest.h>

#include "export/destination.h"
#include "qt/form2.h"
#include "tests/support/dictionary_writer.h"
#include "tests/support/scripted_dialogs.h"
#include "viewer_core/current_file.h"
#include "qt/tests/text_fit.h"

namespace quorbel {
namespace {

class Form2Test : public ::testing::Test {
protected:
  void SetUp() override {
    for (const char* line : {"01. a", "02. b", "03. c"}) Form.AddLine(line);
  }
  void TearDown() override { CurrentFileName.clear(); }

  std::vector<bool> Ticks() const {
    std::vector<bool> ticks;
    for (int k = 0; k < Form.clb->count(); ++k) ticks.push_back(Form.Checked(k));
    return ticks;
  }

  fixtures::TTempFolder Folder;
  fixtures::TScriptedDialogs Dialogs;
  // The form writes the confirmed destination into this string, so the odd starting value reveals
  // whether a click wrote anything.
  std::string ExportDir = "unchanged";
  std::string SubDir = "cars";
  TForm2 Form{nullptr, Dialogs, ExportDir, SubDir};
};

TEST_F(Form2Test, OpensWithItsDefaults) {
  // SetUp adds the lines without ticking them, so this shows that AddLine itself leaves a line
  // ticked.
  EXPECT_EQ(Ticks(), (std::vector<bool>{true, true, true}));
  EXPECT_FALSE(Form.cbx1->isChecked());
  EXPECT_TRUE(Form.cbx2->isChecked());
  EXPECT_TRUE(Form.cbx3->isChecked());
  EXPECT_EQ(Form.cbx2->text(), "Export alphas if available");
  EXPECT_EQ(Form.cbx3->text(), "Overwrite existing files");
  ASSERT_EQ(Form.cmbx->count(), 4);
  EXPECT_EQ(Form.cmbx->currentIndex(), 0);
  EXPECT_EQ(Form.cmbx->itemText(2), "32bit Targa Bitmap (*.tga)");
  EXPECT_EQ(Form.cmbx->itemText(3), "Portable Network Graphics (*.png)");  // after the three, which keep their numbers
  EXPECT_FALSE(Form.cmbx->isEditable());
  EXPECT_TRUE(Form.Button5->isDefault());
  EXPECT_EQ(Form.Label4->text(), "(Only mipmaps level 0 are exported!)");

  std::vector<QWidget*> chain;
  QWidget* at = Form.clb;
  // Walks the twelve tab stops starting at the list. The inner loop skips widgets that take no
  // focus and those nested inside a control, such as a list's viewport, because they are not
  // direct children of the form.
  for (int k = 0; k < 12; ++k, at = at->nextInFocusChain()) {
    while (at->focusPolicy() == Qt::NoFocus || at->parentWidget() != &Form) at = at->nextInFocusChain();
    chain.push_back(at);
  }
  const std::vector<QWidget*> order = {Form.clb,    Form.Button1, Form.Button2, Form.Button3,
                                       Form.edtPath, Form.Button4, Form.Button5, Form.Button6,
                                       Form.cbx1,    Form.cbx2,    Form.cbx3,    Form.cmbx};
  EXPECT_EQ(chain, order);
}

// In a font as narrow as the old one every text has room, and every control stands where
// the form description puts it.
TEST_F(Form2Test, KeepsTheDesignedPlacesWhereTheFontLeavesRoom) {
  QFont narrow = Form.font();
  narrow.setPixelSize(8);
  Form.setFont(narrow);
  // The places depend on the font, so the layout is worked out again after the change.
  Form.ArrangeControls();
  // One pixel more than the controls reach: the right column ends at 208 + 225 = 433 and the
  // bottom buttons at 163 + 25 = 188.
  EXPECT_EQ(Form.size(), QSize(434, 189));
  const std::pair<QWidget*, QRect> places[] = {
      {Form.Label1, {0, 0, 190, 13}},     {Form.clb, {0, 16, 201, 153}},      {Form.Button1, {0, 171, 65, 17}},
      {Form.Button2, {68, 171, 65, 17}},  {Form.Button3, {136, 171, 65, 17}}, {Form.Label2, {208, 0, 99, 13}},
      {Form.edtPath, {208, 16, 193, 21}}, {Form.Button4, {408, 16, 25, 21}},  {Form.cbx1, {208, 40, 225, 17}},
      {Form.cbx2, {208, 64, 225, 17}},    {Form.cbx3, {208, 88, 225, 17}},    {Form.Label4, {208, 114, 225, 13}},
      {Form.Label3, {208, 139, 53, 13}},  {Form.cmbx, {264, 136, 169, 21}},   {Form.Button6, {280, 163, 75, 25}},
      {Form.Button5, {358, 163, 75, 25}}};
  for (const auto& [control, place] : places)
    EXPECT_EQ(control->geometry(), place) << control->metaObject()->className() << " " << control->x();
}

// In the window's own font, with a long sub-directory name and a fourth format line of
// the length a later format brings, as the dialog is shown.
TEST_F(Form2Test, EveryTextShowsWholeAndNoControlCoversAnother) {
  // The long texts are set before ShowModal, so the layout has to make room for them by the time
  // the runner measures it.
  Form.cbx1->setText(QString::fromStdString(SubDirCaption("downtown_night")));
  Form.cmbx->addItem("Portable Network Graphics (*.png)");
  TForm2::SetModalRunner([](TForm2& dialog) {
    // Only direct children share the dialog's coordinates; the geometry of a deeper widget is
    // relative to its own parent and could not be compared here.
    const QList<QWidget*> controls = dialog.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (const QWidget* control : controls) {
      for (const testing::TTextFit& fit : testing::TextFits(*control)) EXPECT_TRUE(fit.Fits()) << fit;
      EXPECT_TRUE(dialog.rect().contains(control->geometry())) << control->metaObject()->className();
      // isVisibleTo asks whether a control would show once the dialog does, so the check works
      // even if the runner is called before the dialog is on screen. Hidden controls may overlap.
      for (const QWidget* other : controls)
        if (other != control && control->isVisibleTo(&dialog) && other->isVisibleTo(&dialog)) {
          EXPECT_FALSE(control->geometry().intersects(other->geometry()))
              << control->metaObject()->className() << " and " << other->metaObject()->className();
        }
    }
    // The columns keep their order: the list left of everything else.
    EXPECT_LT(dialog.clb->geometry().right(), dialog.Label2->x());
    return static_cast<int>(QDialog::Rejected);
  });
  Form.ShowModal();
  TForm2::SetModalRunner({});
  // Wider than the designed 434 pixels: the dialog grew to hold the texts.
  EXPECT_GT(Form.width(), 434);
}

// Each line shows whole: the list widens to its widest line, and where the screen has no
// room for that, scrolls sideways as far as the line goes.
TEST_F(Form2Test, ListShowsItsWidestLineWholeOrScrollsToIt) {
  // The name appears twice in a line, so 2 gives a short line and 40 one with at least 80 wide
  // letters. The form is kept between passes, so the second list also holds the first pass's line.
  for (const int repeat : {2, 40}) {
    const std::string name(static_cast<std::size_t>(repeat), 'W');
    Form.AddLine("04. " + name + " / " + name + "m  [8]  |  128 x 128 (16bit)");
    bool shown = false;
    TForm2::SetModalRunner([&](TForm2& dialog) {
      shown = true;
      dialog.show();  // lays out the list's viewport and scroll bars
      QCoreApplication::processEvents();
      QListWidget& list = *dialog.clb;
      QStyleOptionViewItem option;
      option.initFrom(&list);
      option.widget = &list;
      option.font = list.font();  // as the view draws its lines
      // Takes the width from the delegate's size hint for the last line, the one just added, so
      // the expected value does not come from the dialog's own layout code.
      const int line = QStyledItemDelegate().sizeHint(option, list.model()->index(list.count() - 1, 0)).width();
      const int screenWidth = dialog.screen()->availableGeometry().width();
      // The width the dialog would need is its present width with the viewport's share replaced by
      // the line's: with 434, 200 and 300 that is 434 + 300 - 200 = 534.
      const bool fitsScreen = screenWidth >= dialog.width() + line - list.viewport()->width();
      // Guards the test itself: with another font or screen, both lines might fit or neither, and
      // one branch below would go untested.
      EXPECT_EQ(fitsScreen, repeat == 2) << "the fixture's lines: one that fits, one that cannot";
      if (repeat == 2) {
        EXPECT_GE(list.viewport()->width(), line);
        EXPECT_EQ(list.horizontalScrollBar()->maximum(), 0);
      } else {
        EXPECT_LE(dialog.width(), screenWidth);
        // The scroll range plus the visible width is how far the list can reach: a 900 pixel line
        // in a 500 pixel viewport needs a maximum of at least 400.
        EXPECT_GE(list.horizontalScrollBar()->maximum() + list.viewport()->width(), line);
      }
      EXPECT_LT(list.geometry().right(), dialog.Label2->x());
      dialog.hide();
      return static_cast<int>(QDialog::Rejected);
    });
    Form.ShowModal();
    // The expectations sit inside the runner, so without this a dialog that never ran it would
    // pass.
    EXPECT_TRUE(shown);
  }
  TForm2::SetModalRunner({});
}

TEST_F(Form2Test, TickButtonsWorkOnEveryLine) {
  // A mixed start tells inverting from clearing: true, false, true must become false, true, false,
  // whereas a fully ticked list would end up empty either way.
  Form.clb->item(1)->setCheckState(Qt::Unchecked);
  Form.Button3->click();
  EXPECT_EQ(Ticks(), (std::vector<bool>{false, true, false}));
  Form.Button1->click();
  EXPECT_EQ(Ticks(), (std::vector<bool>{true, true, true}));
  Form.Button2->click();
  EXPECT_EQ(Ticks(), (std::vector<bool>{false, false, false}));
}

TEST_F(Form2Test, EmptyDestinationKeepsTheDialogOpen) {
  // A path of blanks and tabs counts as empty: the user gets one message, and no question about
  // creating a folder is asked.
  Form.edtPath->setText(" \t ");
  Form.Button5->click();
  EXPECT_NE(Form.result(), QDialog::Accepted);
  EXPECT_EQ(ExportDir, "unchanged");
  EXPECT_EQ(Dialogs.Count("question"), 0u);
  EXPECT_EQ(Dialogs.Count("message"), 1u);
}

// The buttons run the core's handlers on these controls; what the handlers decide is
// tested in viewer_core/tests/batch_dialog_test.cpp.
TEST_F(Form2Test, BrowseAndExportWorkOnThePathAndTheSubDirectoryBox) {
  Dialogs.FolderAnswers = {Folder.Path()};
  Form.Button4->click();
  EXPECT_EQ(Form.edtPath->text().toStdString(), Folder.Path());
  // The cars folder does not exist yet, so the export asks to create it, and the answer must be
  // waiting before Button5 is clicked.
  Dialogs.YesNoAnswers = {true};
  Form.cbx1->setChecked(true);
  Form.Button5->click();
  // The result joins the chosen folder and SubDir and ends in a slash.
  EXPECT_EQ(ExportDir, Folder.Path() + "/cars/");
  EXPECT_EQ(Form.result(), QDialog::Accepted);
  EXPECT_TRUE(std::filesystem::is_directory(Folder.File("cars")));
}

}  // namespace
}  // namespace quorbel
