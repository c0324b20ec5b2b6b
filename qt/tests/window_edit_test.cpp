// The Edit menu and Save in the window: its items and keys reach the core, the title marks
// unsaved changes, Undo takes them back, and closing asks about them first.
#include <QAction>
#include <QFileDialog>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include "model/model_reader.h"
#include "model/texture_names.h"
#include "qt/qt_dialogs.h"
#include "viewer_core/captions.h"
#include "window_fixture.h"

namespace quorbel::testing {
namespace {

fixtures::TDictionaryWriter TwoTextures() {
  return std::move(fixtures::TDictionaryWriter().Add(ColourTexture("brick")).Add(ColourTexture("road")));
}

TEST_F(WindowTest, EditMenuItemsAndFileSaveItems) {
  struct TItem {
    QAction* Action;
    const char* Caption;
    const char* Shortcut;
  };
  const TItem items[] = {{Form->Save1, "&Save", "Shift+F12"},
                         {Form->SaveAs1, "Save &As...", ""},
                         {Form->Undo1, "&Undo", "Ctrl+Z"},
                         {Form->ImportImage1, "&Import Image...", "Ctrl+I"},
                         {Form->ReplaceWithImage1, "Re&place with Image...", ""},
                         {Form->Rename1, "Re&name...", "F2"},
                         {Form->Delete1, "&Delete", "Del"}};
  for (const TItem& item : items) {
    EXPECT_EQ(item.Action->text(), item.Caption);
    EXPECT_EQ(item.Action->shortcut().toString(), item.Shortcut) << item.Caption;
  }
  EXPECT_EQ(Form->Edit1->title(), "&Edit");
  EXPECT_EQ(Form->Edit1->actions(), (QList<QAction*>{Form->Undo1, Form->N5, Form->ImportImage1, Form->ReplaceWithImage1,
                                                     Form->Rename1, Form->Delete1}));
  EXPECT_TRUE(Form->N5->isSeparator());
  EXPECT_FALSE(Form->Undo1->isEnabled());  // nothing to undo yet
}

TEST_F(WindowTest, KeysChangeTheListAndClosingAsksAboutTheChange) {
  const std::string path = Write("walls.txd", TwoTextures());
  Open(path);
  Form->show();
  QApplication::setActiveWindow(Form.get());
  ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
  Form->lb->setFocus();

  Dialogs.TextAnswers.push_back("wall");
  QTest::keyClick(Form->lb, Qt::Key_F2);
  ASSERT_EQ(Dialogs.Count("text"), 1u);
  EXPECT_EQ(Form->lblName->text(), "wall");
  EXPECT_EQ(Title(), "Quorbel 1.2 - walls.txd* - 2 texture(s)");

  Dialogs.YesNoAnswers.push_back(true);
  QTest::keyClick(Form->lb, Qt::Key_Delete);
  EXPECT_EQ(Form->lb->Count(), 1);

  Dialogs.YesNoCancelAnswers.push_back(TAnswer::Cancel);
  EXPECT_FALSE(Form->close());
  EXPECT_TRUE(Form->isVisible());
  Dialogs.YesNoCancelAnswers.push_back(TAnswer::Yes);
  EXPECT_TRUE(Form->close());
  EXPECT_EQ(Dialogs.Count("choice"), 2u);
  EXPECT_EQ(Errors(), 0u);
  const TTextureDictionary saved = ReadTextureDictionary(TFileSource(path));
  ASSERT_EQ(saved.Textures.size(), 1u);
  EXPECT_EQ(TextureName(saved.Textures[0]), "road");
}

// Ctrl+Z takes the last change back and is disabled with nothing left to take back;
// Shift+F12 saves the state Undo went back to.
TEST_F(WindowTest, CtrlZUndoesAndShiftF12Saves) {
  const std::string path = Write("walls.txd", TwoTextures());
  Open(path);
  Form->show();
  QApplication::setActiveWindow(Form.get());
  ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
  Form->lb->setFocus();

  Dialogs.YesNoAnswers = {true};
  QTest::keyClick(Form->lb, Qt::Key_Delete);
  Dialogs.TextAnswers = {"wall"};
  QTest::keyClick(Form->lb, Qt::Key_F2);
  ASSERT_EQ(Form->lb->Count(), 1);
  EXPECT_EQ(Form->lblName->text(), "wall");
  EXPECT_TRUE(Form->Undo1->isEnabled());

  QTest::keyClick(Form->lb, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Form->lblName->text(), "road");
  EXPECT_EQ(Form->lb->Count(), 1);
  EXPECT_EQ(Title(), "Quorbel 1.2 - walls.txd* - 1 texture(s)");

  QTest::keyClick(Form->lb, Qt::Key_F12, Qt::ShiftModifier);
  EXPECT_EQ(Errors(), 0u);
  EXPECT_EQ(Title(), "Quorbel 1.2 - walls.txd - 1 texture(s)");
  EXPECT_FALSE(Form->Undo1->isEnabled());
  const TTextureDictionary saved = ReadTextureDictionary(TFileSource(path));
  ASSERT_EQ(saved.Textures.size(), 1u);
  EXPECT_EQ(TextureName(saved.Textures[0]), "road");

  const std::size_t asked = Dialogs.Calls.size();
  QTest::keyClick(Form->lb, Qt::Key_Z, Qt::ControlModifier);  // disabled: nothing happens
  EXPECT_EQ(Form->lb->Count(), 1);
  EXPECT_EQ(Title(), "Quorbel 1.2 - walls.txd - 1 texture(s)");
  EXPECT_EQ(Dialogs.Calls.size(), asked);
}

// The real save dialog: the dictionary's Save As has a title of its own, the picture's save
// dialog keeps Qt's own one.
TEST(QtSaveDialog, TitleIsTheRequestsOrQtsOwn) {
  struct TCase {
    std::string Title;
    QString Shown;
  };
  for (const TCase& c : {TCase{"", "Save As"}, TCase{captions::SaveDictionaryTitle, "Save Dictionary As"}}) {
    QWidget parent;
    TQtDialogs dialogs(&parent);
    QString shown;
    QTimer answer;  // polls until the dialog runs its own loop, then reads and closes it
    QObject::connect(&answer, &QTimer::timeout, [&] {
      auto* dialog = parent.findChild<QFileDialog*>();
      if (!dialog || !dialog->isVisible()) return;
      shown = dialog->windowTitle();
      dialog->reject();
      answer.stop();
    });
    answer.start(10);
    TSaveRequest request;
    request.Filter = captions::DictionaryFilter;
    request.Title = c.Title;
    EXPECT_FALSE(dialogs.ChooseFileToSave(request));
    EXPECT_EQ(shown, c.Shown) << c.Title;
  }
}

}  // namespace
}  // namespace quorbel::testing
