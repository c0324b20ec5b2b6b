// The batch extract dialog's window procedure and what TBatchDialog reads and sets in it.
#include "win32/batch_window.h"

#include <commctrl.h>

#include "dictionary/native_path.h"
#include "viewer_core/batch_dialog.h"
#include "viewer_core/captions.h"
#include "win32/modal.h"
#include "win32/text.h"
#include "win32/window_instance.h"

namespace quorbel::win32 {

namespace {

constexpr wchar_t ClassName[] = L"QuorbelBatchExtract";

bool IsTicked(HWND box) { return SendMessageW(box, BM_GETCHECK, 0, 0) == BST_CHECKED; }

}  // namespace

// The window is made without WS_VISIBLE and without a size. The font must exist before
// SetFontOfAll hands it out, and the controls before they can receive it. Layout waits for
// ShowModal, when the captions and lines it measures are in place.
TBatchWindow::TBatchWindow(HWND owner, TRunner runner) : FOwner(owner), FRunner(std::move(runner)) {
  RegisterClassOnce(ClassName, WindowProc, 0, COLOR_BTNFACE);
  FWindow = CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT, ClassName,
                            WideText(captions::batch::Caption).c_str(), WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0,
                            0, owner, nullptr, GetModuleHandleW(nullptr), this);
  // The owner's dpi comes first because the new window has no place of its own yet.
  FScale = ScaleOf(owner ? owner : FWindow);
  FFont = MakeWindowFont(FScale);
  CreateControls();
  SetFontOfAll(FWindow, FFont.Get());
}

TBatchWindow::~TBatchWindow() {
  // WM_NCDESTROY clears FWindow, so a window already destroyed, for example along with its owner,
  // is not destroyed twice.
  if (FWindow) DestroyWindow(FWindow);
}

LRESULT CALLBACK TBatchWindow::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  TBatchWindow* form = InstanceOf<TBatchWindow>(window, message, lParam);
  if (!form) return DefWindowProcW(window, message, wParam, lParam);
  // CreateWindowExW has not returned yet, and HandleMessage needs the handle for its calls to
  // DefWindowProcW.
  if (message == WM_NCCREATE) form->FWindow = window;
  return form->HandleMessage(message, wParam, lParam);
}

LRESULT TBatchWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      OnCommand(LOWORD(wParam), HIWORD(wParam));
      return 0;
    // The dialog keyboard handling asks this to learn which button Enter presses. A window of an
    // own class must answer it itself.
    case DM_GETDEFID:
      return MAKELRESULT(idButton5, DC_HASDEFID);
    case WM_CLOSE:  // the close box cancels
      End(false);
      return 0;
    case WM_GETFONT:
      return reinterpret_cast<LRESULT>(FFont.Get());
    case WM_DPICHANGED:
      // The high word carries the new dpi. Scale, font and layout follow in that order, since each
      // is made from the one before.
      FScale = {HIWORD(wParam)};
      FFont = MakeWindowFont(FScale);
      SetFontOfAll(FWindow, FFont.Get());
      Layout();
      return 0;
    // The last message the window gets. The handle is kept aside for the default handling, as the
    // members are cleared first.
    case WM_NCDESTROY: {
      const HWND window = FWindow;
      FWindow = clb = nullptr;
      return DefWindowProcW(window, message, wParam, lParam);
    }
  }
  return DefWindowProcW(FWindow, message, wParam, lParam);
}

// Button commands count only while ShowModal has set FDialog; before and after it they are
// dropped, Cancel included. The handlers go through FRunner, while Cancel ends the dialog
// directly. Export does not close the window by itself: that takes a call of Accept.
void TBatchWindow::OnCommand(WORD id, WORD code) {
  if (code != BN_CLICKED) return;
  TBatchDialog* dialog = FDialog;
  if (!dialog) return;
  switch (id) {
    case idButton1: return FRunner([dialog] { dialog->Button1Click(); });
    case idButton2: return FRunner([dialog] { dialog->Button2Click(); });
    case idButton3: return FRunner([dialog] { dialog->Button3Click(); });
    case idButton4: return FRunner([dialog] { dialog->Button4Click(); });
    case idButton5: return FRunner([dialog] { dialog->Button5Click(); });
    case idButton6: return End(false);
  }
}

// Only records the outcome; the window stays until the destructor. ShowModal passes FEnded to
// RunModal and returns FAccepted afterwards.
void TBatchWindow::End(bool accepted) {
  FAccepted = accepted;
  FEnded = true;
}

void TBatchWindow::SetCaption(const std::string& text) { SetWindowTextUtf8(FWindow, text); }

// Appends at the end, as the item's place is the current count, and ticks the new line. The check
// state works because CreateControls has turned on the list's check boxes.
void TBatchWindow::AddLine(const std::string& latin1) {
  std::wstring text = Latin1ToWide(latin1);
  LVITEMW item{};
  item.mask = LVIF_TEXT;
  item.iItem = LineCount();
  item.pszText = text.data();
  const int index = static_cast<int>(SendMessageW(clb, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
  ListView_SetCheckState(clb, index, TRUE);
}

int TBatchWindow::LineCount() const { return ListView_GetItemCount(clb); }

bool TBatchWindow::Checked(int line) const { return ListView_GetCheckState(clb, line) != 0; }

void TBatchWindow::SetChecked(int line, bool checked) { ListView_SetCheckState(clb, line, checked); }

std::string TBatchWindow::PathText() const { return WindowTextUtf8(Control(idEdtPath)); }

void TBatchWindow::SetPathText(const std::string& text) { SetWindowTextUtf8(Control(idEdtPath), text); }

void TBatchWindow::SetSubDirCaption(const std::string& text) { SetWindowTextUtf8(Control(idCbx1), text); }

bool TBatchWindow::SubDirChecked() const { return IsTicked(Control(idCbx1)); }

bool TBatchWindow::AlphasChecked() const { return IsTicked(Control(idCbx2)); }

bool TBatchWindow::OverwriteChecked() const { return IsTicked(Control(idCbx3)); }

// The place from 0 of the chosen line, or CB_ERR (-1) when none is chosen.
int TBatchWindow::FormatIndex() const { return static_cast<int>(SendMessageW(Control(idCmbx), CB_GETCURSEL, 0, 0)); }

void TBatchWindow::SetFormatIndex(int index) { SendMessageW(Control(idCmbx), CB_SETCURSEL, index, 0); }

// Lines and captions should be set before this call, since Layout measures them here. Both flags
// are reset, so an earlier outcome cannot end or accept this run. The dialog is borrowed for the
// length of the call only.
bool TBatchWindow::ShowModal(TBatchDialog& dialog) {
  FDialog = &dialog;
  FEnded = FAccepted = false;
  Layout();
  // The first line has the keyboard's cursor, so that Space ticks it at once.
  ListView_SetItemState(clb, 0, LVIS_FOCUSED | LVIS_SELECTED, LVIS_FOCUSED | LVIS_SELECTED);
  RunModal(FWindow, FOwner, FEnded, clb);
  FDialog = nullptr;
  return FAccepted;
}

void TBatchWindow::Accept() { End(true); }

}  // namespace quorbel::win32
