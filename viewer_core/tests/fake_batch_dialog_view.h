#pragma once
// A TBatchDialogView without a window: it keeps what it is told and holds the ticks,
// texts and choices a test sets, as a user would. Its check boxes start as the dialog's do.
#include <functional>
#include <string>
#include <vector>

#include "viewer_core/batch_dialog.h"
#include "viewer_core/batch_dialog_view.h"
#include "viewer_core/captions.h"

namespace quorbel::testing {

class TFakeBatchDialogView : public TBatchDialogView {
public:
  std::string Caption;
  std::vector<std::string> Lines;
  std::vector<bool> Ticks;
  std::string Path;
  std::string SubDirCaption;
  bool SubDir = captions::batch::cbx1Checked;
  bool Alphas = captions::batch::cbx2Checked;
  bool Overwrite = captions::batch::cbx3Checked;
  int Format = -1;  // none until the core chooses one
  bool Accepted = false;
  // What the user does while the dialog is shown; none: Cancel at once.
  std::function<void(TFakeBatchDialogView&, TBatchDialog&)> User;

  void SetCaption(const std::string& text) override { Caption = text; }
  void AddLine(const std::string& latin1) override {
    Lines.push_back(latin1);
    Ticks.push_back(true);
  }
  int LineCount() const override { return static_cast<int>(Lines.size()); }
  bool Checked(int line) const override { return Ticks.at(static_cast<std::size_t>(line)); }
  void SetChecked(int line, bool checked) override { Ticks.at(static_cast<std::size_t>(line)) = checked; }
  std::string PathText() const override { return Path; }
  void SetPathText(const std::string& text) override { Path = text; }
  void SetSubDirCaption(const std::string& text) override { SubDirCaption = text; }
  bool SubDirChecked() const override { return SubDir; }
  bool AlphasChecked() const override { return Alphas; }
  bool OverwriteChecked() const override { return Overwrite; }
  int FormatIndex() const override { return Format; }
  void SetFormatIndex(int index) override { Format = index; }

  // Ends with OK only when the user's actions reached Accept.
  bool ShowModal(TBatchDialog& dialog) override {
    Accepted = false;
    if (User) User(*this, dialog);
    return Accepted;
  }
  void Accept() override { Accepted = true; }
};

}  // namespace quorbel::testing
