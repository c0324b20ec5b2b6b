#pragma once
// The batch extract dialog: the textures to write, the destination folder and the options.
// It decides nothing: it is the view of a TBatchDialog, whose handlers its buttons run.
// Its controls are public, as a designer form's are, so that tests can fill and read them.
#include <QDialog>
#include <functional>
#include <string>

#include "platform/dialogs.h"
#include "viewer_core/batch_dialog.h"
#include "viewer_core/batch_dialog_view.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace quorbel {

class TForm2 : public QDialog, public TBatchDialogView {
  Q_OBJECT

public:
  // exportDir and subDirName are the main window's fields: the Export button writes the
  // first and reads the second. Until ShowModal is given the handlers of a run, the
  // buttons run handlers of the dialog's own over these.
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

  // The view the handlers work on.
  void SetCaption(const std::string& text) override;
  void AddLine(const std::string& latin1) override;  // added ticked
  int LineCount() const override;
  bool Checked(int line) const override;
  void SetChecked(int line, bool checked) override;
  std::string PathText() const override;
  void SetPathText(const std::string& text) override;
  void SetSubDirCaption(const std::string& text) override;
  bool SubDirChecked() const override;
  bool AlphasChecked() const override;
  bool OverwriteChecked() const override;
  int FormatIndex() const override;
  void SetFormatIndex(int index) override;
  // Shows the dialog modally with its buttons running dialog's handlers; true when it
  // ended with OK.
  bool ShowModal(TBatchDialog& dialog) override;
  void Accept() override { accept(); }

  void Button1Click() { FHandlers->Button1Click(); }  // All
  void Button2Click() { FHandlers->Button2Click(); }  // None
  void Button3Click() { FHandlers->Button3Click(); }  // Invert
  void Button4Click() { FHandlers->Button4Click(); }  // "...": the folder browser
  void Button5Click() { FHandlers->Button5Click(); }  // Export

  // Shows the dialog modally; QDialog::Accepted when it ended with OK. A test may put
  // its own runner here, which gets the filled dialog instead of a person.
  using TModalRunner = std::function<int(TForm2&)>;
  static void SetModalRunner(TModalRunner runner);
  int ShowModal();

private:
  void CreateControls();
  void SetTabOrder();
  void ConnectEvents();

  TBatchDialog FOwnHandlers;
  TBatchDialog* FHandlers = &FOwnHandlers;
};

}  // namespace quorbel
