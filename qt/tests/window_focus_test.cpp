// The keyboard after a dialog: a window manager may leave the activation elsewhere when a
// modal dialog closes (after the batch run's question the keyboard at times reached no
// window until a click); the main window takes it back after every box and dialog.
#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QTimer>

#include "qt/form2.h"
#include "qt/qt_dialogs.h"
#include "window_fixture.h"

namespace quorbel::testing {
namespace {

class FocusTest : public WindowTest {
protected:
  void SetUp() override {
    WindowTest::SetUp();
    Open(Write("good.txd", DisplayDictionary()));
    Form->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
  }
  void TearDown() override {
    TForm2::SetModalRunner({});
    WindowTest::TearDown();
  }
  // Another program's window takes the activation, as the window manager may give it.
  void ActivateStray() {
    Stray.show();
    Stray.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Stray));
  }
  QWidget Stray;
};

TEST_F(FocusTest, MainWindowIsActiveAgainAfterABoxOfItsDialogs) {
  TQtDialogs dialogs(Form.get());
  QTimer::singleShot(0, [this] {
    auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    box->accept();
    ActivateStray();
  });
  dialogs.ShowMessage("Create directory?");
  EXPECT_TRUE(QTest::qWaitForWindowActive(Form.get()));
}

TEST_F(FocusTest, MainWindowIsActiveAgainAfterTheBatchDialog) {
  TForm2::SetModalRunner([this](TForm2&) {
    ActivateStray();
    return static_cast<int>(QDialog::Rejected);
  });
  Form->AllTexturesinfile1->trigger();
  EXPECT_TRUE(QTest::qWaitForWindowActive(Form.get()));
}

}  // namespace
}  // namespace quorbel::testing
