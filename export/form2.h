#pragma once
// The batch extract dialog: the textures to write, the destination folder and the options.
// Its controls are public, as a designer form's are, so that the window and tests can fill
// and read them.
#include <QDialog>
#include <functional>
#include <string>

#include "platform/dialogs.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace quorbel {

class TForm2 : public QDialog {
  Q_OBJECT

public:
  // exportDir and subDirName are the main window's fields: the Export button writes the
  // first and reads the second.
  TForm2(QWidget* owner, TDialogs& dialogs, std::string& exportDir, const std::string& subDirName);

  QLabel* Label1 = nullptr;
  QListWidget* clb = nullptr;
  QPushButton* Button1 = nullptr;
  QPushButton* Button2 = nullptr;
  QPushButton* Button3 = nullptr;
  QLabel* Label2 = nullptr;
  QLineEdit* edtPath = nullptr;
  QPushButton* Button4 = nullptr;
  QCheckBox* cbx1 = nullptr;
  QCheckBox* cbx2 = nullptr;
  QCheckBox* cbx3 = nullptr;
  QLabel* Label4 = nullptr;
  QLabel* Label3 = nullptr;
  QComboBox* cmbx = nullptr;
  QPushButton* Button6 = nullptr;
  QPushButton* Button5 = nullptr;

  // Places the controls as designed, widening a column only where a text of the current
  // font needs more room and moving what lies right of it. Run again by ShowModal, after
  // the caller has set the sub-directory caption.
  void ArrangeControls();

  // Lines of clb: added ticked, and whether line i is ticked.
  void AddLine(const QString& text);
  bool Checked(int line) const;

  void Button1Click();  // All
  void Button2Click();  // None
  void Button3Click();  // Invert
  void Button4Click();  // "...": the folder browser
  void Button5Click();  // Export: settles the destination, closes with OK when it exists

  // Shows the dialog modally; QDialog::Accepted when it ended with OK. A test may put
  // its own runner here, which gets the filled dialog instead of a person.
  using TModalRunner = std::function<int(TForm2&)>;
  static void SetModalRunner(TModalRunner runner);
  int ShowModal();

private:
  void CreateControls();
  void SetTabOrder();
  void ConnectEvents();

  TDialogs& FDialogs;
  std::string& FExportDir;
  const std::string& FSubDirName;
};

}  // namespace quorbel
