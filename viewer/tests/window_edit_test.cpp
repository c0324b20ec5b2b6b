// The Edit menu and Save in the window: its items and keys reach the core, the title marks
// unsaved changes, and closing asks about them first.
#include <QAction>
#include <QMenu>
#include <QTest>

#include "model/model_reader.h"
#include "model/texture_names.h"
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
  // An empty shortcut text means that the item has no key.
  const TItem items[] = {{Form->Save1, "&Save", ""},
                         {Form->SaveAs1, "Save &As...", ""},
                         {Form->ImportImage1, "&Import Image...", "Ctrl+I"},
                         {Form->ReplaceWithImage1, "Re&place with Image...", ""},
                         {Form->Rename1, "Re&name...", "F2"},
                         {Form->Delete1, "&Delete", "Del"}};
  for (const TItem& item : items) {
    EXPECT_EQ(item.Action->text(), item.Caption);
    EXPECT_EQ(item.Action->shortcut().toString(), item.Shortcut) << item.Caption;
  }
  EXPECT_EQ(Form->Edit1->title(), "&Edit");
  // Comparing the whole list checks the order too, and that no other item has slipped in.
  EXPECT_EQ(Form->Edit1->actions(), (QList<QAction*>{Form->ImportImage1, Form->ReplaceWithImage1, Form->Rename1, Form->Delete1}));
}

TEST_F(WindowTest, KeysChangeTheListAndClosingAsksAboutTheChange) {
  const std::string path = Write("walls.txd", TwoTextures());
  Open(path);
  Form->show();
  QApplication::setActiveWindow(Form.get());
  // Shortcuts and key presses only reach an active window, so the test stops here if activation
  // fails.
  ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
  Form->lb->setFocus();

  // Each answer is queued before its key press, because the dialog is asked while keyClick runs.
  Dialogs.TextAnswers.push_back("wall");
  QTest::keyClick(Form->lb, Qt::Key_F2);
  ASSERT_EQ(Dialogs.Count("text"), 1u);
  EXPECT_EQ(Form->lblName->text(), "wall");
  // The star directly after the file name marks the unsaved change.
  EXPECT_EQ(Title(), "Quorbel 1.2 - walls.txd* - 2 texture(s)");

  // Confirms the deletion of the renamed first texture, which leaves "road".
  Dialogs.YesNoAnswers.push_back(true);
  QTest::keyClick(Form->lb, Qt::Key_Delete);
  EXPECT_EQ(Form->lb->Count(), 1);

  // Cancel must keep the window open with its change; the Yes that follows saves and then lets it
  // close.
  Dialogs.YesNoCancelAnswers.push_back(TAnswer::Cancel);
  EXPECT_FALSE(Form->close());
  EXPECT_TRUE(Form->isVisible());
  Dialogs.YesNoCancelAnswers.push_back(TAnswer::Yes);
  EXPECT_TRUE(Form->close());
  EXPECT_EQ(Dialogs.Count("choice"), 2u);
  EXPECT_EQ(Errors(), 0u);
  // Read back from disk, since only the file can show that Yes wrote both edits to the same path.
  const TTextureDictionary saved = ReadTextureDictionary(TFileSource(path));
  ASSERT_EQ(saved.Textures.size(), 1u);
  EXPECT_EQ(TextureName(saved.Textures[0]), "road");
}

}  // namespace
}  // namespace quorbel::testing
