#pragma once
// The batch extract dialog as the viewer core sees it: a passive view of its controls.
// TBatchDialog (batch_dialog.h) holds what its buttons do; the front end draws the controls
// with the captions of captions.h and calls TBatchDialog's handlers when they are pressed.
#include <string>

namespace quorbel {

class TBatchDialog;

class TBatchDialogView {
public:
  virtual ~TBatchDialogView() = default;

  virtual void SetCaption(const std::string& text) = 0;

  // clb: lines are the catalogue's ListText (Latin-1); each is added ticked.
  virtual void AddLine(const std::string& latin1) = 0;
  virtual int LineCount() const = 0;
  virtual bool Checked(int line) const = 0;
  virtual void SetChecked(int line, bool checked) = 0;

  // edtPath (UTF-8).
  virtual std::string PathText() const = 0;
  virtual void SetPathText(const std::string& text) = 0;

  // cbx1's caption names the sub-directory; cbx1, cbx2, cbx3 ticks; cmbx's selected line.
  virtual void SetSubDirCaption(const std::string& text) = 0;
  virtual bool SubDirChecked() const = 0;
  virtual bool AlphasChecked() const = 0;
  virtual bool OverwriteChecked() const = 0;
  virtual int FormatIndex() const = 0;
  virtual void SetFormatIndex(int index) = 0;

  // Shows the dialog modally until it ends; its buttons run dialog's handlers. True when
  // it ended with OK (Accept), false for Cancel, Escape or the close box.
  virtual bool ShowModal(TBatchDialog& dialog) = 0;
  // Ends the modal dialog with OK.
  virtual void Accept() = 0;
};

}  // namespace quorbel
