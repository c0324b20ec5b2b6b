// Start-up: the self-maximise, and the menu's own commands. The command line is the
// core's (viewer_core/tests/core_start_test.cpp).
#include <QAction>
#include <QMenu>
#include <QTest>
#include <filesystem>

#include "viewer_core/about_text.h"
#include "window_fixture.h"

namespace quorbel::testing {
namespace {

// Drives a window from FormCreate, which takes the start-up file's path, through the menu's Exit
// and About commands. FormCreate only posts the maximising, so the tests must run the event loop
// before they look at the window's state.
fixtures::TDictionaryWriter OneTexture(const std::string& name) {
  return fixtures::TDictionaryWriter().Add(ColourTexture(name));
}

TEST_F(WindowTest, MaximisesAfterAGoodStartButNotAfterALoadError) {
  Form->FormCreate({Write("good.txd", OneTexture("a"))});
  EXPECT_FALSE(Form->isMaximized()) << "posted, not done at once";
  QCoreApplication::processEvents();
  EXPECT_TRUE(Form->isMaximized());

  TTextureSpec flat = ColourTexture("flat");
  // No height makes the load report an error, yet the title still counts the texture.
  flat.Height = 0;
  // A fresh window, as the first is already maximised. Both share the scripted dialogs, so the
  // single error counted below also shows that the good start raised none.
  auto second = std::make_unique<TForm1>(Dialogs);
  second->FormCreate({Write("flat.txd", fixtures::TDictionaryWriter().Add(flat))});
  EXPECT_EQ(Errors(), 1u);
  // Without this a maximise still waiting in the queue would go unnoticed.
  QCoreApplication::processEvents();
  EXPECT_FALSE(second->isMaximized());
  EXPECT_EQ(second->windowTitle(), "Quorbel 1.2 - flat.txd - 1 texture(s)");
}

TEST_F(WindowTest, CtrlXRunsExitWhereverTheFocusIs) {
  // The unary plus turns each lambda into a plain function pointer, giving the braced list one
  // element type.
  for (QWidget* (*focus)(TForm1&) : {+[](TForm1& f) -> QWidget* { return f.lb; },
                                     +[](TForm1& f) -> QWidget* { return f.cbxMipMap; },
                                     +[](TForm1& f) -> QWidget* { return f.cbxAlpha; }}) {
    // Exit hid the window in the round before, and a shortcut needs its window active, so both are
    // restored for each focus target.
    Form->show();
    QApplication::setActiveWindow(Form.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
    QWidget* target = focus(*Form);
    target->setFocus();
    QTest::keyClick(target, Qt::Key_X, Qt::ControlModifier);
    EXPECT_FALSE(Form->isVisible()) << target->metaObject()->className();
  }
}

TEST_F(WindowTest, MenuCaptionsAndShortcuts) {
  struct TItem {
    QAction* Action;
    const char* Caption;
    const char* Shortcut;
  };
  const TItem items[] = {{Form->Open1, "&Open...", "Ctrl+O"},       {Form->SaveImage1, "&Actual Image...", "Ctrl+S"},
                         {Form->AllTexturesinfile1, "&Several Textures...", "Ctrl+E"},
                         {Form->Exit1, "&Exit", "Ctrl+X"},         {Form->Reload1, "&Reload", "Ctrl+R"},
                         {Form->Stretch1, "&Stretch Image", ""},   {Form->RegisterFileType1, "&Register &File Type", ""},
                         {Form->About1, "&About...", ""}};
  for (const TItem& item : items) {
    EXPECT_EQ(item.Action->text(), item.Caption);
    // An action without a shortcut has an empty key sequence, which toString gives as an empty
    // string.
    EXPECT_EQ(item.Action->shortcut().toString(), item.Shortcut) << item.Caption;
  }
  EXPECT_TRUE(Form->Stretch1->isCheckable());
  EXPECT_EQ(Form->Extract1->title(), "E&xtract");
}

TEST_F(WindowTest, AboutShowsTheFourteenLines) {
  Form->About1->trigger();
  // Stops the test here when no box came, before back() would read an empty list.
  ASSERT_EQ(Dialogs.Count("message"), 1u);
  EXPECT_EQ(Dialogs.Calls.back().Text, AboutText());
}

}  // namespace
}  // namespace quorbel::testing
