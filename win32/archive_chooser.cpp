/*
 * Shows a modal window in which the user picks one name from a list, narrowed by typing in a
 * filter box. The constructor builds the hidden window, fills the list by the same path as typing
 * does, then sizes everything; ShowModal runs until End raises FEnded and reads the choice from
 * the list. Each line carries its name's index in FNames as item data, so the result is right
 * whatever the filter hides. Clicks arrive in HandleMessage, while KeyProc passes keys between
 * filter box and list.
 */
#include "win32/archive_chooser.h"

#include <commctrl.h>

#include <algorithm>

#include "dictionary/native_path.h"
#include "viewer_core/captions.h"
#include "viewer_core/name_filter.h"
#include "win32/modal.h"
#include "win32/text.h"
#include "win32/window_instance.h"

namespace quorbel::win32 {

namespace {

namespace chooser = captions::chooser;

constexpr wchar_t ClassName[] = L"QuorbelArchiveChooser";

HWND MakeControl(HWND parent, const wchar_t* className, const std::wstring& text, DWORD style, int id,
                 DWORD exStyle = 0) {
  return CreateWindowExW(exStyle, className, text.c_str(), WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0, parent,
                         reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
}

// Leaving the z-order alone keeps the Tab order, which is the order CreateControls makes the
// controls in.
void Place(HWND control, int left, int top, int width, int height) {
  SetWindowPos(control, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

// Home and End are left out, so in the filter box they still move the caret.
bool MovesInList(WPARAM key) { return key == VK_UP || key == VK_DOWN || key == VK_PRIOR || key == VK_NEXT; }

}  // namespace

TArchiveChooser::TArchiveChooser(HWND owner, const std::string& archiveName, const std::vector<std::string>& names)
    : FOwner(owner), FNames(names) {
  RegisterClassOnce(ClassName, WindowProc, 0, COLOR_BTNFACE);
  FWindow = CreateWindowExW(WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT, ClassName, WideText(chooser::Caption).c_str(),
                            WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 0, owner, nullptr, GetModuleHandleW(nullptr),
                            this);
  // The order matters from here: the font needs the scale, SetFontOfAll needs the controls to
  // exist, and Layout measures the font.
  FScale = ScaleOf(owner ? owner : FWindow);
  FFont = MakeWindowFont(FScale);
  CreateControls(archiveName);
  SetFontOfAll(FWindow, FFont.Get());
  edtFilterChange();
  Layout();
}

TArchiveChooser::~TArchiveChooser() {
  // FWindow is already null if Windows destroyed the window first, as it does when the owner goes.
  if (FWindow) DestroyWindow(FWindow);
}

void TArchiveChooser::CreateControls(const std::string& archiveName) {
  MakeControl(FWindow, WC_STATICW, Utf8ToWide(chooser::LabelBefore + archiveName + chooser::LabelAfter),
              SS_LEFTNOWORDWRAP | SS_NOPREFIX | SS_ENDELLIPSIS, idChooserLabel);
  const HWND edtFilter = MakeControl(FWindow, WC_EDITW, L"", ES_AUTOHSCROLL | WS_TABSTOP, idEdtFilter, WS_EX_CLIENTEDGE);
  SendMessageW(edtFilter, EM_SETCUEBANNER, TRUE, reinterpret_cast<LPARAM>(WideText(chooser::FilterHint).c_str()));
  // LBS_NOTIFY is what sends the selection and double-click codes HandleMessage waits for. Without
  // LBS_SORT the lines keep the order they are added in.
  const HWND lst = MakeControl(FWindow, WC_LISTBOXW, L"", LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_TABSTOP,
                               idLst, WS_EX_CLIENTEDGE);
  MakeControl(FWindow, WC_BUTTONW, WideText(chooser::Open), BS_DEFPUSHBUTTON | WS_TABSTOP, idBtnOpen);
  MakeControl(FWindow, WC_BUTTONW, WideText(chooser::Cancel), BS_PUSHBUTTON | WS_TABSTOP, idBtnCancel);
  // The controls hold this pointer until they are destroyed, so the form must outlive them; the
  // destructor sees to that by destroying their parent.
  SetWindowSubclass(edtFilter, KeyProc, 1, reinterpret_cast<DWORD_PTR>(this));
  SetWindowSubclass(lst, KeyProc, 1, reinterpret_cast<DWORD_PTR>(this));
}

// Room for a name of the 24 characters an archive allows, and a screenful of lines.
void TArchiveChooser::Layout() {
  const TScale s = FScale;
  const SIZE letter = TextExtent(FFont.Get(), L"W");  // the widest letter
  const int margin = s(8), line = static_cast<int>(letter.cy) + s(4);
  // Font measures are already in the window's pixels, so only the fixed lengths go through s. At
  // 96 dpi a W 12 pixels wide gives 24 * 12 + 40 = 328; one 9 wide gives 256, and the least width
  // of 280 holds.
  const int width = std::max(24 * static_cast<int>(letter.cx) + s(40), s(280));
  const int buttonWidth = s(75), buttonHeight = s(23);
  int y = margin;
  Place(Control(idChooserLabel), margin, y, width, line);
  y += line + s(2);
  Place(Control(idEdtFilter), margin, y, width, line + s(4));
  y += line + s(4) + s(6);
  const int listHeight = 18 * line;
  Place(Control(idLst), margin, y, width, listHeight);
  y += listHeight + s(8);
  Place(Control(idBtnCancel), margin + width - buttonWidth, y, buttonWidth, buttonHeight);
  Place(Control(idBtnOpen), margin + width - 2 * buttonWidth - s(6), y, buttonWidth, buttonHeight);
  RECT outer{0, 0, width + 2 * margin, y + buttonHeight + margin};
  AdjustWindowRectExForDpi(&outer, GetWindowLongW(FWindow, GWL_STYLE), FALSE, GetWindowLongW(FWindow, GWL_EXSTYLE),
                           s.Dpi);
  // The adjusted rectangle has a negative left and top, since caption and borders grow outwards
  // from the client area; the size is therefore a difference.
  CentreOnOwner(FWindow, FOwner, outer.right - outer.left, outer.bottom - outer.top);
}

std::optional<std::size_t> TArchiveChooser::ShowModal() {
  RunModal(FWindow, FOwner, FEnded, Control(idEdtFilter));
  const int chosen = ChosenIndex();
  // Cancelling leaves a line selected in the list, so the selection alone does not say that the
  // user chose it.
  if (!FChosen || chosen < 0) return std::nullopt;
  return static_cast<std::size_t>(chosen);
}

LRESULT CALLBACK TArchiveChooser::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  TArchiveChooser* form = InstanceOf<TArchiveChooser>(window, message, lParam);
  if (!form) return DefWindowProcW(window, message, wParam, lParam);
  // Messages come before CreateWindowExW returns, and HandleMessage passes FWindow on to
  // DefWindowProcW.
  if (message == WM_NCCREATE) form->FWindow = window;
  return form->HandleMessage(message, wParam, lParam);
}

LRESULT TArchiveChooser::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND: {
      const WORD id = LOWORD(wParam), code = HIWORD(wParam);
      if (id == idEdtFilter && code == EN_CHANGE) edtFilterChange();
      if (id == idLst && code == LBN_SELCHANGE) UpdateOpenButton();
      if (id == idLst && code == LBN_DBLCLK && ChosenIndex() >= 0) End(true);
      if (id == idBtnOpen && code == BN_CLICKED && ChosenIndex() >= 0) End(true);
      if (id == idBtnCancel && code == BN_CLICKED) End(false);
      return 0;
    }
    // This is no system dialog, so it must itself tell the dialog key handling which button Enter
    // presses.
    case DM_GETDEFID:
      return MAKELRESULT(idBtnOpen, DC_HASDEFID);
    case WM_CLOSE:
      // Not passed on: the default handling would destroy the window before ShowModal has read the
      // list.
      End(false);
      return 0;
    case WM_NCDESTROY: {
      // The last message of the window: the member is cleared so that the destructor does not
      // destroy it again, and the copy serves the final call.
      const HWND window = FWindow;
      FWindow = nullptr;
      return DefWindowProcW(window, message, wParam, lParam);
    }
  }
  return DefWindowProcW(FWindow, message, wParam, lParam);
}

LRESULT CALLBACK TArchiveChooser::KeyProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                          DWORD_PTR data) {
  auto* form = reinterpret_cast<TArchiveChooser*>(data);
  const HWND edtFilter = form->Control(idEdtFilter), lst = form->Control(idLst);
  // The list moves its selection while the focus stays in the filter box, so typing can go on.
  if (control == edtFilter && message == WM_KEYDOWN && MovesInList(wParam))
    return SendMessageW(lst, message, wParam, lParam);
  // Characters typed in the list go on into the filter; control characters such as Backspace,
  // below the space, stay with the list.
  if (control == lst && message == WM_CHAR && wParam >= L' ') {
    SetFocus(edtFilter);
    return SendMessageW(edtFilter, message, wParam, lParam);
  }
  if (message == WM_NCDESTROY) RemoveWindowSubclass(control, KeyProc, 1);
  return DefSubclassProc(control, message, wParam, lParam);
}

