#include "batch_dialog.h"

#include "export/destination.h"
#include "viewer_core/captions.h"
#include "viewer_core/current_file.h"

namespace quorbel {

TBatchDialog::TBatchDialog(TBatchDialogView& view, TDialogs& dialogs, std::string& exportDir,
                           const std::string& subDirName)
    : FView(view), FDialogs(dialogs), FExportDir(exportDir), FSubDirName(subDirName) {}

void TBatchDialog::Button1Click() {
  for (int k = 0; k < FView.LineCount(); ++k) FView.SetChecked(k, true);
}

void TBatchDialog::Button2Click() {
  for (int k = 0; k < FView.LineCount(); ++k) FView.SetChecked(k, false);
}

void TBatchDialog::Button3Click() {
  for (int k = 0; k < FView.LineCount(); ++k) FView.SetChecked(k, !FView.Checked(k));
}

// Starts at the typed folder when it exists, otherwise at the dictionary's (the archive's
// for a member); a cancel leaves the typed text.
void TBatchDialog::Button4Click() {
  const std::string typed = FView.PathText();
  const std::string start = DirectoryExists(typed) ? typed : DirectoryPart(FileOnDiskOf(CurrentFileName));
  const std::string chosen = FDialogs.BrowseForFolder(captions::batch::BrowseTitle, start);
  if (!chosen.empty()) FView.SetPathText(chosen);
}

// A folder that does not exist is offered for creation; the dialog stays open unless the
// folder exists afterwards, whatever the answer or the report of the creation.
void TBatchDialog::Button5Click() {
  const std::string typed = TrimControls(FView.PathText());
  if (typed.empty()) {
    FDialogs.ShowMessage("Please enter the destination directory.");
    return;
  }
  FExportDir = ExportDirectory(typed, FView.SubDirChecked(), FSubDirName);
  if (!DirectoryExists(FExportDir) &&
      FDialogs.AskYesNo(FExportDir + "\r\ndoes not exist.\r\nDo you want to create it?", "Create Directory") &&
      !ForceDirectories(FExportDir))
    FDialogs.ShowMessage("Directory cannot be created!");
  if (DirectoryExists(FExportDir)) FView.Accept();
}

}  // namespace quorbel
