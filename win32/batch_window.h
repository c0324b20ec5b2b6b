#pragma once
// Form2: the batch extract dialog, a modal tool window over the main window. It shows
// what TBatchDialog and the core put in it and runs TBatchDialog's handlers for its
// buttons. Made anew for each run of the command, freed after it.
#include <windows.h>

#include <functional>
#include <string>

#include "viewer_core/batch_dialog_view.h"
#include "win32/dpi.h"
#include "win32/handles.h"

namespace quorbel::win32 {

enum TBatchControl : int {
  idBatchLabel1 = 301,
  idClb,
  idButton1,
  idButton2,
  idButton3,
  idBatchLabel2,
  idEdtPath,
  idButton4,
  idCbx1,
  idCbx2,
  idCbx3,
  idBatchLabel4,
  idBatchLabel3,
  idCmbx,
  idButton5 = IDOK,      // Export, the default button (Enter)
  idButton6 = IDCANCEL,  // Cancel (Escape)
};

class TBatchWindow final : public TBatchDialogView {
public:
  // Runs a handler as the main window runs its own (the core's RunHandler).
  using TRunner = std::function<void(const std::function<void()>&)>;

  TBatchWindow(HWND owner, TRunner runner);
  ~TBatchWindow() override;
  TBatchWindow(const TBatchWindow&) = delete;
  TBatchWindow& operator=(const TBatchWindow&) = delete;

  HWND Handle() const { return FWindow; }

  // TBatchDialogView
  void SetCaption(const std::string& text) override;
  void AddLine(const std::string& latin1) override;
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
  bool ShowModal(TBatchDialog& dialog) override;
  void Accept() override;

private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
  void OnCommand(WORD id, WORD code);
  void End(bool accepted);
  HWND Control(TBatchControl id) const { return GetDlgItem(FWindow, id); }
  // batch_layout.cpp
  void CreateControls();
  void Layout();

  HWND FOwner;
  TRunner FRunner;
  HWND FWindow = nullptr;
  HWND clb = nullptr;
  TFont FFont;
  TScale FScale;
  TBatchDialog* FDialog = nullptr;
  bool FEnded = false;
  bool FAccepted = false;
};

}  // namespace quorbel::win32
