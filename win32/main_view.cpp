// What the core tells the main window to show (TViewerView), and what it asks of it.
#include <windows.h>
#include <commctrl.h>

#include "dictionary/native_path.h"
#include "viewer_core/viewer_core.h"
#include "win32/batch_window.h"
#include "win32/main_window.h"
#include "win32/menu.h"
#include "win32/message_loop.h"
#include "win32/text.h"

namespace quorbel::win32 {

void TMainWindow::SetTitle(const std::string& text) { SetWindowTextUtf8(FWindow, text); }

void TMainWindow::SetStatusText(const std::string& text) {
  SendMessageW(status, SB_SETTEXTW, SB_SIMPLEID, reinterpret_cast<LPARAM>(Utf8ToWide(text).c_str()));
}

void TMainWindow::ClearList() {
  FLines.clear();
  FShownLines = 0;
  SendMessageW(lb, LB_RESETCONTENT, 0, 0);
  MeasureListLines(0);
}

void TMainWindow::AddListLine(const std::string& latin1) { FLines.push_back(latin1); }

void TMainWindow::FlushList() {
  if (FShownLines == FLines.size()) return;
  // LB_SETCOUNT keeps the selection and the scroll position of the lines already shown.
  SendMessageW(lb, LB_SETCOUNT, FLines.size(), 0);
  // The left column widens as far as the longest line needs, up to a third of the window.
  const int longest = FLongestLine;
  MeasureListLines(FShownLines);
  FShownLines = FLines.size();
  if (FLongestLine != longest) Layout();
  UpdateWindow(lb);
}

int TMainWindow::ListCount() const { return static_cast<int>(FLines.size()); }

int TMainWindow::ItemIndex() const { return static_cast<int>(SendMessageW(lb, LB_GETCURSEL, 0, 0)); }

void TMainWindow::SetItemIndex(int index) {
  FlushList();
  SendMessageW(lb, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

void TMainWindow::SetDetails(const TDetailTexts& texts) {
  SetWindowTextUtf8(lblName, texts.Name);
  SetWindowTextUtf8(lblDimensions, texts.Dimensions);
  SetWindowTextUtf8(lblFormat, texts.Format);
  FFormatTip.Update(FFont.Get());
}

void TMainWindow::SetMipMapLines(const std::vector<std::string>& lines, int selected) {
  SendMessageW(cbxMipMap, CB_RESETCONTENT, 0, 0);
  for (const std::string& line : lines)
    SendMessageW(cbxMipMap, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Utf8ToWide(line).c_str()));
  SendMessageW(cbxMipMap, CB_SETCURSEL, static_cast<WPARAM>(selected), 0);
}

int TMainWindow::MipMapIndex() const { return static_cast<int>(SendMessageW(cbxMipMap, CB_GETCURSEL, 0, 0)); }

int TMainWindow::MipMapCount() const { return static_cast<int>(SendMessageW(cbxMipMap, CB_GETCOUNT, 0, 0)); }

bool TMainWindow::AlphaChecked() const { return SendMessageW(cbxAlpha, BM_GETCHECK, 0, 0) == BST_CHECKED; }

// A control that is disabled while it has the focus takes the focus with it; the focus
// comes back to it when it is enabled again, so the keyboard keeps working after a display.
void TMainWindow::SetChoosersEnabled(bool alpha, bool mipMap) {
  const HWND focus = GetFocus();
  if ((!alpha && focus == cbxAlpha) || (!mipMap && focus == cbxMipMap)) FFocusBeforeDisable = focus;
  EnableWindow(cbxAlpha, alpha);
  EnableWindow(cbxMipMap, mipMap);
  if (FFocusBeforeDisable && IsWindowEnabled(FFocusBeforeDisable)) {
    if (!GetFocus() && GetActiveWindow() == FWindow) SetFocus(FFocusBeforeDisable);
    FFocusBeforeDisable = nullptr;
  }
}

void TMainWindow::ShowPicture(const TPixelGrid& grid, bool alphaView) { Image1.Show(grid, alphaView); }

void TMainWindow::ClearPicture() { Image1.Clear(); }

bool TMainWindow::StretchChecked() const { return (GetMenuState(FMenu, cmStretch1, MF_BYCOMMAND) & MF_CHECKED) != 0; }

void TMainWindow::SetStretch(bool stretch) {
  CheckMenuItem(FMenu, cmStretch1, MF_BYCOMMAND | (stretch ? MF_CHECKED : MF_UNCHECKED));
  Image1.SetStretch(stretch);
}

bool TMainWindow::AllFormatsChecked() const {
  return (GetMenuState(FMenu, cmDecodeAllFormats1, MF_BYCOMMAND) & MF_CHECKED) != 0;
}

void TMainWindow::SetAllFormatsChecked(bool checked) {
  CheckMenuItem(FMenu, cmDecodeAllFormats1, MF_BYCOMMAND | (checked ? MF_CHECKED : MF_UNCHECKED));
}

void TMainWindow::SetUndoEnabled(bool enabled) {
  EnableMenuItem(FMenu, cmUndo1, MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED));
}

void TMainWindow::ProcessMessages() { ProcessPendingMessages(FWindow, FAccelerators.Get()); }

// Posted, so that the handler that asks it ends before the window goes.
void TMainWindow::CloseWindow() { PostMessageW(FWindow, WM_CLOSE, 0, 0); }

void TMainWindow::PostMaximize() { PostMessageW(FWindow, WM_SYSCOMMAND, SC_MAXIMIZE, 0); }

std::unique_ptr<TBatchDialogView> TMainWindow::CreateBatchDialog() {
  return std::make_unique<TBatchWindow>(FWindow, [this](const std::function<void()>& handler) { Run(handler); });
}

std::string TMainWindow::DecimalSeparator() const {
  wchar_t separator[8] = L".";
  GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, separator, 8);
  return WideToUtf8(separator);
}

std::string TMainWindow::ProgramPath() const {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length < path.size()) {
      path.resize(length);
      return WideToUtf8(path);
    }
    path.resize(path.size() * 2);
  }
}

}  // namespace quorbel::win32
