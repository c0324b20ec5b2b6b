/*
 * Asks for one line of text in a popup window built by hand, without a dialog resource. The
 * constructor creates the window without WS_VISIBLE, fills it and lays it out; ShowModal then
 * passes it to RunModal along with FEnded. Button clicks and the close box reach End through the
 * window procedure, which records the outcome and leaves the window standing, so the text can
 * still be read from the edit line afterwards.
 */
#include "win32/text_box.h"

#include <commctrl.h>

#include <algorithm>

#include "dictionary/native_path.h"
#include "viewer_core/captions.h"
#include "win32/modal.h"
#include "win32/text.h"
#include "win32/window_instance.h"

namespace quorbel::win32 {

namespace {

constexpr wchar_t ClassName[] = L"QuorbelTextBox";

HWND MakeControl(HWND parent, const wchar_t* className, const std::wstring& text, DWORD style, int id,
                 DWORD exStyle = 0) {
  // Size and position stay zero until Layout. For a child window the menu argument carries the
  // control's id, by which Control finds it.
  return CreateWindowExW(exStyle, className, text.c_str(), WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0, parent,
                         reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
}

void Place(HWND control, int left, int top, int width, int height) {
  SetWindowPos(control, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

TTextBox::TTextBox(HWND owner, const std::string& caption, const std::string& prompt, const std::string& initial)
    : FOwner(owner) {
  RegisterClassOnce(ClassName, WindowProc, 0, COLOR_BTNFACE);
  // WM_NCCREATE arrives inside this call, so WindowProc has already set FWindow from the passed
  // object before the assignment here.
  FWindow = CreateWindowExW(WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT, ClassName, Utf8ToWide(caption).c_str(),
                            WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 0, owner, nullptr, GetModuleHandleW(nullptr),
                            this);
  // The scale comes first because both the font and Layout depend on it.
  FScale = ScaleOf(owner ? owner : FWindow);
  FFont = MakeWindowFont(FScale);
  CreateControls(prompt, initial);
  SetFontOfAll(FWindow, FFont.Get());
  Layout();
  // Selected only once the line has its width: at no width the selection would scroll the
  // line to the text's end, and it stays scrolled when it widens.
  SendMessageW(Control(idEdtText), EM_SETSEL, 0, -1);
}

TTextBox::~TTextBox() {
  // FWindow is null if the window is already gone, for instance destroyed along with its owner.
  // Destroying it here, before the members go, keeps FFont alive as long as the controls use it.
  if (FWindow) DestroyWindow(FWindow);
}

void TTextBox::CreateControls(const std::string& prompt, const std::string& initial) {
  // SS_NOPREFIX shows an ampersand as itself, and without word wrap the prompt stays on the single
  // line that Layout measures.
  MakeControl(FWindow, WC_STATICW, Utf8ToWide(prompt), SS_LEFTNOWORDWRAP | SS_NOPREFIX, idTextPrompt);
  MakeControl(FWindow, WC_EDITW, Utf8ToWide(initial), ES_AUTOHSCROLL | WS_TABSTOP, idEdtText, WS_EX_CLIENTEDGE);
  MakeControl(FWindow, WC_BUTTONW, WideText(captions::TextBoxOK).c_str(), BS_DEFPUSHBUTTON | WS_TABSTOP, idBtnTextOK);
  MakeControl(FWindow, WC_BUTTONW, WideText(captions::TextBoxCancel).c_str(), BS_PUSHBUTTON | WS_TABSTOP, idBtnTextCancel);
}

// The prompt over the edit line, the buttons under it on the right. The line shows a
// texture name's 31 characters whole, and widens for a longer prompt.
void TTextBox::Layout() {
  const TScale s = FScale;
  const int margin = s(10), textHeight = TextHeight(FFont.Get());
  const int width = std::max(s(300), TextWidth(FFont.Get(), WindowText(Control(idTextPrompt))));
  const int buttonWidth = s(75), buttonHeight = s(23);
  int y = margin;
  Place(Control(idTextPrompt), margin, y, width, textHeight);
  y += textHeight + s(4);
  const int editHeight = textHeight + s(8);
  Place(Control(idEdtText), margin, y, width, editHeight);
  y += editHeight + s(12);
  Place(Control(idBtnTextCancel), margin + width - buttonWidth, y, buttonWidth, buttonHeight);
  // With unscaled numbers and a width of 300, OK spans 154 to 229 and Cancel 235 to 310, ending
  // flush with the edit line.
  Place(Control(idBtnTextOK), margin + width - 2 * buttonWidth - s(6), y, buttonWidth, buttonHeight);
  // This is the client area. Adding the frame makes left and top negative, so the window's size is
  // taken from the differences.
  RECT outer{0, 0, width + 2 * margin, y + buttonHeight + margin};
  AdjustWindowRectExForDpi(&outer, GetWindowLongW(FWindow, GWL_STYLE), FALSE, GetWindowLongW(FWindow, GWL_EXSTYLE),
                           s.Dpi);
  CentreOnOwner(FWindow, FOwner, outer.right - outer.left, outer.bottom - outer.top);
}

std::optional<std::string> TTextBox::ShowModal() {
  RunModal(FWindow, FOwner, FEnded, Control(idEdtText));
  if (!FAccepted) return std::nullopt;
  // An empty line accepted with OK gives an empty string, which differs from the nullopt of
  // Cancel.
  return WindowTextUtf8(Control(idEdtText));
}

LRESULT CALLBACK TTextBox::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  TTextBox* form = InstanceOf<TTextBox>(window, message, lParam);
  // Some messages, such as WM_GETMINMAXINFO, can come before WM_NCCREATE, when no object is
  // attached yet.
  if (!form) return DefWindowProcW(window, message, wParam, lParam);
  if (message == WM_NCCREATE) form->FWindow = window;
  return form->HandleMessage(message, wParam, lParam);
}

LRESULT TTextBox::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      // BN_CLICKED is zero, so the commands IsDialogMessage makes from Enter and Escape pass this
      // test too.
      if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == idBtnTextOK) End(true);
      if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == idBtnTextCancel) End(false);
      return 0;
    case DM_GETDEFID:
      // DefWindowProcW names no default button; this answer tells the dialog keyboard handling
      // which one Enter presses.
      return MAKELRESULT(idBtnTextOK, DC_HASDEFID);
    case WM_CLOSE:
      End(false);
      return 0;
    case WM_NCDESTROY: {
      // The handle is copied because the default handling still needs it after FWindow is cleared,
      // and the clearing keeps the destructor from destroying the window twice.
      const HWND window = FWindow;
      FWindow = nullptr;
      return DefWindowProcW(window, message, wParam, lParam);
    }
  }
  return DefWindowProcW(FWindow, message, wParam, lParam);
}

void TTextBox::End(bool accepted) {
  FAccepted = accepted;
  FEnded = true;
}

}  // namespace quorbel::win32