// Shows the names that hold the typed text, ignoring case; the chosen line stays when the
// filter keeps it, and is the first one shown otherwise.
void TArchiveChooser::edtFilterChange() {
  const HWND lst = Control(idLst);
  const int before = ChosenIndex();
  SendMessageW(lst, WM_SETREDRAW, FALSE, 0);
  SendMessageW(lst, LB_RESETCONTENT, 0, 0);
  int keep = 0;
  for (const std::size_t index : FilteredIndexes(FNames, WideToUtf8(WindowText(Control(idEdtFilter))))) {
    const auto line = SendMessageW(lst, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Utf8ToWide(FNames[index]).c_str()));
    SendMessageW(lst, LB_SETITEMDATA, line, index);
    if (static_cast<int>(index) == before) keep = static_cast<int>(line);
  }
  // On an empty list this selects nothing and ChosenIndex gives -1. LB_SETCURSEL sends no
  // LBN_SELCHANGE, hence the explicit button update below.
  SendMessageW(lst, LB_SETCURSEL, keep, 0);
  SendMessageW(lst, WM_SETREDRAW, TRUE, 0);
  // Nothing was painted while redrawing was off, so the whole list is repainted once here.
  InvalidateRect(lst, nullptr, TRUE);
  UpdateOpenButton();
}

void TArchiveChooser::UpdateOpenButton() { EnableWindow(Control(idBtnOpen), ChosenIndex() >= 0); }

int TArchiveChooser::ChosenIndex() const {
  const HWND lst = Control(idLst);
  const auto line = SendMessageW(lst, LB_GETCURSEL, 0, 0);
  if (line == LB_ERR) return -1;
  return static_cast<int>(SendMessageW(lst, LB_GETITEMDATA, line, 0));
}

// Only raises the flags; the window and its selection stay until the destructor, so ShowModal can
// still read them.
void TArchiveChooser::End(bool chosen) {
  FChosen = chosen;
  FEnded = true;
}

}  // namespace quorbel::win32
