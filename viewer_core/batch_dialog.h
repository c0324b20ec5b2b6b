#pragma once
// What the batch extract dialog's buttons do: All, None, Invert, the folder browser and
// Export, which settles the destination folder and ends the dialog with OK once it exists.
#include <string>

#include "platform/dialogs.h"
#include "viewer_core/batch_dialog_view.h"

namespace quorbel {

class TBatchDialog {
public:
  // exportDir and subDirName are the main window's fields: Export writes the first and
  // reads the second.
  TBatchDialog(TBatchDialogView& view, TDialogs& dialogs, std::string& exportDir, const std::string& subDirName);

  void Button1Click();  // All
  void Button2Click();  // None
  void Button3Click();  // Invert
  void Button4Click();  // "...": the folder browser
  void Button5Click();  // Export

private:
  TBatchDialogView& FView;
  TDialogs& FDialogs;
  std::string& FExportDir;
  const std::string& FSubDirName;
};

}  // namespace quorbel
